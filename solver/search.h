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
// before is either on the current line or was searched to the end without a win, or it
// is covered by one that is (the same with the waste off the round of waste sizes).
class Search {
 public:
  Search(const Table& soundTable, Scope scope, const Limits& limits,
         const std::atomic<bool>* cancel);
  Result Run();

 private:
  // Where a node's search may go next: one step, or a step that leaves a use owing together
  // with each step that makes the use (the position between them is no node of its own).
  struct Branch {
    Step first;
    Step second;
    bool paired = false;
    Use owed;               // what the position it leads to owes
    std::uint64_t key = 0;  // that position's key in the visited set
  };
  // A position on the current line and what the search makes of it: the branches worth
  // trying, best first.
  struct Frame {
    Position position;
    Origin arrival;  // the card the step to here moved, and where from
    Use owed;
    std::vector<Branch> branches;
    std::size_t next = 0;
  };

  // Lists the frame's branches and makes them; true when one of them wins.
  bool Expand(Frame& frame);
  // Adds a branch that leads to `child`; true when the child is won.
  bool AddBranch(Frame& frame, const Branch& branch, const Position& child);
  // The position a step leads to, safe foundation moves made, and the use it owes.
  static Position Child(const Position& parent, const Step& step, Use& owed);
  // The position a branch leads to, and the card its last step moved.
  static Position Child(const Position& parent, const Branch& branch, Origin& arrival);
  Stop CheckLimits();
  // The positions searched: the visited set also holds positions only marked as covered.
  std::uint64_t Examined() const { return visited_.Count() - marked_; }
  std::vector<Move> Line(std::size_t lastFrame, std::size_t winningChild) const;

  Table table_;
  Scope scope_;
  Limits limits_;
  const std::atomic<bool>* cancel_;
  std::chrono::steady_clock::time_point start_;
  VisitedSet visited_;
  std::vector<Frame> frames_;
  std::vector<Step> steps_, uses_;  // room to list steps in
  std::uint64_t marked_ = 0;
  std::size_t frameBytes_ = 0;
  std::size_t peakBytes_ = 0;  // the visited set and the frames at their most together
};

}  // namespace klondike::solver
