// What the player waits for: building the game scene and drawing its first frame, and the
// cost of drawing the dealt table each frame, through the real SDL renderer (software, on an
// offscreen surface in the X window's own format, so it measures our CPU work and not a GPU).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "engine/sdl/renderer.h"
#include "scenes/scenes.h"
#include "table/main_controller.h"
#include "table/stock.h"

namespace {

// The format of an X window's shared memory on a 24-bit display.
constexpr Uint32 kWindowFormat = SDL_PIXELFORMAT_RGB888;

struct Offscreen {
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  Offscreen(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kWindowFormat);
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
    engine::sdl::Renderer renderer(target.sdl, engine::sdl::Renderer::kDefaultReserveBytes,
                                   kWindowFormat);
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

// The game scene at 1920 x 1080 with its deal ended, drawn by the real renderer into a
// target of `w` x `h` pixels.
struct DealtTable {
  engine::headless::Harness harness;
  Offscreen target;
  engine::sdl::Renderer renderer;
  DealtTable(int w, int h)
      : target(w, h),
        renderer(target.sdl, engine::sdl::Renderer::kDefaultReserveBytes, kWindowFormat) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    std::filesystem::remove_all(Folder());
    harness.UsePrefs(Folder());
    harness.SetScreenSize(1920, 1080);
    klondike::RegisterScenes(harness.world());
    harness.world().LoadScene(1);
    harness.RunFor(8);  // the deal ends
    renderer.Draw(harness.world());
  }
};

// A frame of the dealt table at 1920 x 1080, once its pictures are cached, drawn whole as a
// frame in which something moved is. With a full-size target this includes the software
// renderer filling the pixels that show; with a 1 x 1 target (range 0) every copy is clipped
// away, which leaves our own work: stepping the world, walking the draw list, working out
// what shows and issuing the copies, as a GPU would see it. Range 2: the frame of a table at
// rest, which is neither drawn nor presented.
void BM_DealtTableFrame1080p(benchmark::State& state) {
  const bool fill = state.range(0) != 0, moving = state.range(0) != 2;
  DealtTable table(fill ? 1920 : 1, fill ? 1080 : 1);
  auto& [harness, target, renderer] = table;
  const std::size_t uploads = renderer.Uploads();
  std::size_t drawn = 0;
  for (auto _ : state) {
    harness.Step();
    if (moving) renderer.Invalidate();
    drawn += renderer.Draw(harness.world()) ? 1 : 0;
    SDL_RenderFlush(target.sdl);
  }
  const auto& frame = renderer.LastFrame();
  const double n = double(state.iterations());
  state.counters["uploads_per_frame"] = double(renderer.Uploads() - uploads) / n;
  state.counters["drawn_per_frame"] = double(drawn) / n;
  state.counters["copies"] = double(frame.copies);
  state.counters["copied_px"] = double(frame.copiedPixels);
  state.counters["blended_px"] = double(frame.blendedPixels);
}
BENCHMARK(BM_DealtTableFrame1080p)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Frames of play at 1920 x 1080: a card drawn from the stock every half second (and the
// waste turned over when the stock is empty), each frame drawn as the window would draw it:
// only where it changed. What it costs per frame, with the pixels copied and blended.
void BM_DrawingFromTheStockFrame1080p(benchmark::State& state) {
  DealtTable table(1920, 1080);
  auto& [harness, target, renderer] = table;
  engine::World& world = harness.world();
  const engine::Vec2 stock =
      world.TableToScreen(klondike::MainController::instance->stock.Get()->Position().xy());
  // A first pass through the stock paints every face.
  for (int frame = 0; frame < 25 * 30; ++frame) {
    if (frame % 30 == 0) world.input().PushPress(stock);
    if (frame % 30 == 1) world.input().PushRelease(stock);
    harness.Step();
    renderer.Draw(world);
  }
  std::size_t frames = 0, drawn = 0, copied = 0, blended = 0;
  for (auto _ : state) {
    if (frames % 30 == 0) world.input().PushPress(stock);
    if (frames % 30 == 1) world.input().PushRelease(stock);
    harness.Step();
    if (renderer.Draw(world)) {
      ++drawn;
      copied += renderer.LastFrame().copiedPixels;
      blended += renderer.LastFrame().blendedPixels;
    }
    SDL_RenderFlush(target.sdl);
    ++frames;
  }
  state.counters["drawn_per_frame"] = double(drawn) / double(frames);
  state.counters["copied_px"] = drawn ? double(copied) / double(drawn) : 0;
  state.counters["blended_px"] = drawn ? double(blended) / double(drawn) : 0;
}
BENCHMARK(BM_DrawingFromTheStockFrame1080p)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
