// Long random play: whatever legal moves and undos come, in whatever order and however
// they overlap the flights and draws of earlier ones, the table stays whole.
#include <algorithm>
#include <numeric>

#include "tests/table/random_moves.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

class RandomPlay : public TableTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomPlay, KeepsTheTableWholeThroughMovesAndUndos) {
  const int seed = GetParam();
  std::mt19937 random(seed);
  Open();
  std::vector<int> deal(52);
  std::iota(deal.begin(), deal.end(), 0);
  std::shuffle(deal.begin(), deal.end(), random);
  Deal(deal, seed % 2 == 0);  // draw one and draw three
  for (int i = 0; i < 250 && !HasFailure(); ++i) {
    RandomLegalMove(game(), random);
    // Sometimes the next action comes before the last one has played out: undo, which
    // acts at once, can take back a move whose cards are still flying.
    if (random() % 4 == 0)
      Step(static_cast<int>(random() % 8));
    else
      Settle();
    if (random() % 3 == 0) {
      game().Undo();
      if (random() % 2 == 0)
        Step(static_cast<int>(random() % 8));
      else
        Settle();
    }
  }
  Settle();
  EXPECT_EQ(TableFault(game()), "");
  for (auto& c : game().cards) EXPECT_EQ(c->node().parent(), &c->Pile()->node());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Range(1, 9));

}  // namespace
}  // namespace klondike::testing
