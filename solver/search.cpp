#include "solver/search.h"

#include <algorithm>

#include "solver/line.h"
#include "solver/prospect.h"

namespace klondike::solver {
namespace {

// What the search keeps besides its visited positions, at first: the line's frames, under
// a kilobyte each.
constexpr std::size_t kFrameReserve = std::size_t{4} << 20;
// A cancel flag is read at every new position, the clock every this many steps the search
// looks at (whether or not they lead anywhere new).
constexpr std::uint64_t kClockEvery = 256;
// On a team, how deep a thread joins in on positions that others are searching, and how
// deep its steps are tried in a shuffled order (further down, best first, which keeps its
// line as short as one thread's).
constexpr std::size_t kJoinDepth = 8;
constexpr std::size_t kShuffleDepth = 16;

// Makes the safe foundation moves.
void Settle(Position& position) {
  for (Step step; FindSafeStep(position, step);) Apply(position, step);
}

// A position that owes a use is another node of the search than the same position with
// every step open.
std::uint64_t Key(const Position& position, const Use& owed) {
  const std::uint64_t key = position.Fingerprint();
  if (owed.card < 0) return key;
  const std::uint64_t owing =
      key ^ (static_cast<std::uint64_t>(owed.card * 4 + owed.orHome * 2 + owed.orBelow) + 1) *
                0x9e3779b97f4a7c15ull;
  return owing ? owing : 1;
}

}  // namespace

Search::Search(const Table& table, Scope scope, const Limits& limits,
               const std::atomic<bool>* cancel, Team* team, int worker)
    : table_(table),
      scope_(scope),
      limits_(limits),
      cancel_(cancel),
      start_(std::chrono::steady_clock::now()),
      visited_(!team && limits.memoryBytes > kFrameReserve ? limits.memoryBytes - kFrameReserve
                                                           : 0),
      team_(team),
      worker_(worker),
      shuffle_(0x9e3779b9u * static_cast<std::uint32_t>(worker + 1)) {}

Search::Visit Search::Look(std::uint64_t key, std::size_t depth) const {
  if (!team_) return visited_.Contains(key) ? Visit::Skip : Visit::New;
  return OnTeam(team_->visited.Find(key), key, depth);
}

Search::Visit Search::Enter(std::uint64_t key, std::size_t depth) {
  if (!team_) {
    switch (visited_.Add(key)) {
      case VisitedSet::Added::New:
        return Visit::New;
      case VisitedSet::Added::Known:
        return Visit::Skip;
      case VisitedSet::Added::Full:
        return Visit::Full;
    }
  }
  return OnTeam(team_->visited.Add(key), key, depth);
}

Search::Visit Search::OnTeam(SharedVisitedSet::Added added, std::uint64_t key,
                             std::size_t depth) const {
  switch (added) {
    case SharedVisitedSet::Added::New:
      return Visit::New;
    case SharedVisitedSet::Added::Searching:
      return Joins(key, depth) ? Visit::Join : Visit::Skip;
    case SharedVisitedSet::Added::Searched:
      return Visit::Skip;
    case SharedVisitedSet::Added::Full:
      return Visit::Full;
  }
  return Visit::Skip;
}

// A position another thread is at, or this one, further up its line.
bool Search::Joins(std::uint64_t key, std::size_t depth) const {
  if (depth >= kJoinDepth) return false;
  for (std::size_t d = 0; d <= depth; ++d)
    if (frames_[d].key == key) return false;
  return true;
}

bool Search::FramesFit(std::size_t moving) {
  if (!team_) return frameBytes_ + moving + visited_.Bytes() <= limits_.memoryBytes;
  if (frameBytes_ != toldFrameBytes_) {
    const std::size_t total =
        team_->frameBytes.fetch_add(frameBytes_ - toldFrameBytes_, std::memory_order_relaxed) +
        frameBytes_ - toldFrameBytes_;
    toldFrameBytes_ = frameBytes_;
    for (std::size_t peak = team_->framePeak.load(std::memory_order_relaxed);
         total > peak && !team_->framePeak.compare_exchange_weak(peak, total);) {
    }
  }
  return team_->frameBytes.load(std::memory_order_relaxed) + moving <= team_->frameBudget;
}

bool Search::Cover(std::uint64_t key) {
  if (team_) return team_->visited.Add(key, true) != SharedVisitedSet::Added::Full;
  return visited_.Add(key) != VisitedSet::Added::Full;
}

void Search::Prefetch(std::uint64_t key) const {
  if (team_)
    team_->visited.Prefetch(key);
  else
    visited_.Prefetch(key);
}

void Search::Shuffle(std::vector<Branch>& branches) {
  // About one branch in four swaps with an earlier one: the order stays mostly best first.
  for (std::size_t k = branches.size(); k-- > 1;) {
    shuffle_ = shuffle_ * 1103515245u + 12345u;
    if ((shuffle_ >> 16) % 4 == 0) std::swap(branches[k], branches[(shuffle_ >> 8) % (k + 1)]);
  }
}

Position Search::Child(const Position& parent, const Step& step, Use& owed) {
  Position child = parent;
  Apply(child, step);
  const int home = child.OnFoundations();
  Settle(child);
  // A safe move made since can only have been the card's own.
  owed = child.OnFoundations() == home ? UseOwed(parent, step) : Use{};
  return child;
}

Position Search::Child(const Position& parent, const Branch& branch, Origin& arrival) {
  Use owed;
  arrival = OriginOf(parent, branch.first);
  Position child = Child(parent, branch.first, owed);
  if (!branch.paired) return child;
  arrival = OriginOf(child, branch.second);
  return Child(child, branch.second, owed);
}

bool Search::AddBranch(Frame& frame, const Branch& branch, const Position& child) {
  frame.branches.push_back(branch);
  if (child.Won()) {
    frame.next = frame.branches.size();
    return true;
  }
  frame.branches.back().key = Key(child, branch.owed);
  // Every child's place in the visited set is fetched before the first is looked up, so
  // that the memory's delays overlap.
  Prefetch(frame.branches.back().key);
  return false;
}

bool Search::Expand(Frame& frame) {
  const std::size_t before = frame.branches.capacity();
  frame.branches.clear();
  frame.next = 0;
  bool won = false;
  ListSteps(frame.position, frame.arrival, frame.owed, scope_, steps_);
  for (const Step& step : steps_) {
    Branch branch{.first = step};
    const Position child = Child(frame.position, step, branch.owed);
    if (branch.owed.card < 0) {
      if ((won = AddBranch(frame, branch, child))) break;
      continue;
    }
    // A step that leaves a use owing is worth no more than the steps that make the use.
    ListSteps(child, OriginOf(frame.position, step), branch.owed, scope_, uses_);
    for (const Step& use : uses_) {
      Branch pair{.first = step, .second = use, .paired = true};
      if ((won = AddBranch(frame, pair, Child(child, use, pair.owed)))) break;
    }
    if (won) break;
  }
  frameBytes_ += (frame.branches.capacity() - before) * sizeof(Branch);
  if (!won && worker_ > 0 && static_cast<std::size_t>(&frame - frames_.data()) < kShuffleDepth)
    Shuffle(frame.branches);
  return won;
}

Stop Search::CheckLimits(bool clock) {
  if (cancel_ && cancel_->load(std::memory_order_relaxed)) return Stop::Cancelled;
  if (team_ && team_->stop.load(std::memory_order_relaxed)) return Stop::Cancelled;
  if (limits_.states && examined_ >= limits_.states) return Stop::States;
  if (clock && limits_.seconds > 0 &&
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >
          limits_.seconds)
    return Stop::Time;
  return Stop::None;
}

Result Search::Run() {
  Result result;
  auto finish = [&](Outcome outcome, Stop stop) {
    result.outcome = outcome;
    result.stop = stop;
    result.states = examined_;
    result.peakBytes = std::max(peakBytes_, visited_.Bytes() + frameBytes_);
    return result;
  };

  frames_.reserve(64);
  frameBytes_ = frames_.capacity() * sizeof(Frame);
  frames_.emplace_back();
  frames_[0].position = Position(table_);
  Settle(frames_[0].position);
  if (frames_[0].position.Won()) {
    result.line = Line(0, 0);
    return finish(Outcome::Winnable, Stop::None);
  }
  frames_[0].key = Key(frames_[0].position, {});
  switch (Enter(frames_[0].key, 0)) {
    case Visit::Full:
      return finish(Outcome::Unknown, Stop::Memory);
    case Visit::New:
      ++examined_;
      break;
    default:  // a team's other threads start from it too
      break;
  }

  std::size_t depth = 0;
  if (MayBeWon(frames_[0].position) && Expand(frames_[0])) {
    result.line = Line(0, frames_[0].next);
    return finish(Outcome::Winnable, Stop::None);
  }
  for (;;) {
    Frame& frame = frames_[depth];
    if (frame.next == frame.branches.size()) {
      if (team_) team_->visited.MarkSearched(frame.key);
      if (depth == 0) return finish(Outcome::NotWinnable, Stop::None);
      --depth;
      continue;
    }
    const std::size_t i = frame.next++;
    if (++looked_ % kClockEvery == 0)
      if (const Stop stop = CheckLimits(true); stop != Stop::None)
        return finish(Outcome::Unknown, stop);
    // The frames of a deep line take from what the visited set may grow to.
    if (!FramesFit(0)) return finish(Outcome::Unknown, Stop::Memory);
    if (!team_) visited_.SetBudget(limits_.memoryBytes - std::max(frameBytes_, kFrameReserve));
    const std::uint64_t key = frame.branches[i].key;
    Visit visit = Look(key, depth);
    if (visit == Visit::Skip) continue;
    if (frames_.size() == depth + 1) {
      if (frames_.size() == frames_.capacity()) {
        // The frames double, the old ones held until they have moved.
        const std::size_t moving = frames_.capacity() * sizeof(Frame);
        frameBytes_ += moving;
        if (!FramesFit(moving)) return finish(Outcome::Unknown, Stop::Memory);
        peakBytes_ = std::max(peakBytes_, frameBytes_ + moving + visited_.Bytes());
      }
      frames_.emplace_back();
    }
    Frame& child = frames_[depth + 1];
    const Frame& parent = frames_[depth];
    child.position = Child(parent.position, parent.branches[i], child.arrival);
    if (visit == Visit::New) {
      // A position that cannot be won is not worth its room in the visited set: meeting it
      // again costs no more than telling so again.
      if (!MayBeWon(child.position)) continue;
      const std::size_t tableBytes = visited_.Bytes();
      visit = Enter(key, depth);
      // The visited set grows with the old table still beside the new one.
      if (visited_.Bytes() != tableBytes)
        peakBytes_ = std::max(peakBytes_, tableBytes + visited_.Bytes() + frameBytes_);
      if (visit == Visit::Full) return finish(Outcome::Unknown, Stop::Memory);
      if (visit == Visit::Skip) continue;
      if (visit == Visit::New) ++examined_;
    }
    if (const Stop stop = CheckLimits(false); stop != Stop::None)
      return finish(Outcome::Unknown, stop);
    child.owed = parent.branches[i].owed;
    child.key = key;
    // Searching a position with its waste off the round searches all the same position
    // with its waste on the round could do.
    if (child.owed.card < 0 && !child.position.OnRound() &&
        !Cover(child.position.RoundFingerprint()))
      return finish(Outcome::Unknown, Stop::Memory);
    ++depth;
    if (Expand(child)) {
      result.line = Line(depth, child.next);
      return finish(Outcome::Winnable, Stop::None);
    }
  }
}

// The steps of the line are the ones each frame's `next` has just passed, down to the
// winning child of the last frame (none when the last frame's own position is won).
std::vector<Move> Search::Line(std::size_t lastFrame, std::size_t winningChild) const {
  std::vector<CardMove> moves;
  const Position start(table_);
  Position position = start;
  auto make = [&](const Step& step) {
    moves.push_back(CardMoveOf(position, step));
    Apply(position, step);
  };
  auto settle = [&] {
    for (Step step; FindSafeStep(position, step);) make(step);
  };
  settle();
  for (std::size_t d = 0; d <= lastFrame; ++d) {
    const std::size_t taken = d < lastFrame ? frames_[d].next : winningChild;
    if (taken == 0) break;
    const Branch& branch = frames_[d].branches[taken - 1];
    make(branch.first);
    settle();
    if (branch.paired) {
      make(branch.second);
      settle();
    }
  }
  return WinningLine(start, std::move(moves));
}

}  // namespace klondike::solver
