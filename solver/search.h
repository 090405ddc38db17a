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
  Search(const Table& soundTable, Scope scope, const Limits& limits,
         const std::atomic<bool>* cancel);
  Result Run();

 private:
  // A position on the current line and what the search makes of it: the steps worth
  // trying, best first, the keys of the nodes they lead to and the uses those owe.
  struct Frame {
    Position position;
    Origin arrival;  // the card the step to here moved, and where from
    Use owed;
    std::vector<Step> steps;
    std::vector<std::uint64_t> keys;
    std::vector<Use> uses;
    std::size_t next = 0;
  };

  // Lists the frame's steps and makes them; true when one of them wins.
  bool Expand(Frame& frame);
  // The position a step leads to, safe foundation moves made, and the use it owes.
  static Position Child(const Position& parent, const Step& step, Use& owed);
  Stop CheckLimits();
  std::vector<Move> Line(std::size_t lastFrame, std::size_t winningChild) const;

  Table table_;
  Scope scope_;
  Limits limits_;
  const std::atomic<bool>* cancel_;
  std::chrono::steady_clock::time_point start_;
  VisitedSet visited_;
  std::vector<Frame> frames_;
  std::size_t frameBytes_ = 0;
  std::size_t peakBytes_ = 0;  // the visited set and the frames at their most together
};

}  // namespace klondike::solver
