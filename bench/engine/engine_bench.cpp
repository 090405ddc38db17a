// Frame costs of the engine itself, headless: what a frame costs before any drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/headless/harness.h"

namespace {

using engine::Vec3;

// 60 nodes under a canvas, as on a dealt table: 52 cards, piles and a few labels.
void BuildTable(engine::World& world) {
  engine::Node& canvas = world.CreateCanvas("table");
  for (int i = 0; i < 60; ++i) {
    engine::Node& n = world.CreateNode("node" + std::to_string(i), &canvas);
    engine::Image image;
    image.sprite = 1 + i % 52;
    n.visual = image;
    n.hit = engine::HitArea{{80, 110}};
    n.SetLocalPosition({float(i % 7) * 90 - 300, float(i / 7) * -30 + 400, 0});
  }
}

// Keeps a card flying back and forth forever.
void Fly(engine::World& world, engine::Node& n, bool out) {
  const Vec3 target = out ? Vec3{2, -3, 0} : Vec3{-2, 3, 0};
  world.tweens().MoveTo(n, target, 15, [&world, &n, out] { Fly(world, n, !out); });
}

void BM_FrameIdle(benchmark::State& state) {
  engine::headless::Harness h;
  BuildTable(h.world());
  h.Step();
  for (auto _ : state) h.Step();
}
BENCHMARK(BM_FrameIdle);

void BM_FrameWith52Tweens(benchmark::State& state) {
  engine::headless::Harness h;
  BuildTable(h.world());
  const auto& cards = h.world().FindRoot("table")->children();
  for (int i = 0; i < 52; ++i) Fly(h.world(), *cards[i], i % 2 == 0);
  h.Step();
  for (auto _ : state) h.Step();
  state.counters["tweens"] = double(h.world().tweens().Active());
}
BENCHMARK(BM_FrameWith52Tweens);

void BM_DrawList(benchmark::State& state) {
  engine::headless::Harness h;
  BuildTable(h.world());
  std::vector<engine::DrawItem> items;
  for (auto _ : state) {
    h.world().DrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_DrawList);

// Clearing a dealt table: 52 cards, each waiting on a sequence and a delayed call, destroyed
// in one frame while 50 other waits go on. Marking a card stops its waits at once, so the
// cost of a destroy grows with the waits in the world.
void BM_DestroyTheCards(benchmark::State& state) {
  engine::headless::Harness h;
  engine::Node& table = h.world().CreateCanvas("table");
  auto& keeper = h.world().CreateNode("keeper").Add<engine::Behaviour>();
  for (int i = 0; i < 50; ++i) keeper.Invoke(1e6f, [] {});
  std::vector<engine::Node*> cards;
  for (auto _ : state) {
    state.PauseTiming();
    cards.clear();
    for (int i = 0; i < 52; ++i) {
      engine::Node& card = h.world().CreateNode("card", &table);
      auto& behaviour = card.Add<engine::Behaviour>();
      behaviour.Invoke(1e6f, [] {});
      behaviour.Invoke(1e6f, [] {});
      cards.push_back(&card);
    }
    h.Step();
    state.ResumeTiming();
    for (engine::Node* card : cards) h.world().Destroy(*card);
    h.Step();
  }
  state.counters["waits"] = double(h.world().scheduler().size());
}
BENCHMARK(BM_DestroyTheCards);

}  // namespace

BENCHMARK_MAIN();
