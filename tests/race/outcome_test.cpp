// Every outcome of a race, each with its dialog and its statistics counted once, and every
// event that comes after it ignored.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "race/win_dialog.h"
#include "stats/utils.h"
#include "table/game_state.h"
#include "tests/race/race_fixture.h"

namespace klondike::testing {
namespace {

enum class Decider { PlayerFinishes, CompetitorFinishes, CompetitorLeaves, ConnectionLost };

struct Outcome {
  const char* name;
  Decider decider;
  const char* question;  // nullptr: the win dialog
  int wins, losses;      // from 4 and 2
  bool clockRuns;
};

const Outcome kOutcomes[] = {
    {"PlayerFinishes", Decider::PlayerFinishes, nullptr, 5, 2, false},
    {"CompetitorFinishes", Decider::CompetitorFinishes,
     "Your competitor won. Continue to complete your deal ?", 4, 3, true},
    {"CompetitorLeaves", Decider::CompetitorLeaves,
     "Your competitor left room or disconnected so you won. Continue to complete your deal ?", 5, 2,
     true},
    {"ConnectionLost", Decider::ConnectionLost,
     "Your internet is disconnected so your competitor won. Continue to complete your deal ?", 4, 3,
     true},
};

class RaceOutcome : public RaceTest, public ::testing::WithParamInterface<Outcome> {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    prefs().SetInt("win_count", 4);
    prefs().SetInt("lose_count", 2);
    prefs().SetString("win_times", "200|220");
  }

  void Decide(Decider decider) {
    switch (decider) {
      case Decider::PlayerFinishes:
        ArrangeAllButTheKingOf(3);
        RunToRaceTime(3);
        TapCard(KingOf(3));
        break;
      case Decider::CompetitorFinishes:
        // As the bot reports it: its reports on their own are the bot's tests.
        RunToRaceTime(3);
        game().OnProgressChanged(false, 52);
        break;
      case Decider::CompetitorLeaves:
        Bot().botLeaveRoom = true;
        Bot().timeLeave = 0;
        RunUntil([] { return GameState::isMultiplayerFinished; }, 600);
        break;
      case Decider::ConnectionLost:
        probes.SetOnline(false);
        RunOnline([] { return GameState::isMultiplayerFinished; }, 2000);
        break;
    }
    ASSERT_TRUE(GameState::isMultiplayerFinished) << "the race was not decided";
  }

  // What the race shows on top: the question's text, or "win" for the win dialog.
  std::string Shown() {
    if (dynamic_cast<WinDialog*>(Dialogs().current.Get())) return "win";
    return Question();
  }
};

TEST_P(RaceOutcome, IsShownAndCountedOnceAndNothingLaterCounts) {
  const Outcome& o = GetParam();
  OpenRace();
  Decide(o.decider);
  const std::string shown = o.question ? o.question : "win";
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Wins(), o.wins);
  EXPECT_EQ(Losses(), o.losses);
  EXPECT_EQ(game().isDisconnected, o.decider == Decider::ConnectionLost);
  const int clockAtOutcome = Clock().timeValue;
  if (o.decider == Decider::PlayerFinishes) {
    auto& dialog = *dynamic_cast<WinDialog*>(Dialogs().current.Get());
    EXPECT_EQ(LabelText(dialog.win.Get()), "5");
    EXPECT_EQ(LabelText(dialog.lose.Get()), "2");
    EXPECT_EQ(prefs().GetString("win_times", ""), "200|220|" + std::to_string(clockAtOutcome));
    EXPECT_GE(clockAtOutcome, 3);
    EXPECT_EQ(h.audio().Heard("Win"), 1);
    EXPECT_TRUE(game().steps.empty());
  } else {
    EXPECT_EQ(prefs().GetString("win_times", ""), "200|220");
  }

  // Whatever comes later: the competitor's 52, its departure, the connection found lost,
  // and the player's own last card.
  game().OnProgressChanged(false, 52);
  game().OnBotLeaveRoom();
  game().OnInternetDisconnected();
  RunFor(3);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Clock().isRunning, o.clockRuns);
  if (o.clockRuns) EXPECT_EQ(Clock().timeValue, clockAtOutcome + 3);
  if (o.question) {
    Answer(true);  // stays to finish the deal
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    ArrangeAllButTheKingOf(0);
    TapCard(KingOf(0));
    Settle();
    EXPECT_EQ(Bar().MyProgress(), 52) << "the player's bar still follows the foundations";
    EXPECT_FALSE(Clock().isRunning) << "a completed deal stops the race clock";
  }
  EXPECT_EQ(Shown(), o.question ? "" : "win");
  EXPECT_EQ(Wins(), o.wins);
  EXPECT_EQ(Losses(), o.losses);
  EXPECT_EQ(h.audio().Heard("Win"), o.decider == Decider::PlayerFinishes ? 1 : 0);
  // A decided race is left without the warning and without a loss.
  bool left = false;
  EXPECT_TRUE(game().CheckGotoMenu([&] { left = true; }));
  EXPECT_FALSE(left) << "the caller leaves when told it may";
  EXPECT_FALSE(Question().starts_with("You're playing online"));
  EXPECT_EQ(Losses(), o.losses);

  if (!o.question) {
    ASSERT_EQ(Shown(), "win");
    Tap(Dialogs().current->node().Find("Done")->WorldPosition().xy());
    EXPECT_FALSE(Dialogs().IsDialogShowing());
  }
  EXPECT_EQ(Wins(), o.wins);
  EXPECT_EQ(Losses(), o.losses);
}

// The three questions share their answers: one stands for them all.
TEST_F(RaceTest, NoToAnOutcomesQuestionGoesStraightHome) {
  OpenRace();
  RunToRaceTime(2);
  game().OnBotLeaveRoom();
  ASSERT_NE(Question(), "");
  Answer(false);
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(Wins(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, RaceOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::testing
