// The status bar's figures and the lasting statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "stats/status_bar.h"
#include "stats/utils.h"

namespace klondike {
namespace {

using Corvane::Utils;

// Whole hours are dropped: 3725 seconds is 1 h 2 min 5 s and shows as 02:05.
TEST(StatusBarFigures, TheTimeShowsMinutesAndSecondsOfTheHour) {
  struct Case {
    int seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{61, "01:01"}, Case{3600, "00:00"},
                        Case{3725, "02:05"}})
    EXPECT_EQ(StatusBar::FormatTime(c.seconds), c.text) << c.seconds;
}

// The order of changes matters. From 3, -5 stops at 0 and +10 then gives 10; clamping just the
// final sum would give 8, which is what the reverse order reaches.
TEST(StatusBarFigures, TheScoreIsClampedAtZeroAfterEveryChange) {
  struct Case {
    int start;
    std::vector<int> changes;
    int score;
  };
  for (const Case& c :
       {Case{3, {-5, 10}, 10}, Case{3, {10, -5}, 8}, Case{3, {-10}, 0}, Case{0, {-1, -1, 5}, 5}}) {
    StatusBar bar;
    bar.scoreValue = c.start;
    for (int change : c.changes) bar.PlusScore(change);
    EXPECT_EQ(bar.GetScore(), c.score) << c.start;
  }
}

// Each PlusTime call stands for one second, so the bar is tested without a running clock. The
// penalty cycle is separate from the score: it goes on turning when there is no point to take, and
// Init does not restart it.
TEST(StatusBarFigures, EveryFifthSecondCostsAPointWhileThereIsOne) {
  StatusBar bar;
  bar.SetStatus(0, 0, 10);
  for (int i = 0; i < 5; ++i) bar.PlusTime();
  EXPECT_EQ(bar.GetScore(), 9);
  for (int i = 0; i < 5; ++i) bar.PlusTime();
  EXPECT_EQ(bar.GetScore(), 8);
  EXPECT_EQ(bar.GetTime(), 10);

  bar.Init();
  for (int i = 0; i < 12; ++i) bar.PlusTime();
  EXPECT_EQ(bar.GetScore(), 0) << "no point to lose";
  // 22 seconds in, the cycle stands at 2 of 5; a new game keeps it, so it loses its first
  // point after 3 seconds.
  bar.Init();
  bar.PlusScore(4);
  bar.PlusTime();
  bar.PlusTime();
  EXPECT_EQ(bar.GetScore(), 4);
  bar.PlusTime();
  EXPECT_EQ(bar.GetScore(), 3);
}

// Each test gets its own randomly named prefs folder, set before the first read, so no test sees
// records another one saved. TearDown deletes it.
class Statistics : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("klondike-stats-" + std::to_string(std::random_device{}()));
    h.UsePrefs(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  engine::Prefs& prefs() { return h.world().prefs(); }

  engine::headless::Harness h;

 private:
  std::filesystem::path folder_;
};

// The reads come before the first write, so the zeros are the defaults for absent keys. The
// increase and plus calls return the new stored total: 40, then 40 + 2 = 42.
TEST_F(Statistics, AFreshInstallHasNoRecords) {
  EXPECT_EQ(Utils::GetBestTime(prefs()), 0);
  EXPECT_EQ(Utils::GetBestMove(prefs()), 0);
  EXPECT_EQ(Utils::GetBestScore(prefs()), 0);
  EXPECT_EQ(Utils::GetWinCount(prefs()), 0);
  EXPECT_EQ(Utils::GetLoseCount(prefs()), 0);
  EXPECT_EQ(Utils::GetLeaderboardScore(prefs()), 0);
  EXPECT_TRUE(Utils::GetWinTimes(prefs()).empty());
  EXPECT_FALSE(Utils::IsDraw3Mode(prefs()));
  EXPECT_EQ(Utils::IncreaseLoseCount(prefs()), 1);
  EXPECT_EQ(prefs().GetInt("lose_count"), 1);
  EXPECT_EQ(Utils::IncreaseWinCount(prefs()), 1);
  EXPECT_EQ(Utils::PlusLeaderboardScore(prefs(), 40), 40);
  EXPECT_EQ(Utils::PlusLeaderboardScore(prefs(), 2), 42);
}

// Any other stored number, even 2 or -1, falls back to drawing one card.
TEST_F(Statistics, OnlyDrawModeOneMeansDrawThree) {
  for (auto [mode, draw3] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
    prefs().SetInt("draw_mode", mode);
    EXPECT_EQ(Utils::IsDraw3Mode(prefs()), draw3) << mode;
  }
}

// A new time goes to the end of the '|' separated list, cut to 300 seconds, and an eleventh entry
// pushes out the oldest. With 1 to 10 stored, 1000 drops the 1 and appends 300; 11 then drops the
// 2.
TEST_F(Statistics, WinTimesKeepTheLastTenCappedAtFiveMinutes) {
  Utils::UpdateWinTime(prefs(), 95);
  EXPECT_EQ(prefs().GetString("win_times"), "95");
  prefs().SetString("win_times", "30|45");
  Utils::UpdateWinTime(prefs(), 400);
  EXPECT_EQ(prefs().GetString("win_times"), "30|45|300");

  prefs().SetString("win_times", "1|2|3|4|5|6|7|8|9|10");
  Utils::UpdateWinTime(prefs(), 1000);
  EXPECT_EQ(prefs().GetString("win_times"), "2|3|4|5|6|7|8|9|10|300");
  Utils::UpdateWinTime(prefs(), 11);
  EXPECT_EQ(Utils::GetWinTimes(prefs()), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 300, 11}));
}

// The unreadable "x" and the empty field between the two bars are skipped, and the list is written
// back without them, so the damage does not outlast the next win.
TEST_F(Statistics, DamagedWinTimesKeepTheEntriesThatCanBeRead) {
  prefs().SetString("win_times", "40|x||55");
  Utils::UpdateWinTime(prefs(), 60);
  EXPECT_EQ(prefs().GetString("win_times"), "40|55|60");
}

}  // namespace
}  // namespace klondike
