// The game table, headless: a whole deal, random legal moves with undo, and the cost of a
// frame while every card flies.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/headless/harness.h"
#include "engine/prefs/prefs.h"
#include "scenes/scenes.h"
#include "table/main_controller.h"
#include "tests/table/random_moves.h"

namespace {

using klondike::Card;
using klondike::CardStack;
using klondike::MainController;
using klondike::Stock;

// The game scene on a store in a fresh folder, its first deal lying.
class Table {
 public:
  Table()
      : folder_(std::filesystem::temp_directory_path() /
                ("klondike-bench-" + std::to_string(std::random_device{}()))) {
    // The order matters: the store is pointed at the fresh folder before the scene loads, and the
    // scene is loaded and stepped before WaitReady, which dereferences MainController::instance.
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    h.UsePrefs(folder_);
    klondike::RegisterScenes(h.world());
    h.world().LoadScene(1);
    h.Step();
    WaitReady();
  }
  ~Table() {
    // With an error_code, remove_all reports an ordinary file system failure instead of throwing,
    // which would end the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  MainController& game() { return *MainController::instance; }
  void WaitReady() {
    h.RunUntil([&] { return game().status == MainController::READY; });
    Settle();
  }
  // Rest takes both conditions, the controller's own and no tween still active; one more frame
  // then runs before the caller goes on.
  void Settle() {
    h.RunUntil([&] { return game().IsAtRest() && h.world().tweens().Active() == 0; });
    h.Step();
  }

  engine::headless::Harness h;

 private:
  std::filesystem::path folder_;
};

void BM_FullDeal(benchmark::State& state) {
  // The first deal happens in the constructor, outside the timed loop, so each iteration measures
  // a redeal on a scene that is already loaded.
  Table table;
  for (auto _ : state) {
    table.game().ResetNewDeal(false, false);
    table.WaitReady();
  }
  state.SetLabel("ResetNewDeal to a resting table, 1/60 s frames");
}
BENCHMARK(BM_FullDeal)->Unit(benchmark::kMillisecond);

void BM_RandomMovesWithUndo(benchmark::State& state) {
  Table table;
  // A fixed seed gives the same stream of random numbers on each call; it is not restarted between
  // iterations, so later ones continue the stream.
  std::mt19937 random(7);
  std::int64_t moves = 0, undos = 0;
  for (auto _ : state) {
    // Dealing is kept off the clock; only the moves, the undos and the frames that settle them are
    // timed.
    state.PauseTiming();
    table.game().ResetNewDeal(false, false);
    table.WaitReady();
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      klondike::testing::RandomLegalMove(table.game(), random);
      table.Settle();
      ++moves;
      // The draw comes from the same generator as the moves, so changing this test also changes
      // which moves follow.
      if (random() % 3 == 0) {
        table.game().Undo();
        table.Settle();
        ++undos;
      }
    }
  }
  // kAvgIterations divides the total by the iterations, so 3 iterations with 3000 moves show as
  // 1000.
  state.counters["moves"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
  state.counters["undos"] = benchmark::Counter(double(undos), benchmark::Counter::kAvgIterations);
  state.SetLabel("1000 random legal moves, a third of them taken back, each played out");
}
BENCHMARK(BM_RandomMovesWithUndo)->Unit(benchmark::kMillisecond);

void BM_FrameWithAllCardsFlying(benchmark::State& state) {
  Table table;
  auto launch = [&] {
    int k = 0;
    for (auto& c : table.game().cards) {
      engine::Node& n = c->node();
      const engine::Vec3 p = n.WorldPosition();
      // Each card heads for its mirror point through the origin, shifted by 0.01 per card so that
      // the targets spread out: the eleventh card (k = 10) at x = 2 flies to -1.9.
      const engine::Vec3 target{-p.x + 0.01f * k++, -p.y, 0};
      table.h.world().tweens().MoveTo(n, target, 0.5f);
    }
  };
  launch();
  for (auto _ : state) {
    // As soon as one flight has ended, all cards are sent off again, which keeps the load near 52
    // tweens; a flight of 0.5 s lasts about 30 frames, and the relaunch counts in the timing.
    if (table.h.world().tweens().Active() < 52) launch();
    table.h.Step();
  }
  state.SetLabel("one 1/60 s frame, 52 cards in flight");
}
BENCHMARK(BM_FrameWithAllCardsFlying)->Unit(benchmark::kMicrosecond);

void BM_SaveTheTable(benchmark::State& state) {
  Table table;
  for (auto _ : state) table.game().SaveCurrentGameProgress();
  state.SetLabel("the dealt table checked, written as text and stored (not saved to disk)");
}
BENCHMARK(BM_SaveTheTable)->Unit(benchmark::kMicrosecond);

void BM_ReadTheSavedGame(benchmark::State& state) {
  Table table;
  table.game().SaveCurrentGameProgress();
  // The text is fetched once before the loop, so only FromJson is timed; DoNotOptimize keeps the
  // compiler from dropping the unused result.
  const std::string text = table.h.world().prefs().GetString(klondike::SavedGameProgress::SAVE_KEY);
  for (auto _ : state) benchmark::DoNotOptimize(klondike::SavedGameProgress::FromJson(text));
  state.SetLabel("a stored table read back and checked, " + std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ReadTheSavedGame)->Unit(benchmark::kMicrosecond);

void BM_ResumeTheSavedGame(benchmark::State& state) {
  Table table;
  // The save has to come before the loop, since it is what the reloaded scene resumes from.
  table.game().SaveCurrentGameProgress();
  for (auto _ : state) {
    table.h.world().LoadScene(1);
    table.h.Frames(2);
  }
  state.SetLabel("the game scene started again and the saved table laid out");
}
BENCHMARK(BM_ResumeTheSavedGame)->Unit(benchmark::kMillisecond);

void BM_RestingFrame(benchmark::State& state) {
  Table table;
  for (auto _ : state) table.h.Step();
  state.SetLabel("one 1/60 s frame, a dealt table at rest");
}
BENCHMARK(BM_RestingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
