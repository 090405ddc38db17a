// Hints on the real table: which move the search picks, how the ghosts show it, and that
// a hint changes nothing.
#include <algorithm>

#include "engine/core/node.h"
#include "framework/toast.h"
#include "stats/status_bar.h"
#include "table/hint_stack.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

class Hints : public TableTest {
 protected:
  // No card playable: eights and queens on top of face-down cards, and the rest face down
  // under them (one of them in the waste, if asked), or on the stock.
  static Arrangement Stuck(bool oneInWaste, bool restOnStock = false) {
    Arrangement a;
    const int tops[7] = {7, 20, 33, 46, 11, 24, 37};
    std::vector<int> rest;
    for (int i = 0; i < 52; ++i)
      if (std::find(std::begin(tops), std::end(tops), i) == std::end(tops)) rest.push_back(i);
    if (oneInWaste) {
      a.waste = {rest.back()};  // the king of hearts: no column is empty
      rest.pop_back();
    }
    if (restOnStock) rest.resize(7);
    for (std::size_t i = 0; i < rest.size(); ++i) a.down[i % 7].push_back(rest[i]);
    for (int c = 0; c < 7; ++c) a.up[c] = {tops[c]};
    return a;
  }
  HintStack& Overlay() { return *game().hintStack.Get(); }
  std::vector<int> Ghosts() {
    std::vector<int> out;
    for (auto& g : Overlay().children) out.push_back(g->IsShown() ? g->cardIndex : -1);
    return out;
  }
};

TEST_F(Hints, PickTheFirstUsefulMoveInTheirOrderAndGlideItToItsPile) {
  struct Case {
    const char* what;
    Arrangement table;
    std::vector<int> ghosts;  // -1: a face-down ghost
    int to;                   // pile number the ghosts glide to; -1: they stay
  };
  Arrangement columnAce, wasteFirst, run, kingAlone, kingOnCard, freesCard, bottomCard;
  columnAce.up[0] = {0}, columnAce.waste = {13};
  wasteFirst.up[0] = {13}, wasteFirst.waste = {0};
  run.down[1] = {30}, run.up[1] = {7, 45}, run.up[2] = {47};
  kingAlone.up[1] = {12};
  kingOnCard.down[1] = {30}, kingOnCard.up[1] = {12};
  freesCard.foundations[3] = 8, freesCard.down[1] = {30}, freesCard.up[1] = {47, 7},
  freesCard.up[2] = {34};
  bottomCard.foundations[3] = 8, bottomCard.up[1] = {47, 7}, bottomCard.up[2] = {34};
  const Case cases[] = {
      {"a column's ace before the waste's against the first foundation", columnAce, {0}, 0},
      {"the waste's card to an earlier foundation before a column's", wasteFirst, {0}, 0},
      {"a run off a face-down card, fanned as it lies", run, {7, 45}, 6},
      {"a lone king never into an empty column: draw instead", kingAlone, {-1}, 12},
      {"a king off a face-down card into the empty column", kingOnCard, {12}, 4},
      {"a run that frees a card for its foundation", freesCard, {7}, 6},
      {"not when the freed card is the column's bottom card", bottomCard, {-1}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    Arrange(c.table);
    const int moves = Moves(), score = Score();
    ASSERT_TRUE(game().Hint());
    EXPECT_EQ(Ghosts(), c.ghosts);
    // The ghosts start on the cards they copy, fanned one VerticalSpace apart.
    if (c.ghosts[0] >= 0) {
      EXPECT_EQ(Overlay().children[0]->Position(), CardOf(c.ghosts[0]).Position());
      if (c.ghosts.size() > 1)
        EXPECT_NEAR(Overlay().children[0]->Position().y - Overlay().children[1]->Position().y,
                    game().VerticalSpace(), 1e-4f);
    } else {
      EXPECT_EQ(Overlay().children[0]->Position(), TheStock().Position());
    }
    const engine::Vec3 end = game().GetStack(c.to)->GetNextCardPosition();
    ASSERT_TRUE(RunUntil(
        [&] { return engine::Distance(Overlay().node().WorldPosition(), end) < 1e-4f; }, 300));
    RunFor(0.2f);
    EXPECT_FALSE(Overlay().IsShowing()) << "cleared 0.1 s after the glide";
    EXPECT_EQ(Moves(), moves);
    EXPECT_EQ(Score(), score);
    EXPECT_TRUE(game().steps.empty());
  }
}

TEST_F(Hints, PointToTheEmptyStockOrSayThereIsNothing) {
  Open();
  Arrange(Stuck(false));
  EXPECT_FALSE(game().Hint());
  EXPECT_FALSE(Overlay().IsShowing());
  EXPECT_EQ(Toast::instance->msg, "No useful move!");

  // With a card in the waste, the empty stock (whose tap turns the waste over) is
  // highlighted for a moment.
  Arrange(Stuck(true));
  ASSERT_TRUE(game().Hint());
  EXPECT_TRUE(Overlay().children.empty()) << "the marker alone";
  EXPECT_TRUE(Overlay().background->ActiveSelf());
  EXPECT_LT(engine::Distance(Overlay().node().WorldPosition(), TheStock().Position()), 1e-4f);
  RunFor(1.0f);
  EXPECT_TRUE(Overlay().IsShowing());
  RunFor(0.2f);
  EXPECT_FALSE(Overlay().IsShowing());
}

TEST_F(Hints, GhostsLetTapsThroughAndANewHintOutlivesTheOldOnesCleanUp) {
  Open();
  Arrange(Stuck(false, true));
  ASSERT_TRUE(game().Hint());  // no table move: a draw is shown
  ASSERT_EQ(Ghosts(), (std::vector<int>{-1}));
  TapCard(TheStock().GetTopCardIndex());  // right through the ghost lying on the stock
  Settle();
  EXPECT_EQ(Waste().Count(), 1);

  const int moves = Moves();
  ASSERT_TRUE(game().Hint());
  ASSERT_TRUE(RunUntil([&] {
    return !h.world().tweens().IsMoving(Overlay().node()) && Overlay().RunningSequences() > 0;
  }));
  // The first hint has arrived and its clean-up is due in 0.1 s: a new hint now is not
  // cleared by it.
  ASSERT_TRUE(game().Hint());
  RunFor(0.12f);
  EXPECT_FALSE(Overlay().children.empty());
  EXPECT_EQ(Moves(), moves);
}

TEST_F(Hints, AreNotGivenWhileDealingDrawingOrPlayingByItself) {
  Open();
  TapCard(TheStock().GetTopCardIndex());
  ASSERT_TRUE(TheStock().drawing);
  EXPECT_FALSE(game().Hint());
  EXPECT_FALSE(Overlay().IsShowing());
  Settle();
  game().ResetNewDeal(false, false);
  Step(3);
  EXPECT_FALSE(game().Hint());
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  game().PlaySolution();
  RunFor(0.6f);
  ASSERT_TRUE(game().isAutoPlaying);
  EXPECT_FALSE(game().Hint());
  EXPECT_FALSE(Overlay().IsShowing());
}

}  // namespace
}  // namespace klondike::testing
