#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include "solver/position.h"
#include "solver/solve.h"
#include "solver/steps.h"
#include "solver/visited_set.h"

namespace klondike::solver {

// A depth-first search over positions, each reached one at most once: a position seen
// before is either on the current line or was searched to the end without a win.
class Search {
 public:
  Search(const Table& soundTable, const Limits& limits, const std::atomic<bool>* cancel);
  Result Run();

 private:
  struct Frame {
    Position position;
    std::vector<Step> forced;  // the safe foundation moves made on arriving here
    std::vector<Step> steps;   // what to try next, best first
    std::size_t next = 0;
  };

  // Makes the safe moves; true when that wins.
  static bool Settle(Frame& frame);
  Stop CheckLimits();
  std::vector<Move> Line(std::size_t lastFrame) const;
  std::size_t FrameBytes() const;

  Table table_;
  Limits limits_;
  const std::atomic<bool>* cancel_;
  std::chrono::steady_clock::time_point start_;
  VisitedSet visited_;
  std::vector<Frame> frames_;
};

}  // namespace klondike::solver
