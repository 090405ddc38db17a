// The card size and the places of the piles, in portrait, in landscape and across turns.
#include "engine/core/node.h"
#include "table/table_layout.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

// The width is the canvas less 10 units, split into 7 slots in portrait or 11 in landscape, and
// capped at 102 or 140. For 640 in portrait that is 630 / 7 = 90. At 800 the split would give
// about 112.9, so the limit of 102 applies; at 2000 in landscape it would give about 180.9, so 140
// does.
TEST(CardSizeFormulas, FollowTheCanvasWidthUpToTheLimit) {
  struct Case {
    float canvasWidth;
    bool landscape;
    float width;
  };
  for (const Case& c :
       {Case{640, false, 90}, Case{720, false, 710 / 7.f}, Case{800, false, 102},
        Case{1200, true, 1190 / 11.f}, Case{1280, true, 1270 / 11.f}, Case{2000, true, 140}}) {
    const CardSize s = ComputeCardSize(c.canvasWidth, 0.01f, c.landscape);
    EXPECT_FLOAT_EQ(s.cardWidth, c.width) << c.canvasWidth;
    // Height, scale and real size all follow from the capped width, so the 80 to 110 proportion
    // holds at the limit too. The factor 0.95 leaves a twentieth of the slot free around the drawn
    // card, and 0.01 turns canvas units into world units.
    EXPECT_FLOAT_EQ(s.cardHeight, c.width / 80 * 110);
    EXPECT_FLOAT_EQ(s.cardScale, c.width * 0.95f / 80);
    EXPECT_FLOAT_EQ(s.cardRealWidth, c.width * 0.95f * 0.01f);
    EXPECT_FLOAT_EQ(s.cardRealHeight, c.width / 80 * 110 * 0.95f * 0.01f);
  }
  // The loop repeats the formulas, so one case is also held against plain numbers: 90 / 80 * 110 =
  // 123.75 and 90 * 0.95 / 80 = 1.06875.
  const CardSize s = ComputeCardSize(640, 0.01f, false);
  EXPECT_FLOAT_EQ(s.cardHeight, 123.75f);
  EXPECT_FLOAT_EQ(s.cardScale, 1.06875f);
  EXPECT_NEAR(ComputeCardSize(1200, 0.01f, true).cardWidth, 108.18f, 0.005f);
}

TEST(CardSizeFormulas, RegionsSitInTheirRowsAndNeverOverlap) {
  const float w = 90, h = 123.75f;
  const StackPositions portrait = ComputeStackPositions(false, w, h, 640);
  // A positive x counts from the canvas's left edge and a negative one from its right; y runs down
  // from the top. The columns start 1.2 card heights under the foundations, here at -148.5 - 100 =
  // -248.5.
  EXPECT_EQ(portrait.ace.position, (engine::Vec2{5, -100}));
  EXPECT_EQ(portrait.start.position, (engine::Vec2{5, -1.2f * h - 100}));
  EXPECT_EQ(portrait.stockPosition, (engine::Vec2{-5, -100}));
  // The waste is placed relative to the stock, not to the canvas: -1.8 * 90 = -162 puts it to the
  // stock's left in the same row.
  EXPECT_EQ(portrait.wastePosition, (engine::Vec2{-1.8f * w, 0}));
  EXPECT_EQ(portrait.start.size, (engine::Vec2{7 * w, h}));

  // Landscape: the band keeps 40 units at its sides when the slots leave room for them.
  const StackPositions roomy = ComputeStackPositions(true, 140, 192.5f, 1700);
  // Eleven slots of 140 take 1540 of the 1700 units, so both side margins of 40 fit and 80 units
  // remain between the columns and the foundations.
  EXPECT_EQ(roomy.start.position, (engine::Vec2{40, -20}));
  EXPECT_EQ(roomy.ace.position, (engine::Vec2{-4 * 140 - 40, -20}));
  EXPECT_EQ(roomy.stockPosition, (engine::Vec2{-40, -1.2f * 192.5f - 20}));
  EXPECT_EQ(roomy.wastePosition, (engine::Vec2{-2 * 140.f, 0}));
  // However narrow the band, a clear gap of a quarter card parts the seven columns from the
  // four foundations, and no two piles overlap.
  for (float canvas : {1000.f, 1200.f, 1280.f, 1550.f, 1700.f, 2400.f}) {
    const CardSize s = ComputeCardSize(canvas, 0.01f, true);
    const StackPositions p = ComputeStackPositions(true, s.cardWidth, s.cardHeight, canvas);
    // The pitch is read from the region, since a narrow canvas squeezes the slots below cardWidth.
    // At 1200, slots of the full 108.18 would leave only about 5.4 units between the two groups of
    // cards, where about 25.7 are required.
    const float card = s.cardWidth * 0.95f, pitch = p.start.size.x / 7;
    // These are card edges, found from slot centres: the seventh column's centre lies 6.5 pitches
    // into its region, the first foundation's an eighth into its four slots. The canvas width is
    // added to the foundations' x because that offset counts from the right.
    const float lastColumnRight = p.start.position.x + 6.5f * pitch + card / 2;
    const float firstFoundationLeft = canvas + p.ace.position.x + p.ace.size.x / 8 - card / 2;
    EXPECT_GE(firstFoundationLeft - lastColumnRight, 0.25f * card - 1e-3f) << canvas;
    // A pitch at least as wide as the drawn card keeps neighbours apart, and the equal pitch
    // checked next extends this to the foundations.
    EXPECT_GE(pitch, card) << canvas;
    EXPECT_FLOAT_EQ(p.ace.size.x / 4, pitch) << canvas;
    EXPECT_GE(p.start.position.x, 5 - 1e-4f) << canvas;
    EXPECT_LE(canvas + p.ace.position.x + p.ace.size.x, canvas - 5 + 1e-3f) << canvas;
  }
}

class Layout : public TableTest {};

TEST_F(Layout, TheSceneSizesCardsForItsCanvas) {
  Open(1200, 720);
  EXPECT_TRUE(game().isLandscape);
  EXPECT_NEAR(game().cardWidth, 108.18f, 0.005f);
  EXPECT_NEAR(CardOf(0).node().WorldScale().x, game().cardScale * 0.01f, 1e-6f);
  // The seven columns and the four foundations share one band, a quarter card apart.
  const float lastColumn = Column(6).Position().x, firstFoundation = Foundation(0).Position().x;
  // Positions are card centres, so a quarter-card gap between edges means 1.25 card widths between
  // centres.
  EXPECT_GE(firstFoundation - lastColumn, 1.25f * game().cardRealWidth - 1e-4f);
  EXPECT_GT(Column(0).Position().y, TheStock().Position().y) << "the stock lies under the band";
}

TEST_F(Layout, ASquareScreenIsPortrait) {
  Open(800, 800);
  EXPECT_FALSE(game().isLandscape);
  // The square window gets a canvas 720 units wide, hence 710 / 7. Counting 800 pixels as units
  // would have reached the limit of 102.
  EXPECT_NEAR(game().cardWidth, 710 / 7.f, 1e-3f);
}

TEST_F(Layout, PortraitPilesShareTheirRows) {
  Open(540, 960);
  // Slot sizes in world units. The margins of 5 and 100 canvas units become 0.05 and 1.0 below, so
  // with w about 1.014 the first foundation's centre lies at about -3.6 + 0.05 + 0.507 = -3.043.
  const float w = game().cardWidth * 0.01f, hgt = game().cardHeight * 0.01f;
  // The canvas is 720 x 1280 units, centred: its top-left corner is at (-3.6, 6.4).
  EXPECT_NEAR(Foundation(0).Position().x, -3.6f + 0.05f + w / 2, 1e-4f);
  EXPECT_NEAR(Foundation(0).Position().y, 6.4f - 1.0f - hgt / 2, 1e-4f);
  EXPECT_NEAR(Foundation(3).Position().x - Foundation(0).Position().x, 3 * w, 1e-4f);
  EXPECT_NEAR(TheStock().Position().x, 3.6f - 0.05f - w / 2, 1e-4f);
  EXPECT_NEAR(TheStock().Position().y, Foundation(0).Position().y, 1e-4f);
  EXPECT_NEAR(Waste().Position().x, TheStock().Position().x - 1.8f * w, 1e-4f);
  EXPECT_NEAR(Column(0).Position().y, Foundation(0).Position().y - 1.2f * hgt, 1e-4f);
  EXPECT_NEAR(Column(6).Position().x - Column(0).Position().x, 6 * w, 1e-4f);
}

TEST_F(Layout, ATurnDuringTheDealWaitsForItsEndThenReLaysTheTable) {
  Open();
  game().ResetNewDeal(false, false);
  RunFor(1.0f);
  ASSERT_EQ(game().status, MainController::SHARING);
  const float portraitWidth = game().cardWidth;
  h.SetScreenSize(1280, 720);
  Step(3);
  EXPECT_FALSE(game().isLandscape) << "nothing changes while cards are dealt";
  EXPECT_EQ(game().cardWidth, portraitWidth);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  ASSERT_TRUE(RunUntil([&] { return game().isLandscape; }, 120));
  EXPECT_NEAR(game().cardWidth, 1270 / 11.f, 1e-3f);
  Settle();
  for (auto& c : game().cards) EXPECT_FLOAT_EQ(c->node().Scale().x, game().cardScale);

  // 0.5 s after the turn the columns re-lay with the new spacing.
  CardStack& column = Column(6);
  const float space = game().VerticalSpace();
  RunFor(0.6f);
  // Six face-down cards lie under the top one and each takes half a vertical space, so the top
  // card sits three spaces below the column's origin.
  EXPECT_NEAR(column.GetTopCard()->Position().y, column.Position().y - 6 * 0.5f * space, 1e-4f);
}

TEST_F(Layout, AResizeEndsADragAtOnceAndReLaysTheTable) {
  Open(1280, 720);
  Card& top = *Column(3).GetTopCard();
  const engine::Vec2 grab = VisiblePoint(top);
  // Press, move and release are sent one by one so that the resize can fall between the move and
  // the release.
  h.Press(grab);
  Step();
  h.Move(grab + engine::Vec2{0.5f, -0.5f});
  Step();
  ASSERT_TRUE(top.dragging);
  // Turned to portrait with the card still in the player's hand.
  h.SetScreenSize(540, 960);
  Step();
  EXPECT_FALSE(top.dragging);
  // This flag belongs to the class and not to the card, so it has to be cleared along with the
  // card's own.
  EXPECT_FALSE(MainController::hasDragging);
  EXPECT_EQ(top.node().parent(), &Column(3).node()) << "the card is back on its pile";
  EXPECT_FALSE(h.world().tweens().IsMoving(top.node())) << "without a flight";
  EXPECT_FALSE(game().isLandscape) << "the new layout is applied at once";
  // Letting go afterwards is nothing: no drop, no move.
  h.Move(grab + engine::Vec2{1.f, -1.f});
  Step();
  h.Release(grab + engine::Vec2{1.f, -1.f});
  Step();
  Settle();
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(Column(3).GetTopCard(), &top);
  EXPECT_NEAR(top.Position().x, Column(3).Position().x, 1e-4f);
  EXPECT_NEAR(top.Position().y, Column(3).Position().y - 3 * 0.5f * game().VerticalSpace(), 1e-4f);
  EXPECT_NEAR(game().cardWidth, 710 / 7.f, 1e-3f);
}

TEST_F(Layout, AResizeWaitsForCardsInFlightThenReLays) {
  Open(1280, 720);
  Deal(DealWith({{TopOf(0), 0}}));
  TapCard(0);  // the ace flies to its foundation
  // The flag is set for a tapped card in flight as well as for a held one. Checking it here makes
  // sure the resize comes while the ace is still in the air.
  ASSERT_TRUE(MainController::hasDragging);
  const float before = game().cardWidth;
  h.SetScreenSize(1800, 720);
  Step();
  EXPECT_EQ(game().cardWidth, before) << "not while the ace flies";
  Settle();
  EXPECT_FLOAT_EQ(game().cardWidth, 140) << "a 1800-unit canvas reaches the landscape limit";
  EXPECT_EQ(Foundation(0).GetTopCardIndex(), 0);
  EXPECT_NEAR(CardOf(0).Position().x, Foundation(0).Position().x, 1e-4f);
}

}  // namespace
}  // namespace klondike::testing
