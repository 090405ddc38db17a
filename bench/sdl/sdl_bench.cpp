// What a frame of the table costs the SDL software renderer once its pictures are cached,
// what painting one card-sized picture with cairo costs when it is not, and what mixing the
// sound costs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/paint/paint.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_audio.h"

namespace {

using namespace engine;
using engine::sdl::SdlAudio;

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

// Sixty card-like pictures at 1920 x 1080 (ten overlapping columns of six) in the X window's
// format, once their pictures are cached. Range 0: the whole frame drawn, as after a resize;
// range 1: one card moving, as in a flight, where only what changed is drawn again.
void BM_SoftwareFrame60CachedNodes1080p(benchmark::State& state) {
  constexpr Uint32 kWindowFormat = SDL_PIXELFORMAT_RGB888;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, kWindowFormat);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    World world;
    world.SetScreenSize(1920, 1080);  // a 12.8 x 7.2 table: 150 pixels a unit
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    SpriteId sprites[13];
    for (int i = 0; i < 13; ++i)
      sprites[i] = world.sprites().Add(
          ranks[i], [rank = std::string(ranks[i])](PaintContext& pc) { CardLike(pc, rank); });
    Node* last = nullptr;
    for (int i = 0; i < 60; ++i) {
      Node& n = world.CreateNode("card");
      // Ten columns of six, overlapping like tableau piles.
      n.SetLocalPosition({-5.5f + 1.2f * (i % 10), 2.5f - 0.8f * (i / 10), 0});
      n.visual = Image{.sprite = sprites[i % 13], .size = {1.07f, 1.47f}};  // 160 x 220 pixels
      last = &n;
    }
    const bool moving = state.range(0) == 1;
    sdl::Renderer renderer(sdl, sdl::Renderer::kDefaultReserveBytes, kWindowFormat);
    renderer.Draw(world);  // warm-up: every picture painted and uploaded here
    SDL_RenderFlush(sdl);
    const std::size_t uploads = renderer.Uploads();
    int step = 0;
    for (auto _ : state) {
      if (moving)
        last->SetLocalPosition({-2 + 0.02f * (step++ % 200), -1, 0});
      else
        renderer.Invalidate();
      renderer.Draw(world);
      SDL_RenderFlush(sdl);
    }
    if (renderer.Uploads() != uploads) state.SkipWithError("a cached frame uploaded textures");
    state.counters["textures"] = static_cast<double>(renderer.CachedTextures());
    state.counters["copied_px"] = static_cast<double>(renderer.LastFrame().copiedPixels);
    state.counters["blended_px"] = static_cast<double>(renderer.LastFrame().blendedPixels);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame60CachedNodes1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A second of sound as the device takes it: the music and four effects at once, mixed on
// the audio thread straight from the clips.
void BM_MixOneSecond(benchmark::State& state) {
  AudioBank bank;
  std::vector<float> tone(SdlAudio::kRate * 2);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.01f * i);
  const ClipId music = bank.Add(AudioClip::Of("music", SdlAudio::kRate, tone));
  const ClipId effect = bank.Add(AudioClip::Of("effect", SdlAudio::kRate / 2, tone));
  SdlAudio audio(bank);
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    audio.Play(1, music, true, 0.8f);
    for (int i = 0; i < 4; ++i) audio.PlayOneShot(2, effect, 0.5f);
    for (int block = 0; block < SdlAudio::kRate / 1024; ++block) audio.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMicrosecond);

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
