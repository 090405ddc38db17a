#include <gtest/gtest.h>

#include "engine/paint/paint.h"
#include "tests/sdl/offscreen.h"

using namespace engine;

namespace {

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0};

using RendererTest = Offscreen;

// The node sits at table (1, 2): screen pixel (460, 440), in the upper half. The picture is
// 2 x 1 table units (200 x 100 pixels); the pivot's y fraction counts from its bottom.
TEST_F(RendererTest, ImageCoversThePixelRectOfItsPivotWithTableYUp) {
  struct Case {
    Vec2 pivot;
    int left, top;  // expected pixel rectangle, 200 x 100
  };
  const Case cases[] = {
      {{0, 0}, 460, 340},  // bottom-left corner on the node
      {{1, 1}, 260, 440},  // top-right corner on the node
      {{0.5f, 0.5f}, 360, 390},
      {{0, 1}, 460, 440},  // top-left corner on the node
  };
  Node& n = ImageNode(Fill({1, 0, 0, 1}), {1, 2}, {2, 1});
  for (const Case& c : cases) {
    n.As<Image>()->pivot = c.pivot;
    Draw();
    const int right = c.left + 200, bottom = c.top + 100;  // exclusive
    SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y);
    EXPECT_TRUE(Looks(At(c.left, c.top), kRed));
    EXPECT_TRUE(Looks(At(right - 1, bottom - 1), kRed));
    EXPECT_TRUE(Looks(At(c.left - 1, c.top + 50), kBlack));
    EXPECT_TRUE(Looks(At(right, c.top + 50), kBlack));
    EXPECT_TRUE(Looks(At(c.left + 100, c.top - 1), kBlack));
    EXPECT_TRUE(Looks(At(c.left + 100, bottom), kBlack));
  }
  EXPECT_EQ(renderer->Uploads(), 1u);  // the pivot moves the picture, it does not repaint it
}

TEST_F(RendererTest, FitRectImageUnderACanvasFillsItsLayoutRectangle) {
  Node& canvas = world.CreateCanvas("ui");
  Node& quarter = world.CreateNode("lower-left", &canvas);
  quarter.rect = RectLayout{};
  quarter.rect->SetAnchors({0, 0}, {0.5f, 0.5f});
  quarter.rect->sizeDelta = {0, 0};
  Image image;
  image.sprite = Fill({1, 0, 0, 1});
  image.fitRect = true;
  quarter.visual = image;
  Draw();
  EXPECT_TRUE(Looks(At(1, kH - 1), kRed));
  EXPECT_TRUE(Looks(At(kW / 2 - 1, kH / 2), kRed));
  EXPECT_TRUE(Looks(At(kW / 2 + 1, kH - 1), kBlack));
  EXPECT_TRUE(Looks(At(1, kH / 2 - 2), kBlack));
}

// Straight or premultiplied alpha mixed up shows here: a half-transparent white picture
// over black must come out mid grey, not a quarter grey.
TEST_F(RendererTest, ColourAndAlphaModulateThePicture) {
  struct Case {
    const char* what;
    Color paint, tint;
    float alpha;
    bool whiteBehind;
    Rgb expected;
  };
  const Case cases[] = {
      {"plain", {1, 0, 0, 1}, {1, 1, 1, 1}, 1, false, {255, 0, 0}},
      {"image alpha", {1, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, false, {128, 0, 0}},
      {"colour alpha and image alpha", {1, 0, 0, 1}, {1, 1, 1, 0.5f}, 0.5f, false, {64, 0, 0}},
      {"tint multiplies", {1, 0, 0, 1}, {0.5f, 1, 1, 1}, 1, false, {128, 0, 0}},
      {"tint removes what the picture lacks", {1, 0, 0, 1}, {0, 1, 1, 1}, 1, false, {0, 0, 0}},
      {"see-through picture", {1, 1, 1, 0.5f}, {1, 1, 1, 1}, 1, false, {128, 128, 128}},
      {"blends with what is behind", {1, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, true, {255, 128, 128}},
      {"invisible", {1, 0, 0, 1}, {1, 1, 1, 1}, 0, true, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& root : world.roots()) world.Destroy(*root);  // nothing left from the last case
    world.Step(0);
    if (c.whiteBehind) ImageNode(Fill({1, 1, 1, 1}), {0, 0}, {7.2f, 12.8f});
    Node& n = ImageNode(Fill(c.paint), {0, 0}, {2, 2});
    n.As<Image>()->color = c.tint;
    n.As<Image>()->alpha = c.alpha;
    Draw();
    EXPECT_TRUE(Looks(At(360, 640), c.expected));
  }
}

TEST_F(RendererTest, AnUnchangedFrameUploadsNothingAndModulationNeverRepaints) {
  const SpriteId red = Fill({1, 0, 0, 1});
  const SpriteId blue = Fill({0, 0, 1, 1});
  const SpriteId unpainted = world.sprites().Add("unpainted", nullptr);
  Node& a = ImageNode(red, {-2, 2}, {1, 1});
  ImageNode(red, {2, 2}, {1, 1});  // same picture at the same size: one texture
  ImageNode(blue, {0, 0}, {1, 1});
  ImageNode(kNoSprite, {0, -2}, {1, 1});
  ImageNode(unpainted, {0, -3}, {1, 1});
  Node& label = world.CreateNode("label");
  label.visual = Label{.text = "Score 0", .fontSize = 0.4f};
  Node& panel = world.CreateNode("panel");
  panel.SetLocalPosition({0, -4, 0});
  panel.visual = Panel{.size = {3, 1}, .radius = 0.2f, .color = {0, 0.5f, 0, 1}};

  Draw();
  EXPECT_EQ(renderer->Uploads(), 4u);  // red, blue, the label, the panel
  Draw();
  EXPECT_EQ(renderer->Uploads(), 4u);

  // Animation, colour and alpha only change how the texture is drawn.
  a.animScale = {0.3f, 1.2f};
  a.animOffset = {0.5f, 0};
  a.As<Image>()->color = {0.5f, 0.5f, 1, 0.7f};
  label.animScale = {0, 1};  // the middle of a flip
  label.As<Label>()->alpha = 0.5f;
  panel.As<Panel>()->alpha = 0.25f;
  Draw();
  EXPECT_EQ(renderer->Uploads(), 4u);

  // A new size or a new text is a new picture.
  a.As<Image>()->size = {1.5f, 1};
  label.As<Label>()->text = "Score 5";
  Draw();
  EXPECT_EQ(renderer->Uploads(), 6u);
  Draw();
  EXPECT_EQ(renderer->Uploads(), 6u);
}

TEST_F(RendererTest, AnimationStretchesAndMirrorsTheCachedPicture) {
  // Left half red, right half green.
  const SpriteId halves = world.sprites().Add("halves", [](PaintContext& pc) {
    cairo_set_source_rgb(pc.cr, 1, 0, 0);
    cairo_rectangle(pc.cr, 0, 0, pc.width / 2.0, pc.height);
    cairo_fill(pc.cr);
    cairo_set_source_rgb(pc.cr, 0, 1, 0);
    cairo_rectangle(pc.cr, pc.width / 2.0, 0, pc.width / 2.0, pc.height);
    cairo_fill(pc.cr);
  });
  Node& n = ImageNode(halves, {0, 0}, {2, 1});  // x 260..460 on screen
  n.animScale = {0.5f, 1};                      // x 310..410
  Draw();
  EXPECT_TRUE(Looks(At(300, 640), kBlack));
  EXPECT_TRUE(Looks(At(320, 640), kRed));
  EXPECT_TRUE(Looks(At(400, 640), (Rgb{0, 255, 0})));
  EXPECT_TRUE(Looks(At(420, 640), kBlack));
  n.animScale = {-1, 1};  // mirrored: green on the left
  Draw();
  EXPECT_TRUE(Looks(At(270, 640), (Rgb{0, 255, 0})));
  EXPECT_TRUE(Looks(At(450, 640), kRed));
  EXPECT_EQ(renderer->Uploads(), 1u);
}

TEST_F(RendererTest, LabelDrawsDarkTextInsideItsBoxOnly) {
  ImageNode(Fill({1, 1, 1, 1}), {0, 0}, {7.2f, 12.8f});
  Node& n = world.CreateNode("title");
  n.SetLocalPosition({0, 3, 0});  // pixel (360, 340)
  n.visual = Label{.text = "Klondike", .fontSize = 0.5f, .color = {0, 0, 0, 1}, .bold = true};
  Draw();

  paint::TextStyle style;
  style.sizePx = 50;
  style.bold = true;
  int w = 0, h = 0;
  paint::MeasureText("Klondike", style, &w, &h);
  const int left = 360 - w / 2, top = 340 - h / 2;
  int inside = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (At(x, y).r > 100) continue;
      const bool in = x >= left - 1 && x <= left + w && y >= top - 1 && y <= top + h;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, PanelHasRoundCornersABorderAndItsFill) {
  Node& n = world.CreateNode("panel");  // 200 x 100 pixels around the origin: x 260..460
  n.visual = Panel{.size = {2, 1},
                   .radius = 0.2f,
                   .color = {0, 1, 0, 1},
                   .borderWidth = 0.05f,
                   .borderColor = {0, 0, 1, 1}};
  Draw();
  EXPECT_TRUE(Looks(At(261, 591), kBlack));            // outside the rounded corner
  EXPECT_TRUE(Looks(At(262, 640), (Rgb{0, 0, 255})));  // the border, 5 pixels wide
  EXPECT_TRUE(Looks(At(360, 592), (Rgb{0, 0, 255})));
  EXPECT_TRUE(Looks(At(360, 640), (Rgb{0, 255, 0})));  // the fill
  EXPECT_TRUE(Looks(At(459, 689), kBlack));

  // A plain rectangle is filled directly, still at its place, with its alpha.
  n.visual = Panel{.size = {2, 1}, .color = {1, 1, 1, 1}, .alpha = 0.5f};
  Draw();
  EXPECT_TRUE(Looks(At(261, 591), (Rgb{128, 128, 128})));
  EXPECT_TRUE(Looks(At(259, 640), kBlack));
}

TEST_F(RendererTest, OverlayDimsTheWholeScreen) {
  ImageNode(Fill({1, 1, 1, 1}), {0, 0}, {7.2f, 12.8f});
  Node& dim = world.CreateNode("dim");
  dim.visual = Overlay{.color = {0, 0, 0, 0.5f}};
  Draw();
  for (auto [x, y] : {std::pair{0, 0}, {kW - 1, kH - 1}, {360, 640}})
    EXPECT_TRUE(Looks(At(x, y), (Rgb{128, 128, 128})));
}

// Beyond what a frame uses the cache keeps half as much again (or the reserve, here none):
// with one 200 x 200 picture drawn there is no room for a second one unused.
TEST_F(RendererTest, TheCacheDropsTheLeastRecentlyUsedPastItsBudget) {
  Open(0);
  Node& a = ImageNode(Fill({1, 0, 0, 1}), {-2, 0}, {2, 2});
  Node& b = ImageNode(Fill({0, 0, 1, 1}), {2, 0}, {2, 2});
  b.SetActive(false);
  Draw();
  EXPECT_EQ(renderer->CachedTextures(), 1u);
  a.SetActive(false);
  b.SetActive(true);
  Draw();
  EXPECT_EQ(renderer->CachedTextures(), 1u);  // a went to make room for b
  EXPECT_LE(renderer->CachedBytes(), 200u * 200 * 4 + 1000);
  EXPECT_EQ(renderer->Uploads(), 2u);

  // A frame that needs more than the budget keeps what it draws and draws it all.
  a.SetActive(true);
  Draw();
  EXPECT_EQ(renderer->Uploads(), 3u);
  EXPECT_EQ(renderer->CachedTextures(), 2u);
  EXPECT_TRUE(Looks(At(160, 640), kRed));
  EXPECT_TRUE(Looks(At(560, 640), (Rgb{0, 0, 255})));

  renderer->ClearCache();
  EXPECT_EQ(renderer->CachedTextures(), 0u);
  EXPECT_EQ(renderer->CachedBytes(), 0u);
}

}  // namespace
