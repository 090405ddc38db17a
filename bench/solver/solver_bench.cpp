// The solver on seeded random deals, one search per iteration, every card known.
// solver_survey prints the spread over many deals; this measures the typical search.
#include <benchmark/benchmark.h>

#include "solver/solve.h"
#include "tests/solver/seeded_deal.h"

namespace {

using klondike::solver::Outcome;

// Deal seeds cycle through 1..range(1), so the time is an average over that many deals.
void BM_Solve(benchmark::State& state) {
  const bool draw3 = state.range(0) == 3;
  const auto deals = static_cast<std::uint32_t>(state.range(1));
  klondike::solver::Limits limits;
  limits.seconds = 2;  // an outlier would only measure the limit
  std::uint32_t seed = 0;
  std::int64_t winnable = 0, decided = 0, states = 0;
  for (auto _ : state) {
    const auto table =
        klondike::solver::Table::Dealt(klondike::testing::SeededDeal(seed % deals + 1), draw3);
    const auto result = klondike::solver::Solve(table, limits);
    benchmark::DoNotOptimize(result.line.data());
    winnable += result.outcome == Outcome::Winnable;
    decided += result.outcome != Outcome::Unknown;
    states += static_cast<std::int64_t>(result.states);
    ++seed;
  }
  state.counters["winnable"] =
      benchmark::Counter(static_cast<double>(winnable), benchmark::Counter::kAvgIterations);
  state.counters["decided"] =
      benchmark::Counter(static_cast<double>(decided), benchmark::Counter::kAvgIterations);
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(states), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Solve)->Args({1, 100})->Args({3, 100})->Unit(benchmark::kMillisecond)->Iterations(100);

// The cost of one position: deals no search decides quickly (seed 39 drawing one, seed 234
// drawing three), searched to a bound on positions.
void BM_PositionsPerSecond(benchmark::State& state) {
  const bool draw3 = state.range(0) == 3;
  klondike::solver::Limits limits;
  limits.seconds = 0;
  limits.states = 500000;
  const auto table =
      klondike::solver::Table::Dealt(klondike::testing::SeededDeal(draw3 ? 234 : 39), draw3);
  std::int64_t states = 0;
  for (auto _ : state)
    states += static_cast<std::int64_t>(klondike::solver::Solve(table, limits).states);
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PositionsPerSecond)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
