#pragma once

// Can this table still be won, knowing every hidden card, and how?
//
//   solver::Result r = solver::Solve(table, limits, &cancelled);
//   if (r.outcome == solver::Outcome::Winnable) play(r.line);
//
// The search touches nothing but its own copy of the table, so it may run on a worker
// thread; setting the cancel flag ends it within a millisecond or so. The same table and
// limits give the same result every time, apart from where a time limit cuts in, and from
// the line and the count of positions of a search on several threads.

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
  // A search still undecided after `aloneSeconds` goes on with this many threads, all
  // within the same memory. Only under a time limit alone: a limit on positions keeps the
  // search on one thread, so that its result is the same every time. Most deals are decided
  // within a quarter of a second, and a search on several threads takes a table of all the
  // memory at once.
  int threads = 1;
  double aloneSeconds = 0.25;
};

// How many threads a search in the game may take: half the machine's (rounded up), at most
// eight.
int GameThreads();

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
