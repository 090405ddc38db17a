// Drawing from the stock, the waste's fan, recycling, and taking them back.
#include "engine/core/node.h"
#include "stats/status_bar.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

class StockAndWaste : public TableTest {
 protected:
  void DealIdentityFill(bool draw3 = false, const std::map<int, int>& placed = {}) {
    Open();
    deal_ = DealWith(placed);
    Deal(deal_, draw3);
  }
  void DrawOnce() {
    TapCard(TheStock().GetTopCardIndex());
    Settle();
  }
  // The x of fan slot `slot`.
  float SlotX(int slot) { return Waste().Position().x + slot * game().HorizontalSpace(); }
  bool CounterShown() { return TheStock().number->ActiveSelf(); }
  std::string Counter() { return LabelText(TheStock().numberText.Get()); }

  std::vector<int> deal_;
};

TEST_F(StockAndWaste, DrawOneTurnsTheTopCardOntoTheFirstSlot) {
  DealIdentityFill();
  h.audio().Clear();
  DrawOnce();
  ASSERT_EQ(Indices(Waste()), (std::vector<int>{deal_[51]}));
  const Card& drawn = *Waste().GetTopCard();
  EXPECT_TRUE(drawn.IsShown());
  EXPECT_NEAR(drawn.Position().x, SlotX(0), 1e-4f);
  EXPECT_EQ(Counter(), "23");
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(game().steps.back(), (MovingStep{11, 12, 1, false}));
  EXPECT_EQ(h.audio().Heard("Draw"), 1);
  EXPECT_NEAR(Waste().GetNextCardPosition().x, SlotX(1), 1e-4f);
}

TEST_F(StockAndWaste, DrawThreePutsTheThirdCardOnTop) {
  DealIdentityFill(true);
  DrawOnce();
  EXPECT_EQ(Indices(Waste()), (std::vector<int>{deal_[51], deal_[50], deal_[49]}));
  EXPECT_NEAR(Waste().GetTopCard()->Position().x, SlotX(2), 1e-4f);
  EXPECT_NEAR(Waste().CardAt(0)->Position().x, SlotX(0), 1e-4f);
  EXPECT_EQ(Counter(), "21");
  EXPECT_EQ(game().steps.back(), (MovingStep{11, 12, 3, false}));
  EXPECT_NEAR(Waste().GetNextCardPosition().x, SlotX(2), 1e-4f);
}

TEST_F(StockAndWaste, DrawThreeFromAShortStockTakesWhatIsLeft) {
  DealIdentityFill(false);
  for (int i = 0; i < 22; ++i) DrawOnce();
  ASSERT_EQ(TheStock().Count(), 2);
  prefs().SetInt("draw_mode", 1);
  DrawOnce();
  EXPECT_EQ(Waste().Count(), 24);
  EXPECT_EQ(Waste().GetTopCardIndex(), deal_[28]) << "the stock's bottom card ends on top";
  EXPECT_FALSE(CounterShown());
  EXPECT_EQ(game().steps.back(), (MovingStep{11, 12, 2, false}));
  // The waste's last three cards are fanned, all older ones lie under the first slot.
  for (int i = 0; i < 21; ++i) EXPECT_NEAR(Waste().CardAt(i)->Position().x, SlotX(0), 1e-4f);
  EXPECT_NEAR(Waste().CardAt(23)->Position().x, SlotX(2), 1e-4f);
}

TEST_F(StockAndWaste, TheEmptyStockRecyclesTheWasteAndUndoRestoresIt) {
  DealIdentityFill();
  for (int i = 0; i < 24; ++i) DrawOnce();
  ASSERT_TRUE(TheStock().children.empty());
  const std::vector<int> waste = Indices(Waste());
  Tap(TheStock().Position().xy());
  Step();
  EXPECT_TRUE(TheStock().drawing);
  const std::size_t steps = game().steps.size();
  game().Undo();
  EXPECT_EQ(game().steps.size(), steps) << "no undo while the recycle runs";
  Settle();
  ASSERT_EQ(TheStock().Count(), 24);
  EXPECT_TRUE(Waste().children.empty());
  EXPECT_EQ(TheStock().GetTopCardIndex(), deal_[51]) << "the card drawn first is on top again";
  EXPECT_EQ(Counter(), "24");
  EXPECT_EQ(game().steps.back(), (MovingStep{12, 11, 24, false}));
  EXPECT_EQ(Moves(), 25);
  EXPECT_EQ(Score(), 0);
  for (auto& c : TheStock().children) EXPECT_EQ(c->node().parent(), &TheStock().node());

  game().statusBar->SetStatus(0, Moves(), 20);
  game().Undo();
  Settle();
  EXPECT_EQ(Indices(Waste()), waste);
  EXPECT_TRUE(TheStock().children.empty());
  EXPECT_FALSE(CounterShown());
  EXPECT_EQ(Score(), 15);
  EXPECT_EQ(Moves(), 26);
}

TEST_F(StockAndWaste, RecyclingAnEmptyWasteRecordsAMoveOfNoCards) {
  DealIdentityFill();
  TheStock().HideAllCards();
  Settle();
  EXPECT_EQ(game().steps.back(), (MovingStep{12, 11, 0, false}));
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(TheStock().Count(), 24);
  game().statusBar->SetStatus(0, Moves(), 20);
  game().Undo();
  Settle();
  EXPECT_EQ(Score(), 15) << "undoing a recycle costs 5 even when it moved nothing";
  EXPECT_EQ(Moves(), 2);
  EXPECT_EQ(TheStock().Count(), 24);
  EXPECT_TRUE(Waste().children.empty());
}

TEST_F(StockAndWaste, UndoingADrawOfThreePutsThemBackFaceDownInOrder) {
  DealIdentityFill(true);
  const std::vector<int> stock = Indices(TheStock());
  DrawOnce();
  game().Undo();
  Settle();
  EXPECT_EQ(Indices(TheStock()), stock);
  for (auto& c : TheStock().children) EXPECT_FALSE(c->IsShown());
  EXPECT_TRUE(Waste().children.empty());
  EXPECT_EQ(Counter(), "24");
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(Moves(), 2);
}

TEST_F(StockAndWaste, TapsOnTheStockDrawNothingWhileADrawOrAMoveIsUnderWay) {
  DealIdentityFill();
  TapCard(TheStock().GetTopCardIndex());
  ASSERT_TRUE(TheStock().drawing);
  Tap(TheStock().Position().xy());  // the card being drawn still lies on the stock
  Settle();
  EXPECT_EQ(Waste().Count(), 1);
  EXPECT_EQ(Moves(), 1);

  // The automatic player's tap passes the card's own guard; the draw still refuses while
  // a card flies, and the refused draw is not recorded.
  game().Undo();
  ASSERT_TRUE(MainController::hasDragging);
  const std::size_t steps = game().steps.size();
  EXPECT_FALSE(TheStock().GetTopCard()->AutoClick(true));
  EXPECT_EQ(game().steps.size(), steps);
  EXPECT_EQ(Moves(), 2);
  Settle();
  EXPECT_TRUE(Waste().children.empty());
}

TEST_F(StockAndWaste, TakingTheTopCardReFansTheRestAfterAMoment) {
  DealIdentityFill(false, {{48, 0}});  // the ace of spades is the fourth card drawn
  for (int i = 0; i < 4; ++i) DrawOnce();
  ASSERT_EQ(Waste().GetTopCardIndex(), 0);
  const int newTop = Waste().CardAt(2)->cardIndex;
  EXPECT_NEAR(CardOf(newTop).Position().x, SlotX(1), 1e-4f);
  TapCard(0);
  EXPECT_EQ(Foundation(0).GetTopCardIndex(), 0);
  RunFor(0.2f);
  EXPECT_NEAR(CardOf(newTop).Position().x, SlotX(1), 1e-4f);
  RunFor(0.2f);
  Settle();
  EXPECT_NEAR(CardOf(newTop).Position().x, SlotX(2), 1e-4f);
  EXPECT_NEAR(Waste().CardAt(0)->Position().x, SlotX(0), 1e-4f);
}

TEST_F(StockAndWaste, TheNewTopCardCanBeDraggedAwayBeforeTheFanCloses) {
  DealIdentityFill(false, {{51, 40}, {50, 39}});  // the two of hearts, then its ace
  DrawOnce();
  DrawOnce();
  TapCard(39);
  ASSERT_TRUE(RunUntil([&] { return !MainController::hasDragging; }));
  ASSERT_TRUE(Waste().HasPendingFan()) << "the waste closes its fan 0.3 s after the ace left";
  // The two is picked up now, carried over the ace and held there until the fan has
  // closed, then dropped.
  const engine::Vec2 from = VisiblePoint(CardOf(40));
  const engine::Vec2 to = Foundation(3).Position().xy();
  h.Press(from);
  Step();
  for (int i = 1; i <= 6; ++i) {
    h.Move(from + (to - from) * (i / 6.f));
    Step();
  }
  RunFor(0.4f);
  h.Release(to);
  Step();
  Settle();
  EXPECT_EQ(Foundation(3).GetTopCardIndex(), 40);
  EXPECT_EQ(Moves(), 4);
  EXPECT_EQ(Score(), 20);
  EXPECT_TRUE(Waste().children.empty());
}

TEST_F(StockAndWaste, ACardInFlightKeepsTheTableBusyWhileTheFanLandsAroundIt) {
  // In landscape the waste is far from the first column: the six flies for most of a
  // second, while the rest of the waste closes its fan 0.3 s after it left.
  Open(1280, 720);
  deal_ = DealWith({{TopOf(0), 45}, {48, 5}});
  Deal(deal_);
  for (int i = 0; i < 4; ++i) DrawOnce();
  ASSERT_EQ(Waste().GetTopCardIndex(), 5);
  TapCard(5);
  RunFor(0.45f);
  ASSERT_TRUE(h.world().tweens().IsMoving(CardOf(5).node())) << "the six is still flying";
  EXPECT_TRUE(MainController::hasDragging);
  const int moves = Moves();
  TapCard(TheStock().GetTopCardIndex());
  EXPECT_EQ(Moves(), moves) << "no input is taken mid-flight";
  Settle();
  EXPECT_EQ(Column(0).GetTopCardIndex(), 5);
  EXPECT_EQ(Waste().Count(), 3);
  EXPECT_EQ(TheStock().Count(), 20);
}

TEST_F(StockAndWaste, ARecycleRightAfterTheWastesTopCardIsTakenBringsEveryCardHome) {
  // The ace of hearts is the last card drawn; its foundation is next to the waste, so its
  // flight ends well inside the waste's 0.3 s before it re-fans.
  DealIdentityFill(false, {{28, 39}});
  for (int i = 0; i < 24; ++i) DrawOnce();
  TapCard(39);
  ASSERT_TRUE(RunUntil([&] { return !MainController::hasDragging; }));
  ASSERT_GT(Waste().RunningSequences(), 0) << "the waste's re-fan is still to come";
  Tap(TheStock().Position().xy());
  Settle();
  ASSERT_EQ(TheStock().Count(), 23);
  for (auto& c : TheStock().children) {
    EXPECT_EQ(c->node().parent(), &TheStock().node()) << c->cardIndex;
    EXPECT_NEAR(c->Position().x, TheStock().Position().x, 1e-4f) << c->cardIndex;
  }
}

TEST_F(StockAndWaste, ARecycleJustAfterAnUndoneRecycleBringsEveryCardHome) {
  DealIdentityFill();
  for (int i = 0; i < 24; ++i) DrawOnce();
  Tap(TheStock().Position().xy());
  Settle();
  game().Undo();
  // Recycled again in the same frame (as the automatic player may), the waste's top cards
  // have not left the stock yet: their flights back end within the frame they start in.
  TheStock().HideAllCards();
  Settle();
  ASSERT_EQ(TheStock().Count(), 24);
  for (auto& c : TheStock().children) {
    EXPECT_EQ(c->node().parent(), &TheStock().node()) << c->cardIndex;
    EXPECT_NEAR(c->Position().x, TheStock().Position().x, 1e-4f) << c->cardIndex;
  }
}

TEST_F(StockAndWaste, ANewDealInTheMiddleOfADrawOrRecycleStopsIt) {
  DealIdentityFill();
  TapCard(TheStock().GetTopCardIndex());
  ASSERT_TRUE(TheStock().drawing);
  game().ResetNewDeal(false, false);
  EXPECT_FALSE(TheStock().drawing);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
  EXPECT_EQ(TheStock().Count(), 24);

  for (int i = 0; i < 24; ++i) DrawOnce();
  Tap(TheStock().Position().xy());
  Step(2);
  ASSERT_TRUE(TheStock().drawing);
  game().ResetNewDeal(false, false);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
  EXPECT_EQ(TheStock().Count(), 24);
  EXPECT_TRUE(Waste().children.empty());
}

}  // namespace
}  // namespace klondike::testing
