#include <benchmark/benchmark.h>

#include "art/art.h"
#include "art/sounds.h"
#include "engine/core/world.h"
#include "engine/paint/paint.h"

namespace {

// Painting every face of one theme at one card size: what the renderer does the first time a
// deal is shown at a new size (each face is painted once and then cached as a texture).
void PaintAllFaces(benchmark::State& state) {
  engine::World world;
  const art::Sprites& sprites = art::RegisterSprites(world);
  const int theme = static_cast<int>(state.range(0));
  const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  for (auto _ : state)
    for (int card = 0; card < 52; ++card) {
      const auto* sprite = world.sprites().Get(sprites.cardImages[theme * 52 + card]);
      benchmark::DoNotOptimize(engine::paint::Render(sprite->paint, w, h));
    }
  state.SetLabel("52 faces");
}
// Phone size (about 72 x 99 px) and 1080p (about 150 x 206 px), for each theme.
BENCHMARK(PaintAllFaces)
    ->ArgNames({"theme", "w", "h"})
    ->Args({0, 72, 99})
    ->Args({0, 150, 206})
    ->Args({1, 72, 99})
    ->Args({1, 150, 206})
    ->Args({2, 72, 99})
    ->Args({2, 150, 206})
    ->Unit(benchmark::kMillisecond);

void PaintBacks(benchmark::State& state) {
  engine::World world;
  const art::Sprites& sprites = art::RegisterSprites(world);
  for (auto _ : state)
    for (auto id : sprites.backImages)
      benchmark::DoNotOptimize(engine::paint::Render(world.sprites().Get(id)->paint, 150, 206));
}
BENCHMARK(PaintBacks)->Unit(benchmark::kMillisecond);

void PaintBackground(benchmark::State& state) {
  engine::World world;
  const art::Sprites& sprites = art::RegisterSprites(world);
  const auto& paint = world.sprites().Get(sprites.backgrounds[state.range(0)])->paint;
  for (auto _ : state) benchmark::DoNotOptimize(engine::paint::Render(paint, 1920, 1080));
}
BENCHMARK(PaintBackground)->ArgName("background")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A how-to-play page the first time it is shown: a table with up to a dozen cards on it, at
// the size a 1080 x 1920 phone shows it (840 x 420 px) and on a 720 px high window.
void PaintGuidePage(benchmark::State& state) {
  engine::World world;
  const art::Sprites& sprites = art::RegisterSprites(world);
  const auto& paint = world.sprites().Get(sprites.guidePictures[state.range(0)])->paint;
  const int w = static_cast<int>(state.range(1)), h = w / 2;
  for (auto _ : state) benchmark::DoNotOptimize(engine::paint::Render(paint, w, h));
}
BENCHMARK(PaintGuidePage)
    ->ArgNames({"page", "w"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {560, 840}})
    ->Unit(benchmark::kMillisecond);

// The theme dialog's eleven pictures the first time it opens on a phone (1.5 px a unit).
void PaintThemeChoices(benchmark::State& state) {
  engine::World world;
  const art::Sprites& sprites = art::RegisterSprites(world);
  auto render = [&](engine::SpriteId id, int w, int h) {
    benchmark::DoNotOptimize(engine::paint::Render(world.sprites().Get(id)->paint, w, h));
  };
  for (auto _ : state) {
    for (int t = 0; t < art::kFaceThemes; ++t) render(sprites.cardImages[t * 52 + 32], 102, 141);
    for (auto id : sprites.backImages) render(id, 102, 141);
    for (auto id : sprites.tableSwatches) render(id, 150, 96);
  }
}
BENCHMARK(PaintThemeChoices)->Unit(benchmark::kMillisecond);

// Start-up cost of the picture table: it only stores painters.
void RegisterSpritesInANewWorld(benchmark::State& state) {
  for (auto _ : state) {
    engine::World world;
    benchmark::DoNotOptimize(&art::RegisterSprites(world));
  }
}
BENCHMARK(RegisterSpritesInANewWorld)->Unit(benchmark::kMicrosecond);

void SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::SynthesizeMusic());
}
BENCHMARK(SynthesizeMusic)->Unit(benchmark::kMillisecond);

void SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < art::kEffects; ++i)
      benchmark::DoNotOptimize(art::SynthesizeEffect(static_cast<art::Effect>(i)));
}
BENCHMARK(SynthesizeEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
