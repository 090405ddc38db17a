// Long columns at every window size: they step closer just enough to stay on the screen and
// clear of the bars, and keep the written spacing wherever it fits.
#include "engine/core/node.h"
#include "table/table_layout.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

TEST(ColumnSteps, KeepTheWrittenSpacingWhereItFitsAndShrinkFaceDownStepsFirst) {
  const float v = 1;
  struct Case {
    int down, up;
    float room;
    float faceDown, faceUp;
  };
  const Case cases[] = {
      {6, 12, 100, 0.5f, 1},       // fits: the written steps
      {6, 12, 15, 0.5f, 1},        // exactly fits
      {6, 12, 14.4f, 0.4f, 1},     // face-down steps give way first
      {6, 12, 12.6f, 0.1f, 1},     // ... down to a thin edge
      {6, 12, 7.8f, 0.1f, 0.6f},   // then face-up ones, down to what shows the rank
      {6, 12, 3.9f, 0.05f, 0.3f},  // and past that all alike, so nothing leaves the screen
      {0, 12, 9, 0.5f, 0.75f},     // no face-down card to shrink
      {6, 0, 1.2f, 0.2f, 1},       // only face-down steps
      {6, 12, -2, 0, 0},           // no room at all
  };
  for (const Case& c : cases) {
    const ColumnStepSizes s = FitColumnSteps(c.down, c.up, v, c.room);
    EXPECT_NEAR(s.faceDown, c.faceDown, 1e-4f) << c.down << "/" << c.up << " in " << c.room;
    EXPECT_NEAR(s.faceUp, c.faceUp, 1e-4f) << c.down << "/" << c.up << " in " << c.room;
  }
}

class LongColumns : public TableTest {
 protected:
  // Column 6 ends in the longest column a game can show: its six face-down cards under a
  // king-to-ace run.
  void DealLongColumn() {
    const int run[] = {50, 23, 35, 8, 46, 19, 31, 4, 42, 15, 27, 0};  // Q of hearts .. ace
    std::map<int, int> placed{{TopOf(6), 12}};
    for (int i = 0; i < 12; ++i) placed[kStockTop - i] = run[i];
    Deal(DealWith(placed));
    for (int card : run) PutOnColumnAtOnce(card, 6);
  }
  // Takes the stock's top card and lays it face up on the column, without a flight.
  void PutOnColumnAtOnce(int cardIndex, int column) {
    ASSERT_EQ(TheStock().GetTopCardIndex(), cardIndex);
    TheStock().RemoveCards(1);
    TheStock().UpdateNumber();
    Card& card = CardOf(cardIndex);
    card.TurnOver(true);
    Column(column).AddCardWithoutMove(card);
  }
  // The lowest point of the table's bars under the columns may not be covered by a card.
  float BarsTop(const CardStack& column) {
    const engine::Rect pile = column.node().WorldRect();
    float top = -1e9f;
    for (const engine::Node* bar : {game().menu.Get(), &game().header->node()}) {
      const engine::Rect r = bar->WorldRect();
      if (r.x < pile.x + pile.w && pile.x < r.x + r.w && r.y + r.h < pile.y + pile.h)
        top = std::max(top, r.y + r.h);
    }
    return top;
  }
};

TEST_F(LongColumns, StayOnTheScreenAndClearOfTheBarsAtEveryWindowSize) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{320, 480}, Size{540, 960}, Size{700, 700}, Size{1280, 600},
                          Size{1280, 720}, Size{800, 600}, Size{1920, 1080}, Size{2400, 480}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Open(size.w, size.h);
    DealLongColumn();
    const CardStack& column = Column(6);
    ASSERT_EQ(column.Count(), 19);
    const float half = game().cardRealHeight / 2;
    const engine::Rect screen = game().canvasRect->WorldRect();
    const float bottom = column.GetTopCard()->Position().y - half;
    EXPECT_GE(bottom, BarsTop(column)) << "the last card sits clear of the bars";
    EXPECT_GE(bottom, screen.y) << "and on the screen";
    // Every card still shows its rank and the cards keep their order down the column.
    for (int i = 1; i < column.Count(); ++i) {
      const float step = column.CardAt(i - 1)->Position().y - column.CardAt(i)->Position().y;
      EXPECT_GT(step, 0) << i;
    }
    // The other columns keep the written spacing.
    const float v = game().VerticalSpace();
    EXPECT_NEAR(Column(5).GetTopCard()->Position().y, Column(5).Position().y - 5 * 0.5f * v, 1e-4f);
  }
}

TEST_F(LongColumns, StepCloserOnlyAsMuchAsTheyMust) {
  Open(640, 960);
  DealLongColumn();
  const CardStack& column = Column(6);
  const float v = game().VerticalSpace();
  const float down = column.CardAt(0)->Position().y - column.CardAt(1)->Position().y;
  const float up = column.CardAt(7)->Position().y - column.CardAt(8)->Position().y;
  // Tall enough for the run at its full spacing once the face-down steps close up.
  EXPECT_LT(down, 0.5f * v - 1e-4f);
  EXPECT_NEAR(up, v, 1e-4f);
  const float bottom = column.GetTopCard()->Position().y - game().cardRealHeight / 2;
  EXPECT_NEAR(bottom, BarsTop(column) + 0.03f * game().cardRealHeight, 1e-3f)
      << "just enough: the last card ends on the floor";
  // Taking cards off opens the column up again.
  for (int i = 0; i < 8; ++i) {
    Card& top = *Column(6).GetTopCard();
    Column(6).RemoveCards(1);
    top.TurnOver(false);
    TheStock().AddCardWithoutMove(top);
  }
  Column(6).UpdateCardsPosition();
  EXPECT_NEAR(column.CardAt(0)->Position().y - column.CardAt(1)->Position().y, 0.5f * v, 1e-4f);
}

}  // namespace
}  // namespace klondike::testing
