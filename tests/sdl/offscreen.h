#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

#include "engine/core/world.h"
#include "engine/sdl/renderer.h"

struct Rgb {
  int r, g, b;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
// A pixel compared with the colour it should have, within rounding.
inline testing::AssertionResult Looks(Rgb actual, Rgb expected, int tolerance = 3) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance && std::abs(actual.b - expected.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}

// A world drawn by the SDL software renderer into a surface in memory: 720 x 1280 pixels,
// so one table unit is 100 pixels and the table origin is at pixel (360, 640).
class Offscreen : public ::testing::Test {
 protected:
  static constexpr int kW = 720, kH = 1280;

  void SetUp() override { Open(engine::sdl::Renderer::kDefaultReserveBytes); }
  void TearDown() override { Close(); }

  void Open(std::size_t reserve) {
    Close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer = std::make_unique<engine::sdl::Renderer>(sdl_, reserve);
    world.SetScreenSize(kW, kH);
  }
  void Close() {
    renderer.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = nullptr;
  }

  // Draws the world; false when the frame was not drawn, looking as the last one did.
  bool Draw() {
    const bool drawn = renderer->Draw(world);
    SDL_RenderFlush(sdl_);
    return drawn;
  }

  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v;
    std::memcpy(&v, row + x * 4, 4);
    return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
  }

  // A sprite that fills its whole picture with one colour.
  engine::SpriteId Fill(engine::Color c) {
    return world.sprites().Add("fill", [c](engine::PaintContext& pc) {
      cairo_set_source_rgba(pc.cr, c.r, c.g, c.b, c.a);
      cairo_paint(pc.cr);
    });
  }
  // An image node at the top level, in table units.
  engine::Node& ImageNode(engine::SpriteId sprite, engine::Vec2 at, engine::Vec2 size,
                          engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::Node& n = world.CreateNode("image");
    n.SetLocalPosition({at.x, at.y, 0});
    engine::Image image;
    image.sprite = sprite;
    image.size = size;
    image.pivot = pivot;
    n.visual = image;
    return n;
  }

  engine::World world;
  std::unique_ptr<engine::sdl::Renderer> renderer;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};
