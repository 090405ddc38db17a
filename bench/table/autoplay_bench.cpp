// The game playing whole deals by itself through the real controller, headless, as the
// deal-list maker plays them: games per second, the median game, and what that makes of
// the time to find 1,000 winnable deals on two cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "tools/deal_lists/auto_player.h"

namespace {

void BM_AutoPlayedGame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const bool draw3 = state.range(0) == 1;
  klondike::AutoPlayer player;
  std::vector<double> seconds;
  std::uint64_t seed = 1, won = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    won += player.Play(klondike::SeededDeal(seed++), draw3).won;
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
  const double games = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["median_game_ms"] = seconds[seconds.size() / 2] * 1000;
  state.counters["won_pct"] = 100.0 * won / games;
  // Two cores play two games at a time.
  state.counters["s_for_1000_won_on_2_cores"] =
      benchmark::Counter(2.0 * static_cast<double>(won) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoPlayedGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

BENCHMARK_MAIN();
