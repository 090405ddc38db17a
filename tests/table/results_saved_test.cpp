// Results reach the disk when they are recorded, not at the next pause: a crash right after
// a win, a race or a new deal keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "framework/cutils.h"
#include "stats/utils.h"
#include "table/deal_controller.h"

namespace klondike {
namespace {

using Corvane::Utils;

struct Result {
  const char* name;
  std::function<void(engine::World&)> record;
  const char* key;
};
void PrintTo(const Result& r, std::ostream* out) {
  *out << r.name;
}

class RecordedResult : public ::testing::TestWithParam<Result> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("klondike-results-" + std::to_string(std::random_device{}()));
    h.UsePrefs(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  engine::headless::Harness h;
  std::filesystem::path folder_;
};

// What another start would read, with no save, pause or exit in between.
TEST_P(RecordedResult, IsOnDiskAtOnce) {
  h.Step();
  GetParam().record(h.world());
  engine::Prefs& prefs = h.world().prefs();
  ASSERT_TRUE(prefs.HasKey(GetParam().key));
  engine::Prefs next(folder_);
  EXPECT_EQ(next.GetString(GetParam().key, "none"), prefs.GetString(GetParam().key, "none"));
  EXPECT_EQ(next.GetInt(GetParam().key, -1), prefs.GetInt(GetParam().key, -1));
}

INSTANTIATE_TEST_SUITE_P(
    Results, RecordedResult,
    testing::Values(
        Result{"WinTime", [](engine::World& w) { Utils::UpdateWinTime(w.prefs(), 95); },
               "win_times"},
        Result{"BestTime", [](engine::World& w) { Utils::SetBestTime(w.prefs(), 80); },
               "best_time"},
        Result{"BestMove", [](engine::World& w) { Utils::SetBestMove(w.prefs(), 90); },
               "best_move"},
        Result{"BestScore", [](engine::World& w) { Utils::SetBestScore(w.prefs(), 640); },
               "best_score"},
        Result{"RaceWon", [](engine::World& w) { Utils::IncreaseWinCount(w.prefs()); },
               "win_count"},
        Result{"RaceLost", [](engine::World& w) { Utils::IncreaseLoseCount(w.prefs()); },
               "lose_count"},
        Result{"Leaderboard", [](engine::World& w) { Utils::PlusLeaderboardScore(w.prefs(), 7); },
               "leaderboard_score"},
        Result{"RandomDeal", [](engine::World& w) { DealController::CreateRandomDeal(w, true); },
               "last_deal_pref"}),
    [](const auto& info) { return std::string(info.param.name); });

// A win records several figures in one go: the first is written at once, the rest within
// the second after it.
TEST_F(RecordedResult, EveryFigureOfAWinIsOnDiskWithinASecond) {
  h.Step();
  engine::Prefs& prefs = h.world().prefs();
  Utils::UpdateWinTime(prefs, 95);
  Utils::SetBestTime(prefs, 95);
  Utils::SetBestMove(prefs, 120);
  Utils::SetBestScore(prefs, 530);
  DealController::CreateRandomDeal(h.world(), false);
  const std::string deal = prefs.GetString(DealController::LAST_DEAL_KEY);
  h.RunFor(1.0f);
  engine::Prefs next(folder_);
  EXPECT_EQ(next.GetString("win_times"), "95");
  EXPECT_EQ(Utils::GetBestTime(next), 95);
  EXPECT_EQ(Utils::GetBestMove(next), 120);
  EXPECT_EQ(Utils::GetBestScore(next), 530);
  EXPECT_EQ(next.GetString(DealController::LAST_DEAL_KEY), deal);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
}

}  // namespace
}  // namespace klondike
