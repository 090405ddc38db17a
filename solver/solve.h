#pragma once

// Can this table still be won, knowing every hidden card, and how?
//
//   solver::Result r = solver::Solve(table, limits, &cancelled);
//   if (r.outcome == solver::Outcome::Winnable) play(r.line);
//
// The search touches nothing but its own copy of the table, so it may run on a worker
// thread; setting the cancel flag ends it within a millisecond or so. The same table and
// limits give the same result every time, apart from where a time limit cuts in.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/table.h"

namespace klondike::solver {

struct Limits {
  double seconds = 15;       // 0: no time limit
  std::uint64_t states = 0;  // positions to examine at most; 0: no limit
  std::size_t memoryBytes = std::size_t{256} << 20;
};

enum class Outcome {
  Won,          // every card is on the foundations already
  Winnable,     // `line` wins it
  NotWinnable,  // no line of moves wins it
  Unknown,      // the search stopped first: `stop` says why
};

enum class Stop { None, Time, States, Memory, Cancelled, BadTable };

struct Result {
  Outcome outcome = Outcome::Unknown;
  Stop stop = Stop::None;
  // The winning line in the game's own moves, draws and recycles included.
  std::vector<Move> line;
  std::uint64_t states = 0;   // positions examined
  std::size_t peakBytes = 0;  // the most memory the search held at once
};

Result Solve(const Table& table, const Limits& limits = {},
             const std::atomic<bool>* cancel = nullptr);

}  // namespace klondike::solver
