#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

TEST(LayoutTest, CanvasRuleFollowsTheScreenShape) {
  struct Case {
    int w, h;
    Vec2 canvas;
  };
  for (const Case& c : {Case{540, 960, {720, 1280}}, Case{1920, 1080, {1280, 720}},
                        Case{800, 800, {720, 720}}, Case{1000, 500, {1440, 720}}}) {
    EXPECT_EQ(CanvasSizeFor(c.w, c.h), c.canvas) << c.w << "x" << c.h;
  }
}

TEST(LayoutTest, AnchoredRectanglesPlaceTheirPivotAgainstTheParent) {
  headless::Harness h;
  h.SetScreenSize(540, 960);  // canvas 720 x 1280, a table of 7.2 x 12.8 units
  Node& canvas = h.world().CreateCanvas("canvas");
  Node& region = h.world().CreateNode("aceRegion", &canvas);
  region.rect = RectLayout{};
  region.rect->SetAnchors({0, 1}, {0, 1});  // top left
  region.rect->pivot = {0, 1};
  region.rect->anchoredPosition = {5, -100};
  region.rect->sizeDelta = {360, 124};
  // The top-left corner of the canvas is at (-360, 640) canvas units.
  EXPECT_EQ(region.LocalPosition(), (Vec3{-355, 540, 0}));
  const Rect world = region.WorldRect();
  EXPECT_NEAR(world.x, -3.55f, 1e-5);
  EXPECT_NEAR(world.y + world.h, 5.40f, 1e-5);
  EXPECT_NEAR(world.w, 3.6f, 1e-5);

  // A stretched strip across the top follows the canvas when the screen turns.
  Node& strip = h.world().CreateNode("header", &canvas);
  strip.rect = RectLayout{};
  strip.rect->SetAnchors({0, 1}, {1, 1});
  strip.rect->sizeDelta = {0, 80};
  EXPECT_EQ(strip.LocalRect().w, 720);
  h.SetScreenSize(1920, 1080);
  EXPECT_EQ(strip.LocalRect().w, 1280);
  EXPECT_EQ(region.LocalPosition(), (Vec3{-635, 260, 0}));

  // Moving a laid-out node moves its anchored position.
  region.SetWorldPosition({0, 0, 0});
  EXPECT_EQ(region.rect->anchoredPosition, (Vec2{640, -360}));
}

TEST(LayoutTest, ScreenAndTableConvertBothWays) {
  headless::Harness h;
  h.SetScreenSize(1920, 1080);  // 150 pixels a table unit
  EXPECT_FLOAT_EQ(h.world().PixelsPerTableUnit(), 150);
  const Vec2 s = h.world().TableToScreen({1, 1});
  EXPECT_EQ(s, (Vec2{1110, 390}));
  EXPECT_NEAR(h.world().ScreenToTable(s).x, 1, 1e-5);
  EXPECT_NEAR(h.world().ScreenToTable(s).y, 1, 1e-5);
}

// A high-density screen has more pixels for the same points: the same window at twice the
// pixels gets the same canvas, every picture made at twice the pixels in the same place, and
// a pointer at the same spot (in that screen's pixels) hits the same thing.
TEST(LayoutTest, AScreenOfTwiceThePixelsLaysOutTheSameAtTwiceTheSize) {
  struct Tapped : Behaviour {
    std::vector<Vec2> at;
    void OnTap(const PointerEvent& e) override { at.push_back(e.table); }
  };
  struct Screen {
    headless::Harness h;
    Node* card = nullptr;
    Tapped* tapped = nullptr;
    explicit Screen(int scale) {
      h.SetScreenSize(540 * scale, 960 * scale);
      Node& canvas = h.world().CreateCanvas("table");
      Node& slot = h.world().CreateNode("slot", &canvas);
      slot.rect = RectLayout{};
      slot.rect->SetAnchors({1, 1}, {1, 1});
      slot.rect->pivot = {1, 1};
      slot.rect->anchoredPosition = {-5, -100};
      slot.rect->sizeDelta = {97, 133};
      card = &h.world().CreateNode("card", &slot);
      card->visual = Image{.sprite = 1, .size = {97, 133}};
      card->hit = HitArea{.size = {97, 133}};
      tapped = &card->Add<Tapped>();
      h.Step();
    }
    DrawItem Drawn() {
      std::vector<DrawItem> items;
      h.world().DrawList(items);
      return items.at(0);
    }
  };
  Screen one(1), two(2);
  EXPECT_EQ(one.h.world().CanvasSize(), two.h.world().CanvasSize());
  const DrawItem a = one.Drawn(), b = two.Drawn();
  EXPECT_EQ(b.origin, a.origin * 2) << "in the same place";
  EXPECT_EQ(b.layoutScale, a.layoutScale * 2) << "its picture made at twice the pixels";
  EXPECT_EQ(b.scale, a.scale * 2);

  const Vec2 corner{a.origin.x + 25, a.origin.y - 40};  // inside the card's top-right part
  for (auto [screen, at] : {std::pair{&one, corner}, {&two, corner * 2}}) {
    screen->h.PressScreen(at);
    screen->h.Step();
    screen->h.ReleaseScreen(at);
    screen->h.Step();
  }
  ASSERT_EQ(one.tapped->at.size(), 1u);
  ASSERT_EQ(two.tapped->at.size(), 1u) << "the same spot hits the same card";
  EXPECT_NEAR(two.tapped->at[0].x, one.tapped->at[0].x, 1e-5);
  EXPECT_NEAR(two.tapped->at[0].y, one.tapped->at[0].y, 1e-5);
  EXPECT_EQ(two.h.world().HitTest(corner * 2 + Vec2{60, 0}), nullptr) << "and nothing beside it";
}

}  // namespace
