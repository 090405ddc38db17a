#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include "solver/position.h"
#include "solver/solve.h"
#include "solver/steps.h"
#include "solver/visited_set.h"

namespace klondike::solver {

// Searches of one table on several threads at once share their visited positions and a
// flag that ends them all.
struct Team {
  Team(std::size_t tableBytes, std::size_t frameBudget)
      : visited(tableBytes), frameBudget(frameBudget) {}
  SharedVisitedSet visited;
  std::atomic<bool> stop{false};
  // What the threads' lines hold together, at most so far, and may.
  std::atomic<std::size_t> frameBytes{0};
  std::atomic<std::size_t> framePeak{0};
  const std::size_t frameBudget;
};

// A depth-first search over positions, each reached one at most once: a position seen
// before is either on the current line or was searched to the end without a win, or it
// is covered by one that is (the same with the waste off the round of waste sizes).
//
// On a team, a position another thread is searching counts as seen too: that thread finds
// whatever it leads to. The team's searches are over when one of them wins, and the table
// is lost only when every one of them has come back to the start. Near the start a thread
// joins in on positions the others are at, and each but the first tries its steps in a
// shuffled order, so that the threads spread out rather than wait on each other.
class Search {
 public:
  // On a team, the memory the limits give is the team's, for its table and lines.
  Search(const Table& soundTable, Scope scope, const Limits& limits,
         const std::atomic<bool>* cancel, Team* team = nullptr, int worker = 0);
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
    std::uint64_t key = 0;  // its key in the visited set
    std::vector<Branch> branches;
    std::size_t next = 0;
  };
  // What the search does with a position it reaches: one it has not seen, one it joins
  // another thread on, one it leaves.
  enum class Visit { New, Join, Skip, Full };
  // Looks the position's key up in the visited set; `depth` is the parent's.
  Visit Look(std::uint64_t key, std::size_t depth) const;
  // Adds it, unless it is there already.
  Visit Enter(std::uint64_t key, std::size_t depth);
  // What the team's visited set said of a position comes to.
  Visit OnTeam(SharedVisitedSet::Added added, std::uint64_t key, std::size_t depth) const;
  bool Joins(std::uint64_t key, std::size_t depth) const;
  // Does the line, with `moving` bytes more while its frames move, fit the memory?
  bool FramesFit(std::size_t moving);
  // Marks a position as needing no search of its own; false when the visited set is full.
  bool Cover(std::uint64_t key);
  void Prefetch(std::uint64_t key) const;
  // A team's threads but the first try the steps of each position in a shuffled order.
  void Shuffle(std::vector<Branch>& branches);

  // Lists the branches of the frame, whose position the lost-position check passed, and
  // makes them; true when one of them wins.
  bool Expand(Frame& frame);
  // Adds a branch that leads to `child`; true when the child is won.
  bool AddBranch(Frame& frame, const Branch& branch, const Position& child);
  // The position a step leads to, safe foundation moves made, and the use it owes.
  static Position Child(const Position& parent, const Step& step, Use& owed);
  // The position a branch leads to, and the card its last step moved.
  static Position Child(const Position& parent, const Branch& branch, Origin& arrival);
  // Why the search must stop, if it must; the clock is read only when asked.
  Stop CheckLimits(bool clock);
  std::vector<Move> Line(std::size_t lastFrame, std::size_t winningChild) const;

  Table table_;
  Scope scope_;
  Limits limits_;
  const std::atomic<bool>* cancel_;
  std::chrono::steady_clock::time_point start_;
  VisitedSet visited_;  // a search's own, when it is on no team
  Team* team_;
  int worker_;
  std::uint32_t shuffle_;
  std::vector<Frame> frames_;
  std::vector<Step> steps_, uses_;  // room to list steps in
  std::uint64_t examined_ = 0;      // the positions this search entered first
  std::uint64_t looked_ = 0;        // the branches it looked at
  std::size_t frameBytes_ = 0;
  std::size_t toldFrameBytes_ = 0;  // of them, what the team knows of
  std::size_t peakBytes_ = 0;  // the visited set and the frames at their most together
};

}  // namespace klondike::solver
