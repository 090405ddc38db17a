#include "solver/search.h"

#include <algorithm>

#include "solver/line.h"

namespace klondike::solver {
namespace {

// What the search keeps besides its visited positions: the line's frames.
constexpr std::size_t kFrameReserve = std::size_t{4} << 20;
// A cancel flag is read at every new position, the clock every this many.
constexpr std::uint64_t kClockEvery = 256;

}  // namespace

Search::Search(const Table& table, const Limits& limits, const std::atomic<bool>* cancel)
    : table_(table),
      limits_(limits),
      cancel_(cancel),
      start_(std::chrono::steady_clock::now()),
      visited_(limits.memoryBytes > kFrameReserve ? limits.memoryBytes - kFrameReserve : 0) {}

bool Search::Settle(Frame& frame) {
  frame.forced.clear();
  Step step;
  while (FindSafeStep(frame.position, step)) {
    Apply(frame.position, step);
    frame.forced.push_back(step);
  }
  return frame.position.Won();
}

Stop Search::CheckLimits() {
  if (cancel_ && cancel_->load(std::memory_order_relaxed)) return Stop::Cancelled;
  const std::uint64_t states = visited_.Count();
  if (limits_.states && states >= limits_.states) return Stop::States;
  if (limits_.seconds > 0 && states % kClockEvery == 0 &&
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
    result.states = visited_.Count();
    result.peakBytes = visited_.PeakBytes() + FrameBytes();
    return result;
  };

  frames_.emplace_back(Frame{Position(table_), {}, {}, 0});
  if (Settle(frames_[0])) {
    result.line = Line(0);
    return finish(Outcome::Winnable, Stop::None);
  }
  if (visited_.Add(frames_[0].position.Fingerprint()) == VisitedSet::Added::Full)
    return finish(Outcome::Unknown, Stop::Memory);
  ListSteps(frames_[0].position, frames_[0].steps);

  std::size_t depth = 0;
  for (;;) {
    if (frames_[depth].next == frames_[depth].steps.size()) {
      if (depth == 0) return finish(Outcome::NotWinnable, Stop::None);
      --depth;
      continue;
    }
    if (frames_.size() == depth + 1)
      frames_.emplace_back(Frame{frames_[depth].position, {}, {}, 0});
    Frame& parent = frames_[depth];
    Frame& child = frames_[depth + 1];
    child.position = parent.position;
    Apply(child.position, parent.steps[parent.next++]);
    if (Settle(child)) {
      result.line = Line(depth + 1);
      return finish(Outcome::Winnable, Stop::None);
    }
    switch (visited_.Add(child.position.Fingerprint())) {
      case VisitedSet::Added::Known:
        continue;
      case VisitedSet::Added::Full:
        return finish(Outcome::Unknown, Stop::Memory);
      case VisitedSet::Added::New:
        break;
    }
    if (const Stop stop = CheckLimits(); stop != Stop::None) return finish(Outcome::Unknown, stop);
    ListSteps(child.position, child.steps);
    child.next = 0;
    ++depth;
  }
}

std::vector<Move> Search::Line(std::size_t lastFrame) const {
  std::vector<CardMove> moves;
  const Position start(table_);
  Position position = start;
  auto make = [&](const Step& step) {
    moves.push_back(CardMoveOf(position, step));
    Apply(position, step);
  };
  for (std::size_t d = 0; d <= lastFrame; ++d) {
    for (const Step& step : frames_[d].forced) make(step);
    if (d < lastFrame) make(frames_[d].steps[frames_[d].next - 1]);
  }
  return WinningLine(start, std::move(moves));
}

std::size_t Search::FrameBytes() const {
  std::size_t bytes = frames_.capacity() * sizeof(Frame);
  for (const Frame& frame : frames_)
    bytes += (frame.forced.capacity() + frame.steps.capacity()) * sizeof(Step);
  return bytes;
}

Result Solve(const Table& table, const Limits& limits, const std::atomic<bool>* cancel) {
  if (!TableFault(table).empty()) {
    Result result;
    result.stop = Stop::BadTable;
    return result;
  }
  if (IsComplete(table)) {
    Result result;
    result.outcome = Outcome::Won;
    return result;
  }
  return Search(table, limits, cancel).Run();
}

}  // namespace klondike::solver
