// A deal on the real game scene: where every card goes, what shows, and the scene start.
#include <set>

#include "engine/core/node.h"
#include "stats/status_bar.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

class DealScene : public TableTest {};

TEST_F(DealScene, ADealFillsTheColumnsOneToSevenAndTheStock) {
  Open();
  h.audio().Clear();
  std::vector<int> deal(52);
  for (int i = 0; i < 52; ++i) deal[i] = 51 - i;
  Deal(deal);
  EXPECT_EQ(game().status, MainController::READY);
  EXPECT_EQ(h.audio().Heard("DealCard"), 1);
  int faceUp = 0;
  for (int c = 0; c < 7; ++c) {
    ASSERT_EQ(Column(c).Count(), c + 1) << "column " << c;
    for (int r = 0; r <= c; ++r) {
      const Card& card = *Column(c).CardAt(r);
      EXPECT_EQ(card.cardIndex, deal[DealPos(c, r)]) << "column " << c << " row " << r;
      EXPECT_EQ(card.IsShown(), r == c);
      faceUp += card.IsShown();
    }
  }
  EXPECT_EQ(faceUp, 7);
  EXPECT_EQ(Column(0).GetTopCardIndex(), deal[0]);
  EXPECT_EQ(Column(6).CardAt(0)->cardIndex, deal[6]);
  EXPECT_EQ(Column(6).GetTopCardIndex(), deal[27]);
  ASSERT_EQ(TheStock().Count(), 24);
  EXPECT_EQ(TheStock().GetTopCardIndex(), deal[kStockTop]);
  EXPECT_EQ(TheStock().CardAt(0)->cardIndex, deal[28]);
  EXPECT_TRUE(TheStock().number->ActiveSelf());
  EXPECT_EQ(LabelText(TheStock().numberText.Get()), "24");
  EXPECT_TRUE(Waste().children.empty());
  // Turning the seven cards up in the deal scores nothing.
  EXPECT_EQ(LabelText(game().statusBar->timeText.Get()), "00:00");
  EXPECT_EQ(LabelText(game().statusBar->moveText.Get()), "0");
  EXPECT_EQ(LabelText(game().statusBar->scoreText.Get()), "0");
  // Each card shows its own face in the first theme and the first back.
  const Card& card = CardOf(17);
  EXPECT_EQ(card.front->As<engine::Image>()->sprite, card.cardImages[17]);
  EXPECT_EQ(card.back->As<engine::Image>()->sprite, card.backImages[0]);
}

TEST_F(DealScene, CardsLieWhereTheirPilesSay) {
  Open();
  Deal(DealWith({}));
  const float space = game().VerticalSpace();
  EXPECT_NEAR(space, game().cardHeight * 0.01f * 0.3f, 1e-6f);
  // Column 7: six face-down cards half a space apart, then the face-up one.
  CardStack& column = Column(6);
  for (int r = 0; r < 7; ++r)
    EXPECT_NEAR(column.CardAt(r)->Position().y, column.Position().y - r * 0.5f * space, 1e-4f) << r;
  EXPECT_NEAR(column.GetNextCardPosition().y, column.Position().y - 4.0f * space, 1e-4f);
  // Foundations and the stock do not spread.
  EXPECT_EQ(Foundation(2).GetNextCardPosition(), Foundation(2).Position());
  EXPECT_EQ(TheStock().GetNextCardPosition(), TheStock().Position());
  for (auto& c : TheStock().children) {
    EXPECT_NEAR(c->Position().x, TheStock().Position().x, 1e-5f);
    EXPECT_NEAR(c->Position().y, TheStock().Position().y, 1e-5f);
  }
  // An empty column answers its own place, and every card is drawn in its pile's order.
  EXPECT_EQ(Column(0).Count(), 1);
  for (int c = 0; c < 7; ++c) {
    const CardStack& pile = Column(c);
    for (int r = 0; r < pile.Count(); ++r) EXPECT_EQ(pile.CardAt(r)->node().parent(), &pile.node());
    for (int r = 1; r < pile.Count(); ++r)
      EXPECT_LT(pile.CardAt(r - 1)->node().SiblingIndex(), pile.CardAt(r)->node().SiblingIndex());
  }
}

TEST_F(DealScene, AFlightOrADrawAbandonedWithItsSceneLeavesTheNextSceneFree) {
  Open();
  Deal(DealWith({{TopOf(0), 0}}));
  // Frozen half way, as the pause dialog leaves them, and then the scene is left: first a
  // card flying to its foundation, then a draw.
  for (const bool draw : {false, true}) {
    TapCard(draw ? TheStock().GetTopCardIndex() : 0);
    h.world().SetTimeScale(0);
    Step(2);
    ASSERT_TRUE(draw ? TheStock().drawing : bool(MainController::hasDragging));
    h.world().LoadScene(1);
    Step();
    h.world().SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
    Settle();
    EXPECT_FALSE(MainController::hasDragging);
    EXPECT_FALSE(TheStock().drawing);
    // The new scene may resume the game the last one saved: one more card is drawn.
    const int drawn = Waste().Count();
    TapCard(TheStock().GetTopCardIndex());
    Settle();
    EXPECT_EQ(Waste().Count(), drawn + 1) << "card input works in the new scene";
  }
}

TEST_F(DealScene, ANewDealIsRefusedWhileCardsAreDealt) {
  Open();
  game().ResetNewDeal(false, false);
  Step(5);
  ASSERT_EQ(game().status, MainController::SHARING);
  const std::string text = prefs().GetString("last_deal_pref");
  game().ResetNewDeal(false, false);
  EXPECT_EQ(prefs().GetString("last_deal_pref"), text) << "no second deal was made";
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  EXPECT_EQ(game().cards.size(), 52u);
}

TEST_F(DealScene, TheFoundationsEachTakeADifferentSuitAndThePilesAreNumbered) {
  Open();
  std::set<Card::CardType> suits;
  for (int i = 0; i < 4; ++i) {
    suits.insert(Foundation(i).cardType);
    EXPECT_EQ(Foundation(i).stackIndex, i);
    EXPECT_EQ(game().GetStack(i), &Foundation(i));
  }
  EXPECT_EQ(suits.size(), 4u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(game().GetStack(4 + i), &Column(i));
  EXPECT_EQ(game().GetStack(11), &TheStock());
  EXPECT_EQ(game().GetStack(12), &Waste());
  EXPECT_FALSE(game().solveBtn->ActiveSelf());
  EXPECT_TRUE(game().newDealBtn->ActiveSelf());
}

}  // namespace
}  // namespace klondike::testing
