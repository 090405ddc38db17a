// The simulated competitor: its pace from the player's winning times, its progress
// curve, its name, and its reports in a race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/node.h"
#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "race/bot_manager.h"
#include "table/game_state.h"
#include "tests/framework/services_fixture.h"
#include "tests/race/race_fixture.h"

namespace klondike::testing {
namespace {

// A bot on its own, on a fresh store.
class LoneBot : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    bot = &h.world().CreateNode("bot").Add<BotManager>();
  }

  BotManager* bot = nullptr;
};

TEST_F(LoneBot, ThePaceFollowsTheUsableWinningTimes) {
  struct Case {
    const char* winTimes;  // nullptr: none stored
    int lowest, highest;
  };
  const Case cases[] = {
      {nullptr, 180, 299},          // a first race
      {"", 180, 299},               //
      {"100|120|140", 60, 144},     // an average of 120, times 0.5 to 1.2
      {"95", 47, 114},              //
      {"300|300|300", 150, 360},    // the longest times the store keeps
      {"1", 1, 1},                  // never a pace of 0 s
      {"0", 180, 299},              // damage: no usable time at all
      {"0|-5|99999|120", 60, 144},  // only the 120 counts
  };
  for (const Case& c : cases) {
    if (c.winTimes)
      h.world().prefs().SetString("win_times", c.winTimes);
    else
      h.world().prefs().DeleteKey("win_times");
    int lowest = 1 << 30, highest = -1;
    for (int i = 0; i < 400; ++i) {
      const int total = bot->GetTotalTime();
      lowest = std::min(lowest, total);
      highest = std::max(highest, total);
    }
    EXPECT_GE(lowest, c.lowest) << (c.winTimes ? c.winTimes : "none");
    EXPECT_LE(highest, c.highest) << (c.winTimes ? c.winTimes : "none");
    // Spread over the range, not stuck at one end.
    const int slack = (c.highest - c.lowest) / 10;
    EXPECT_LE(lowest, c.lowest + slack) << (c.winTimes ? c.winTimes : "none");
    EXPECT_GE(highest, c.highest - slack) << (c.winTimes ? c.winTimes : "none");
  }
}

TEST_F(LoneBot, TheCurvesExponentFollowsTheTimeAfterTheOpening) {
  // 52 x (120 / 200)^p: 13.78 for 2.6, 16.90 for 2.2, 18.72 for 2.0, 24.17 for 1.5.
  struct Case {
    int secondPeriod, cards;
  };
  const Case cases[] = {{180, 13}, {181, 16}, {240, 16}, {241, 18}, {300, 18}, {301, 24}};
  bot->totalTime = 200;
  for (const Case& c : cases) {
    bot->secondPeriod = c.secondPeriod;
    EXPECT_EQ(bot->GetProgress(120), c.cards) << c.secondPeriod;
    EXPECT_EQ(bot->GetProgress(0), 0) << c.secondPeriod;
    EXPECT_EQ(bot->GetProgress(200), 52) << c.secondPeriod;
    // Far past the curve's end it says 52, not a number past what an int holds.
    EXPECT_EQ(bot->GetProgress(1000000), 52) << c.secondPeriod;
  }
}

TEST_F(LoneBot, TheNameIsPlayerAndFourDigits) {
  int lowest = 10000, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::string name = bot->GetBotName();
    ASSERT_EQ(name.size(), 10u) << name;
    ASSERT_EQ(name.substr(0, 6), "player") << name;
    ASSERT_TRUE(std::all_of(name.begin() + 6, name.end(), ::isdigit)) << name;
    const int n = std::stoi(name.substr(6));
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  EXPECT_EQ(lowest, 1001);
  EXPECT_EQ(highest, 9998);
}

class BotInRace : public RaceTest {
 protected:
  // The competitor's bar after every frame that changed it, with the race time.
  struct Report {
    double at;
    int progress;
  };
  std::vector<Report> WatchReports(const std::function<bool()>& until, double atMost) {
    std::vector<Report> reports;
    int last = Bar().TheirProgress();
    while (!until() && h.world().time().time < raceStart + atMost) {
      Step();
      if (Bar().TheirProgress() != last)
        reports.push_back({h.world().time().time - raceStart, last = Bar().TheirProgress()});
    }
    return reports;
  }
};

TEST_F(BotInRace, AQuickBotReportsOnceASecondAndWinsWithExactly52) {
  prefs().SetString("win_times", "50|50|50");  // a pace of 25 to 60 s
  OpenRace();
  EXPECT_GE(Bot().totalTime, 25);
  EXPECT_LE(Bot().totalTime, 60);
  Bot().botLeaveRoom = false;
  const std::vector<Report> reports =
      WatchReports([&] { return GameState::isMultiplayerFinished; }, 200);
  ASSERT_FALSE(reports.empty());
  for (const Report& r : reports) {
    // A report comes in the first frame of each whole second after the deal.
    EXPECT_GE(r.at, 1 - 1e-6);
    const double fraction = r.at - std::floor(r.at + 1e-6);
    EXPECT_LT(fraction, 1.5 * engine::headless::Harness::kFrame) << r.at;
  }
  for (std::size_t i = 1; i < reports.size(); ++i)
    EXPECT_GT(reports[i].progress, reports[i - 1].progress) << reports[i].at;
  EXPECT_EQ(reports.back().progress, 52);
  EXPECT_EQ(Question(), "Your competitor won. Continue to complete your deal ?");
  EXPECT_EQ(Losses(), 1);
  // The bot stops once its report finds the race decided.
  RunFor(2);
  EXPECT_EQ(Bot().RunningSequences(), 0);
}

TEST_F(BotInRace, ALeavingBotLeavesRightAfterItsReportOneSecondPastItsTime) {
  OpenRace();
  Bot().botLeaveRoom = true;
  Bot().timeLeave = 3;
  // Reports for seconds 0..3 come at 1..4 s; the one for second 4, at 5 s, ends the race.
  RunToRaceTime(4.9);
  EXPECT_FALSE(GameState::isMultiplayerFinished);
  EXPECT_EQ(Question(), "");
  RunToRaceTime(5.0);
  EXPECT_TRUE(GameState::isMultiplayerFinished);
  EXPECT_EQ(Question(),
            "Your competitor left room or disconnected so you won. Continue to complete your "
            "deal ?");
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Losses(), 0);
}

}  // namespace
}  // namespace klondike::testing
