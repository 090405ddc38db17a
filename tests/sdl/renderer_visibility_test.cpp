// Drawing only what shows: unchanged frames, pictures under opaque ones, and a texture
// cache that follows the screen. The picture must come out exactly as if every visual were
// blended whole, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/paint/paint.h"
#include "tests/sdl/offscreen.h"

using namespace engine;

namespace {

// A surface's pixels, row after row.
std::vector<Uint32> PixelsOf(const SDL_Surface* surface) {
  std::vector<Uint32> pixels(surface->w * surface->h);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(&pixels[y * surface->w],
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, surface->w * 4);
  return pixels;
}

// The full frame, drawn afresh by a renderer of its own into a surface of its own.
std::vector<Uint32> Afresh(World& world, int w, int h) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    sdl::Renderer whole(sdl);
    whole.Draw(world);
    SDL_RenderFlush(sdl);
  }
  std::vector<Uint32> pixels = PixelsOf(target);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  return pixels;
}

class RendererVisibilityTest : public Offscreen {
 protected:
  // Opaque but for rounded corners, with a stripe so a misplaced copy shows.
  SpriteId CardSprite(Color c) {
    return world.sprites().Add("card", [c](PaintContext& pc) {
      paint::RoundedRectPath(pc.cr, 0, 0, pc.width, pc.height, pc.width * 0.12);
      paint::SetColor(pc.cr, c);
      cairo_fill(pc.cr);
      cairo_set_source_rgb(pc.cr, 0.1, 0.1, 0.4);
      cairo_rectangle(pc.cr, pc.width * 0.3, 0, 3, pc.height);
      cairo_fill(pc.cr);
    });
  }
  // Opaque everywhere, a different colour at every pixel.
  SpriteId Gradient() {
    return world.sprites().Add("gradient", [](PaintContext& pc) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, pc.width, pc.height);
      cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.5, 0.2);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.2, 0.7);
      cairo_set_source(pc.cr, p);
      cairo_paint(pc.cr);
      cairo_pattern_destroy(p);
    });
  }

  // The same visuals blended whole, in order, by hand: what the frame must look like.
  struct Drawn {
    SpriteId sprite;
    SDL_Rect at;
    Color tint{1, 1, 1, 1};
  };
  std::vector<Uint32> Reference(const std::vector<Drawn>& drawn) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Drawn& d : drawn) {
      paint::Bitmap b = paint::Render(world.sprites().Get(d.sprite)->paint, d.at.w, d.at.h);
      sdl::StraightenAlpha(b);
      SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         b.width, b.height);
      SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.stride);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(t, Uint8(d.tint.r * 255), Uint8(d.tint.g * 255),
                             Uint8(d.tint.b * 255));
      SDL_SetTextureAlphaMod(t, Uint8(std::lround(d.tint.a * 255)));
      SDL_RenderCopy(sdl, t, nullptr, &d.at);
      SDL_RenderFlush(sdl);
      SDL_DestroyTexture(t);
    }
    std::vector<Uint32> pixels = PixelsOf(target);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    return pixels;
  }
  // Pixels that differ from the reference by more than `tolerance` in a channel.
  int Differences(const std::vector<Uint32>& reference, int tolerance) const {
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Uint32 want = reference[y * kW + x];
        const Rgb got = At(x, y);
        if (!Looks(got, {int(want >> 16 & 0xff), int(want >> 8 & 0xff), int(want & 0xff)},
                   tolerance))
          ++differ;
      }
    return differ;
  }
  // A 100 x 140 pixel card with its top-left corner at pixel (x, y).
  Node& CardAt(SpriteId sprite, int x, int y, std::vector<Drawn>& drawn, Color tint = {}) {
    Node& n = ImageNode(sprite, {(x - kW / 2) / 100.f, (kH / 2 - y) / 100.f}, {1, 1.4f}, {0, 1});
    n.As<Image>()->color = tint;
    drawn.push_back({sprite, {x, y, 100, 140}, tint});
    return n;
  }
};

TEST_F(RendererVisibilityTest, ATableDrawnWithLessLooksExactlyAsEverythingBlendedWhole) {
  std::vector<Drawn> drawn;
  const SpriteId felt = Gradient();
  ImageNode(felt, {0, 0}, {7.2f, 12.8f});
  drawn.push_back({felt, {0, 0, kW, kH}});
  const SpriteId white = CardSprite({0.97f, 0.96f, 0.92f, 1});
  const SpriteId red = CardSprite({0.8f, 0.1f, 0.1f, 1});
  for (int i = 0; i < 7; ++i) CardAt(i % 2 ? red : white, 40, 100 + 30 * i, drawn);   // a column
  for (int i = 0; i < 4; ++i) CardAt(i % 2 ? white : red, 300 + 25 * i, 100, drawn);  // a fan
  CardAt(white, 40, 400, drawn, {1, 1, 1, 0.5f});  // see-through, over the column's end
  CardAt(red, 200, 500, drawn, {0.5f, 1, 1, 1});   // tinted
  CardAt(white, 660, 700, drawn);                  // half off the screen
  CardAt(red, 660 - 12, 700 + 20, drawn);          // over it, the corners overlapping
  Draw();
  EXPECT_EQ(Differences(Reference(drawn), 1), 0);
  const auto& frame = renderer->LastFrame();
  EXPECT_FALSE(frame.cleared) << "the felt covers the screen";
  EXPECT_LT(frame.blendedPixels, 100u * 140 * 2) << "only corners and the see-through card";
  EXPECT_LT(frame.copiedPixels + frame.blendedPixels, kW * kH * 13 / 10)
      << "cards cut down to what shows of them";
}

TEST_F(RendererVisibilityTest, APileAtOneSpotDrawsItsTopCardOnly) {
  ImageNode(Gradient(), {0, 0}, {7.2f, 12.8f});
  std::vector<Drawn> drawn;
  const SpriteId back = CardSprite({0.2f, 0.3f, 0.8f, 1});
  for (int i = 0; i < 24; ++i) CardAt(back, 300, 300, drawn);
  Draw();
  const auto& frame = renderer->LastFrame();
  EXPECT_EQ(frame.hidden, 23u);
  EXPECT_EQ(frame.copies, 1u + 7u) << "the felt, and the top card as its middle and corners";
}

TEST_F(RendererVisibilityTest, OnlyAFrameThatLooksDifferentIsDrawn) {
  ImageNode(Gradient(), {0, 0}, {7.2f, 12.8f});
  Node& label = world.CreateNode("clock");
  label.visual = Label{.text = "00:01", .fontSize = 0.4f};
  std::vector<Drawn> drawn;
  Node& card = CardAt(CardSprite({1, 1, 1, 1}), 100, 100, drawn);
  EXPECT_TRUE(Draw()) << "the first frame";
  EXPECT_FALSE(Draw()) << "nothing changed";
  label.As<Label>()->text = "00:02";
  EXPECT_TRUE(Draw()) << "a label's text";
  EXPECT_FALSE(Draw());
  card.SetLocalPosition({-1, 1, 0});
  EXPECT_TRUE(Draw()) << "a move";
  card.As<Image>()->alpha = 0.5f;
  EXPECT_TRUE(Draw()) << "a fade";
  card.SetActive(false);
  EXPECT_TRUE(Draw()) << "a visual gone";
  EXPECT_FALSE(Draw());
  renderer->Invalidate();
  EXPECT_TRUE(Draw()) << "asked for";
}

// A software target keeps its picture, so a frame is drawn again only where it changed: it
// must come out exactly as the whole frame drawn afresh, whatever changed.
TEST_F(RendererVisibilityTest, AFrameDrawnAgainInPartsLooksAsTheWholeFrameDrawnAfresh) {
  std::vector<Drawn> drawn;
  ImageNode(Gradient(), {0, 0}, {7.2f, 12.8f});
  const SpriteId white = CardSprite({0.97f, 0.96f, 0.92f, 1});
  const SpriteId red = CardSprite({0.8f, 0.1f, 0.1f, 1});
  Node* column[5];
  for (int i = 0; i < 5; ++i) column[i] = &CardAt(i % 2 ? red : white, 40, 100 + 30 * i, drawn);
  Node& flying = CardAt(red, 300, 700, drawn);
  Node& ghost = CardAt(white, 320, 760, drawn, {1, 1, 1, 0.5f});
  Node& clock = world.CreateNode("clock");
  clock.SetLocalPosition({0, -5, 0});
  clock.visual = Label{.text = "00:01", .fontSize = 0.4f, .color = {1, 1, 1, 1}};
  Node& panel = world.CreateNode("panel");
  panel.SetLocalPosition({2, -3, 0});
  panel.visual = Panel{.size = {2, 1},
                       .radius = 0.2f,
                       .color = {0, 0.3f, 0, 0.8f},
                       .borderWidth = 0.05f,
                       .borderColor = {1, 1, 1, 1}};
  Node& dim = world.CreateNode("dim");
  dim.visual = Overlay{.color = {0, 0, 0, 0.4f}};
  dim.SetActive(false);
  Draw();

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"a card flies a little",
       [&] {
         flying.SetLocalPosition({-0.5f, -0.9f, 0});
       }},
      {"and on, under the see-through one",
       [&] {
         flying.SetLocalPosition({-0.3f, -1.3f, 0});
       }},
      {"the clock ticks", [&] { clock.As<Label>()->text = "00:02"; }},
      {"a card turns (stretched)",
       [&] {
         column[4]->animScale = {0.4f, 1};
       }},
      {"and back",
       [&] {
         column[4]->animScale = {1, 1};
       }},
      {"the column's top goes under the one before", [&] { column[3]->SetAsLastSibling(); }},
      {"a card goes", [&] { column[2]->SetActive(false); }},
      {"a card fades", [&] { ghost.As<Image>()->alpha = 0.2f; }},
      {"a panel moves",
       [&] {
         panel.SetLocalPosition({1.5f, -3.2f, 0});
       }},
      {"the dialog's dimming", [&] { dim.SetActive(true); }},
      {"and it goes", [&] { dim.SetActive(false); }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_TRUE(Draw()) << step.what;
    EXPECT_EQ(Differences(Afresh(world, kW, kH), 0), 0) << step.what;
    if (step.what == steps[0].what) {
      const auto& frame = renderer->LastFrame();
      EXPECT_LT(frame.copiedPixels + frame.blendedPixels, kW * kH / 10u)
          << "a moving card draws little";
    }
  }
}

// On a target in the X window's format, large pictures are painted straight into their
// texture; one that turns out see-through moves to a texture with alpha. Both must look as
// when painted through a bitmap.
TEST_F(RendererVisibilityTest, LargePicturesPaintedStraightIntoTheirTexturesLookTheSame) {
  Close();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  renderer = std::make_unique<sdl::Renderer>(sdl_, sdl::Renderer::kDefaultReserveBytes,
                                             SDL_PIXELFORMAT_RGB888);
  ImageNode(Gradient(), {0, 0}, {7.2f, 12.8f});
  const SpriteId veil = world.sprites().Add("veil", [](PaintContext& pc) {
    cairo_set_source_rgba(pc.cr, 0.9, 0.9, 1, 0.35);
    cairo_paint(pc.cr);
    cairo_arc(pc.cr, pc.width / 2.0, pc.height / 2.0, pc.height / 3.0, 0, 6.3);
    cairo_set_source_rgba(pc.cr, 0.2, 0, 0, 0.8);
    cairo_fill(pc.cr);
  });
  ImageNode(veil, {0, 2}, {7.2f, 6.4f});  // 720 x 640 pixels: large, and see-through
  Draw();
  EXPECT_EQ(Differences(Afresh(world, kW, kH), 0), 0);
  EXPECT_EQ(renderer->CachedTextures(), 2u);
}

// A counter's old values are not wanted again, so a minute of play does not pile up texts.
TEST_F(RendererVisibilityTest, ACountersOldTextsGo) {
  Node& moves = world.CreateNode("moves");
  for (int i = 0; i < 200; ++i) {
    moves.visual = Label{.text = std::to_string(i), .fontSize = 0.3f};
    Draw();
  }
  EXPECT_LE(renderer->CachedTextures(), 1 + sdl::TextureCache::kSpareTexts);
}

// Each size's pictures are made for it; back at the first size, what the others made is gone.
TEST_F(RendererVisibilityTest, TheCacheFollowsTheScreenThroughResizes) {
  ImageNode(Gradient(), {0, 0}, {7.2f, 12.8f});
  std::vector<Drawn> drawn;
  CardAt(CardSprite({1, 1, 1, 1}), 300, 600, drawn);  // near the middle: on every screen
  Draw();
  const std::size_t textures = renderer->CachedTextures(), bytes = renderer->CachedBytes();
  for (auto [w, h] : {std::pair{600, 800}, {1000, 700}, {360, 640}, {kW, kH}}) {
    SDL_Texture* target =
        w == kW ? nullptr
                : SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(sdl_, target);
    world.SetScreenSize(w, h);
    EXPECT_TRUE(Draw()) << w << "x" << h;
    EXPECT_EQ(renderer->CachedTextures(), textures) << w << "x" << h;
    SDL_SetRenderTarget(sdl_, nullptr);
    if (target) SDL_DestroyTexture(target);
  }
  EXPECT_EQ(renderer->CachedBytes(), bytes);
}

}  // namespace
