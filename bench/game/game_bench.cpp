// What the player waits for: building the game scene and drawing its first frame, and the
// cost of drawing the dealt table each frame, through the real SDL renderer (software, on an
// offscreen surface, so it measures our CPU work and not a GPU).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "engine/sdl/renderer.h"
#include "scenes/scenes.h"

namespace {

struct Offscreen {
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  Offscreen(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~Offscreen() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / "klondike-game-bench";
}

// Start-up to the first frame of the table: the services and the scene are built (sounds
// synthesized once per process, as in the program), the first frame is stepped and drawn
// with every picture painted at its size.
void BM_StartToFirstFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) {
    std::filesystem::remove_all(Folder());
    engine::headless::Harness harness;
    harness.UsePrefs(Folder());
    harness.SetScreenSize(w, h);
    Offscreen target(w, h);
    engine::sdl::Renderer renderer(target.sdl);
    klondike::RegisterScenes(harness.world());
    harness.world().LoadScene(1);
    harness.Step();
    renderer.Draw(harness.world());
    benchmark::DoNotOptimize(target.surface->pixels);
  }
}
BENCHMARK(BM_StartToFirstFrame)
    ->Args({540, 960})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// A frame of the dealt table at 1920 x 1080, once its pictures are cached. With a full-size
// target this includes the software renderer filling every pixel; with a 1 x 1 target
// (range 0) every copy is clipped away, which leaves our own work: stepping the world,
// walking the draw list, looking up textures and issuing the copies, as a GPU would see it.
void BM_DealtTableFrame1080p(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  std::filesystem::remove_all(Folder());
  engine::headless::Harness harness;
  harness.UsePrefs(Folder());
  harness.SetScreenSize(1920, 1080);
  const bool fill = state.range(0) != 0;
  Offscreen target(fill ? 1920 : 1, fill ? 1080 : 1);
  engine::sdl::Renderer renderer(target.sdl);
  klondike::RegisterScenes(harness.world());
  harness.world().LoadScene(1);
  harness.RunFor(8);  // the deal ends
  renderer.Draw(harness.world());
  const std::size_t uploads = renderer.Uploads();
  for (auto _ : state) {
    harness.Step();
    renderer.Draw(harness.world());
  }
  state.counters["uploads_per_frame"] =
      double(renderer.Uploads() - uploads) / double(state.iterations());
}
BENCHMARK(BM_DealtTableFrame1080p)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
