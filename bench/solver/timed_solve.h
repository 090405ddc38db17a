/*
 * Runs the solver once on a deal and returns its result with the elapsed time from a monotonic
 * clock; building the table is part of the measured span, and the seed is only carried along as a
 * label.
 */
#pragma once

// One timed search of a deal, for the solver's benchmarks.

#include <chrono>
#include <vector>

#include "solver/solve.h"

namespace klondike::bench {

struct TimedSolve {
  int seed = 0;
  double seconds = 0;
  solver::Result result;
};

inline TimedSolve Solve(const std::vector<int>& deal, bool draw3, const solver::Limits& limits,
                        int seed = 0) {
  const auto start = std::chrono::steady_clock::now();
  TimedSolve run;
  run.seed = seed;
  run.result = solver::Solve(solver::Table::Dealt(deal, draw3), limits);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

}  // namespace klondike::bench
