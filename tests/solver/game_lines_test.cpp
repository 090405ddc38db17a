// The solver's winning lines played on the real table, as a player would play them: each
// run dragged onto its pile, the stock tapped to draw and its empty place tapped to recycle.
// After every move the table must be the one the solver expected, and the last move must
// complete it.
#include <sstream>

#include "framework/dialog_controller.h"
#include "framework/ok_dialog.h"
#include "solver/solve.h"
#include "tests/solver/seeded_deal.h"
#include "tests/solver/tables.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

// The table as the game holds it, in the solver's terms.
solver::Table TableOf(const MainController& game, bool draw3) {
  solver::Table table;
  table.draw3 = draw3;
  std::vector<const CardStack*> piles;
  for (auto& a : game.aceStacks) piles.push_back(a.Get());
  for (auto& s : game.startStacks) piles.push_back(s.Get());
  piles.push_back(game.stock.Get());
  piles.push_back(game.shownUpStock.Get());
  for (const CardStack* pile : piles)
    for (const auto& c : pile->children)
      table.piles.at(pile->stackIndex).push_back({c->cardIndex, c->IsShown()});
  return table;
}

std::string MoveText(const solver::Move& move) {
  std::ostringstream text;
  text << "(" << move.from << " to " << move.to << ", " << move.nCard << ")";
  return text.str();
}

struct Shard {
  bool draw3;
  std::uint32_t firstSeed;
};

class SolverLinesOnTheTable : public TableTest, public ::testing::WithParamInterface<Shard> {
 protected:
  static constexpr std::uint32_t kDealsPerShard = 25;

  // Makes the move the way a player would, or fails the test where the table would not let
  // a player make it.
  void MakeMove(const solver::Move& move) {
    if (move.from == solver::kStock) {
      ASSERT_TRUE(TheStock().GetTopCard()) << "nothing to draw";
      TapCard(TheStock().GetTopCardIndex());
      return;
    }
    if (move.to == solver::kStock) {
      ASSERT_TRUE(TheStock().children.empty()) << "the stock is not empty";
      Tap(TheStock().Position().xy());
      return;
    }
    CardStack& from = *game().GetStack(move.from);
    CardStack& to = *game().GetStack(move.to);
    ASSERT_GE(from.Count(), move.nCard);
    Card& card = *from.CardAt(from.Count() - move.nCard);
    ASSERT_TRUE(card.IsShown() && from.MovableCard(card))
        << "card " << card.cardIndex << " cannot be picked up";
    // Its centre where the target's top card lies: nothing is nearer.
    DragCardTo(card.cardIndex, to.GetAboveCardPosition());
  }

  // Until nothing is left to come, the waste's delayed re-fan included: a card picked up
  // before it would be pulled away by it.
  void SettleAll() {
    Settle();
    ASSERT_TRUE(RunUntil([&] { return Waste().RunningSequences() == 0; }));
    Settle();
    // Near the end the game offers to finish by itself: the line is played on by hand.
    if (auto* offer = dynamic_cast<YesNoDialog*>(DialogController::instance->current.Get())) {
      offer->OnNoClick();
      Settle();
    }
  }

  int Seed(std::uint32_t i) const { return static_cast<int>(GetParam().firstSeed + i); }
};

TEST_P(SolverLinesOnTheTable, EveryLinePlaysToACompleteTable) {
  const bool draw3 = GetParam().draw3;
  // A bound on positions, not on time, so that every run tries the same deals.
  solver::Limits limits;
  limits.seconds = 0;
  limits.states = 20000;
  // The header's winnable mark would search every table the line passes through.
  prefs().SetInt("winnable_mark_pref", 0);
  Open();
  int played = 0;
  for (std::uint32_t i = 0; i < kDealsPerShard && !HasFailure(); ++i) {
    const std::vector<int> deal = SeededDeal(static_cast<std::uint32_t>(Seed(i)));
    const solver::Table dealt = solver::Table::Dealt(deal, draw3);
    const solver::Result result = solver::Solve(dealt, limits);
    if (result.outcome != solver::Outcome::Winnable) continue;
    SCOPED_TRACE("seed " + std::to_string(Seed(i)));
    Deal(deal, draw3);
    solver::Table expected = dealt;
    ASSERT_EQ(Describe(TableOf(game(), draw3)), Describe(expected));
    for (std::size_t m = 0; m < result.line.size(); ++m) {
      const solver::Move& move = result.line[m];
      SCOPED_TRACE("move " + std::to_string(m) + " " + MoveText(move));
      MakeMove(move);
      SettleAll();
      ASSERT_TRUE(solver::Play(expected, move));
      ASSERT_EQ(Describe(TableOf(game(), draw3)), Describe(expected));
      // The last card's landing ends the game, which clears the history.
      if (game().status != MainController::COMPLETE) {
        ASSERT_FALSE(game().steps.empty()) << "the table recorded no move";
        const MovingStep& last = game().steps.back();
        EXPECT_EQ(last, (MovingStep{move.from, move.to, move.nCard, last.showTopCard}))
            << "the table recorded another move";
      }
    }
    EXPECT_EQ(game().GetNumOfCardInAceStacks(), 52);
    // The result dialog of the won game is put away before the next deal.
    DialogController::instance->CloseCurrentDialog();
    Settle();
    ++played;
  }
  // Most deals are won well within the bound (about three in four drawing one, three in
  // five drawing three): a shard that plays only a few has lost its point.
  EXPECT_GE(played, static_cast<int>(kDealsPerShard) / 5);
}

std::vector<Shard> Shards() {
  std::vector<Shard> shards;
  for (const bool draw3 : {false, true})
    for (std::uint32_t first = 1; first < 300; first += 25) shards.push_back({draw3, first});
  return shards;
}

INSTANTIATE_TEST_SUITE_P(Deals, SolverLinesOnTheTable, ::testing::ValuesIn(Shards()),
                         [](const auto& info) {
                           return std::string(info.param.draw3 ? "DrawThree" : "DrawOne") + "From" +
                                  std::to_string(info.param.firstSeed);
                         });

}  // namespace
}  // namespace klondike::testing
