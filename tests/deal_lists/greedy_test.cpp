// The solver's copy of the game's automatic player makes, deal after deal, exactly the
// moves that player makes on the real table, to the same end; and a deal it loses is won by
// the solution replay on the solver's line.
#include "solver/greedy.h"

#include <gtest/gtest.h>

#include "solver/solve.h"
#include "table/main_controller.h"
#include "tools/deal_lists/auto_player.h"

namespace klondike {
namespace {

class GreedyCopy : public ::testing::TestWithParam<bool> {};

TEST_P(GreedyCopy, MakesTheReplaysMovesOnSeededDeals) {
  const bool draw3 = GetParam();
  AutoPlayer player;
  std::vector<solver::Move> played;
  player.game().onMoveRecorded.Subscribe([&](const MovingStep& s) {
    played.push_back({s.fromStackIndex, s.toStackIndex, s.nCard});
  });
  int won = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const std::vector<int> deal = SeededDeal(seed * 7919 + (draw3 ? 1 : 0));
    played.clear();
    const AutoPlayer::Result real = player.Play(deal, draw3);
    const solver::GreedyResult copy = solver::PlayGreedy(solver::Table::Dealt(deal, draw3));
    ASSERT_EQ(copy.line, played) << "seed " << seed;
    EXPECT_EQ(copy.won, real.won) << "seed " << seed;
    won += real.won;
  }
  EXPECT_GT(won, 0);
}

// The solution replay of a deal its own player loses follows the solver's winning line,
// with the same loop and bar, to a won table.
TEST_P(GreedyCopy, TheReplayWinsADealTheGamesOwnPlayerLoses) {
  const bool draw3 = GetParam();
  std::vector<int> deal;
  for (std::uint64_t seed = 1; deal.empty() && seed < 200; ++seed) {
    const std::vector<int> candidate = SeededDeal(seed * 104729 + (draw3 ? 1 : 0));
    const solver::Table start = solver::Table::Dealt(candidate, draw3);
    solver::Limits quick;
    quick.seconds = 2;
    if (!solver::PlayGreedy(start).won &&
        solver::Solve(start, quick).outcome == solver::Outcome::Winnable)
      deal = candidate;
  }
  ASSERT_FALSE(deal.empty());
  AutoPlayer player(1.f / 30);
  const AutoPlayer::Result result = player.Play(deal, draw3, AutoPlayer::Player::AskedReplay);
  EXPECT_TRUE(result.won);
  EXPECT_EQ(player.game().playMode, MainController::AUTO_MODE);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, GreedyCopy, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Draw3" : "Draw1"; });

}  // namespace
}  // namespace klondike
