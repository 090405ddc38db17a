#include "solver/solve.h"

#include <algorithm>
#include <chrono>

#include "solver/search.h"

namespace klondike::solver {
namespace {

// The share of the limits the first, narrower search may use, and what it gets when there
// are none.
constexpr double kLikelyShare = 0.5;
constexpr std::uint64_t kLikelyStatesWithoutLimits = 1000000;

Limits LikelyLimits(const Limits& limits) {
  Limits likely = limits;
  likely.seconds = limits.seconds * kLikelyShare;
  likely.states = static_cast<std::uint64_t>(static_cast<double>(limits.states) * kLikelyShare);
  if (limits.seconds <= 0 && limits.states == 0) likely.states = kLikelyStatesWithoutLimits;
  return likely;
}

}  // namespace

Result Solve(const Table& table, const Limits& limits, const std::atomic<bool>* cancel) {
  Result result;
  if (!TableFault(table).empty()) {
    result.stop = Stop::BadTable;
    return result;
  }
  if (IsComplete(table)) {
    result.outcome = Outcome::Won;
    return result;
  }
  // Most deals are won by a line without runs moved off face-up cards or cards taken back
  // off a foundation, and a search without those finds it far sooner. Only a search with
  // every move can tell that a deal is lost, so it follows when the first finds nothing.
  const auto start = std::chrono::steady_clock::now();
  const Result likely = Search(table, Scope::Likely, LikelyLimits(limits), cancel).Run();
  if (likely.outcome == Outcome::Winnable || likely.stop == Stop::Cancelled) return likely;

  Limits rest = limits;
  if (limits.seconds > 0) {
    rest.seconds -= std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rest.seconds <= 0) {
      result.stop = Stop::Time;
      result.states = likely.states;
      result.peakBytes = likely.peakBytes;
      return result;
    }
  }
  if (limits.states) rest.states = limits.states - std::min(limits.states - 1, likely.states);
  result = Search(table, Scope::Every, rest, cancel).Run();
  result.states += likely.states;
  result.peakBytes = std::max(result.peakBytes, likely.peakBytes);
  return result;
}

}  // namespace klondike::solver
