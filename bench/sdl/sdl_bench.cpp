// What a frame of the table costs the SDL software renderer once its pictures are cached,
// and what painting one card-sized picture with cairo costs when it is not.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/paint/paint.h"
#include "engine/sdl/renderer.h"

namespace {

using namespace engine;

// Something with the parts a card face has: a rounded outline, a fill and a glyph.
void CardLike(PaintContext& pc, const std::string& rank) {
  const double r = pc.width * 0.08;
  paint::RoundedRectPath(pc.cr, 1, 1, pc.width - 2, pc.height - 2, r);
  paint::SetColor(pc.cr, {0.98f, 0.97f, 0.94f, 1});
  cairo_fill_preserve(pc.cr);
  paint::SetColor(pc.cr, {0.2f, 0.2f, 0.2f, 1});
  cairo_set_line_width(pc.cr, 2);
  cairo_stroke(pc.cr);
  paint::DrawText(pc.cr, rank, pc.width * 0.5, pc.height * 0.5, pc.height * 0.3,
                  {0.75f, 0.1f, 0.1f, 1}, true);
}

void BM_SoftwareFrame60CachedNodes1080p(benchmark::State& state) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    World world;
    world.SetScreenSize(1920, 1080);  // a 12.8 x 7.2 table: 150 pixels a unit
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    SpriteId sprites[13];
    for (int i = 0; i < 13; ++i)
      sprites[i] = world.sprites().Add(
          ranks[i], [rank = std::string(ranks[i])](PaintContext& pc) { CardLike(pc, rank); });
    for (int i = 0; i < 60; ++i) {
      Node& n = world.CreateNode("card");
      // Ten columns of six, overlapping like tableau piles.
      n.SetLocalPosition({-5.5f + 1.2f * (i % 10), 2.5f - 0.8f * (i / 10), 0});
      n.visual = Image{.sprite = sprites[i % 13], .size = {1.07f, 1.47f}};  // 160 x 220 pixels
    }
    sdl::Renderer renderer(sdl);
    renderer.Draw(world);  // warm-up: every picture painted and uploaded here
    SDL_RenderFlush(sdl);
    const std::size_t uploads = renderer.Uploads();
    for (auto _ : state) {
      renderer.Draw(world);
      SDL_RenderFlush(sdl);
    }
    if (renderer.Uploads() != uploads) state.SkipWithError("a cached frame uploaded textures");
    state.counters["textures"] = static_cast<double>(renderer.CachedTextures());
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame60CachedNodes1080p)->Unit(benchmark::kMicrosecond);

void BM_PaintCardSprite160x220(benchmark::State& state) {
  const Painter painter = [](PaintContext& pc) { CardLike(pc, "Q"); };
  for (auto _ : state) {
    paint::Bitmap b = paint::Render(painter, 160, 220);
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
BENCHMARK(BM_PaintCardSprite160x220)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
