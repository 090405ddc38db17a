// A soak of many games: the game's own player takes its steps at random moments, while
// undos, hints, new deals and window resizes come in between, often in the middle of a
// flight or a draw; frames are of random length. The table is checked after every frame,
// and at the end the statistics must be exactly what the games won make of them.
//
// CI plays 100 games in four shards side by side; KLONDIKE_SOAK_GAMES=10000 plays more.
#include <chrono>
#include <cstdlib>
#include <random>

#include "framework/dialog_controller.h"
#include "framework/ok_dialog.h"
#include "stats/status_bar.h"
#include "stats/utils.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

using Corvane::Utils;

// What the won games make of the records, by the rules of the result dialog.
struct Expected {
  int bestTime = 0, bestMove = 0, bestScore = 0;
  std::vector<int> winTimes;
  void Won(int time, int moves, int score) {
    if (bestTime == 0 || bestTime > time) bestTime = time;
    if (bestMove == 0 || bestMove > moves) bestMove = moves;
    if (bestScore == 0 || bestScore < score) bestScore = score;
    winTimes.push_back(std::min(time, Utils::MAX_WIN_TIME));
    if (winTimes.size() > Utils::MAX_WIN_TIMES) winTimes.erase(winTimes.begin());
  }
};

constexpr int kShards = 4;

class Soak : public TableTest, public ::testing::WithParamInterface<int> {
 protected:
  std::mt19937 random{20261223u + static_cast<unsigned>(GetParam())};
  int Roll(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
  // One frame of 1/120 s to a quarter of a second, then the table check.
  bool Frame() {
    h.Step(1.f / 120 + (Roll(1000) / 1000.f) * 0.24f);
    const std::string fault = TableFault(game());
    EXPECT_EQ(fault, "") << "at frame " << h.world().time().frameCount;
    return fault.empty();
  }
  void AnswerDialog() {
    DialogController& dialogs = *DialogController::instance;
    if (auto* question = dynamic_cast<YesNoDialog*>(dialogs.current.Get()))
      Roll(2) ? question->OnYesClick() : question->OnNoClick();
    else
      dialogs.CloseCurrentDialog();
  }
};

TEST_P(Soak, ManyGamesWithEverythingThrownInKeepTheTableWholeAndTheRecordsRight) {
  const char* env = std::getenv("KLONDIKE_SOAK_GAMES");
  const int games = (env ? std::max(kShards, std::atoi(env)) : 100) / kShards;
  constexpr int kSizes[][2] = {{720, 1280}, {540, 960}, {1280, 720},
                               {700, 700},  {320, 480}, {1920, 1080}};
  Open();
  Expected expected;
  int won = 0, abandoned = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int g = 0; g < games && !HasFailure(); ++g) {
    prefs().SetInt("draw_mode", g % 2);
    game().ResetNewDeal(false, false);
    bool paused = false;
    for (int frame = 0; frame < 20000 && !HasFailure(); ++frame) {
      DialogController& dialogs = *DialogController::instance;
      const int roll = Roll(10000);
      const bool ready = game().status != MainController::SHARING;
      if (dialogs.IsDialogShowing()) {
        if (roll < 3000) AnswerDialog();
      } else if (ready && !game().isAutoPlaying && !paused) {
        // The game's player plays it: the loop of the automatic finish, on the whole deal.
        game().BeginAutoPlay();
      } else if (ready) {
        // In between, the player pauses it to take moves back, asks for hints, turns the
        // screen, or deals anew in the middle of whatever runs.
        if (roll < (paused ? 800 : 100)) {
          paused ? game().BeginAutoPlay() : game().PauseAutoPlay();
          paused = !paused;
        } else if (roll < 2000 && paused) {
          game().Undo();
        } else if (roll < 2020) {
          h.SetScreenSize(kSizes[Roll(6)][0], kSizes[Roll(6)][1]);
        } else if (roll < 2070) {
          game().Hint();
        } else if (roll < 2072) {
          ++abandoned;
          break;
        }
      }
      if (!Frame()) break;
      if (game().status == MainController::COMPLETE) {
        const StatusBar& bar = *game().statusBar;
        expected.Won(bar.GetTime(), bar.GetMove(), bar.GetScore());
        ++won;
        break;
      }
      // The loop stops by itself when only draws and recycles are left.
      if (ready && !paused && !game().isAutoPlaying && !dialogs.IsDialogShowing()) break;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("games", games);
  RecordProperty("won", won);
  std::printf("soak: %d games, %d won, %d dealt anew half way, %.1f s\n", games, won, abandoned,
              seconds);
  EXPECT_GT(won, 0) << "the soak must reach the end of some games";
  EXPECT_EQ(Utils::GetBestTime(prefs()), expected.bestTime);
  EXPECT_EQ(Utils::GetBestMove(prefs()), expected.bestMove);
  EXPECT_EQ(Utils::GetBestScore(prefs()), expected.bestScore);
  EXPECT_EQ(Utils::GetWinTimes(prefs()), expected.winTimes);
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));

}  // namespace
}  // namespace klondike::testing
