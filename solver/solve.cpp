#include "solver/solve.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "solver/search.h"

namespace klondike::solver {
namespace {

// The share of the limits the first, narrower search may use, and what it gets when there
// are none.
constexpr double kLikelyShare = 0.5;
constexpr std::uint64_t kLikelyStatesWithoutLimits = 1000000;
// What the threads of a team keep besides the shared table, their lines, may take of the
// memory together: a sixteenth, and at least this much for each.
constexpr std::size_t kLinesShare = 16;
constexpr std::size_t kLineBytes = std::size_t{64} << 10;
// A line grows by a node's branches after its memory was checked: each keeps that room.
constexpr std::size_t kLineRoom = std::size_t{16} << 10;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One search of the table in a scope, under limits.
using Pass = std::function<Result(Scope, const Limits&)>;

// Most deals are won by a line without runs moved off face-up cards or cards taken back
// off a foundation, and a search without those finds it far sooner. Only a search with
// every move can tell that a deal is lost, so it follows when the first finds nothing.
Result TwoPasses(const Limits& limits, const Pass& pass) {
  const auto start = Clock::now();
  Limits likely = limits;
  likely.seconds = limits.seconds * kLikelyShare;
  likely.states = static_cast<std::uint64_t>(static_cast<double>(limits.states) * kLikelyShare);
  if (limits.seconds <= 0 && limits.states == 0) likely.states = kLikelyStatesWithoutLimits;
  const Result first = pass(Scope::Likely, likely);
  if (first.outcome == Outcome::Winnable || first.stop == Stop::Cancelled) return first;

  Limits rest = limits;
  Result result;
  if (limits.seconds > 0) {
    rest.seconds -= SecondsSince(start);
    if (rest.seconds <= 0) {
      result.stop = Stop::Time;
      result.states = first.states;
      result.peakBytes = first.peakBytes;
      return result;
    }
  }
  if (limits.states) rest.states = limits.states - std::min(limits.states - 1, first.states);
  result = pass(Scope::Every, rest);
  result.states += first.states;
  result.peakBytes = std::max(result.peakBytes, first.peakBytes);
  return result;
}

Result OnOneThread(const Table& table, const Limits& limits, const std::atomic<bool>* cancel) {
  return TwoPasses(limits, [&](Scope scope, const Limits& passLimits) {
    return Search(table, scope, passLimits, cancel).Run();
  });
}

// The team's verdict: a win if any thread found one, lost only when every thread came back
// to the start, else why they stopped.
Result TeamResult(std::vector<Result>& results, const std::atomic<bool>* cancel,
                  const Team& team) {
  Result result;
  std::uint64_t states = 0;
  bool lost = true, memory = false;
  for (Result& each : results) {
    states += each.states;
    if (each.outcome == Outcome::Winnable && result.outcome != Outcome::Winnable)
      result = std::move(each);
    lost = lost && each.outcome == Outcome::NotWinnable;
    memory = memory || each.stop == Stop::Memory;
  }
  if (result.outcome != Outcome::Winnable) {
    result.outcome = lost ? Outcome::NotWinnable : Outcome::Unknown;
    result.stop = lost                                                   ? Stop::None
                  : cancel && cancel->load(std::memory_order_relaxed) ? Stop::Cancelled
                  : memory                                             ? Stop::Memory
                                                                       : Stop::Time;
  }
  result.states = states;
  result.peakBytes = team.visited.Bytes() + team.framePeak.load(std::memory_order_relaxed);
  return result;
}

// The time the limits give counts from `start`: having the table and clearing it between
// the passes take from it.
Result OnThreads(const Table& table, const Limits& limits, const std::atomic<bool>* cancel,
                 Clock::time_point start) {
  const auto threads = static_cast<std::size_t>(limits.threads);
  const std::size_t lines = std::max(limits.memoryBytes / kLinesShare, kLineBytes * threads);
  Team team(limits.memoryBytes > 2 * lines ? limits.memoryBytes - lines : 0,
            lines - kLineRoom * threads);
  Limits rest = limits;
  rest.seconds -= SecondsSince(start);
  if (team.visited.Bytes() == 0 || rest.seconds <= 0) {
    if (rest.seconds <= 0) return Result{.stop = Stop::Time};
    return OnOneThread(table, rest, cancel);
  }
  bool fresh = true;
  return TwoPasses(rest, [&](Scope scope, const Limits& givenLimits) {
    Limits passLimits = givenLimits;
    if (!fresh) {
      const auto clearing = Clock::now();
      team.visited.Clear();
      passLimits.seconds -= SecondsSince(clearing);
    }
    fresh = false;
    team.stop = false;
    team.frameBytes = 0;
    team.framePeak = 0;
    std::vector<Result> results(threads);
    auto work = [&](std::size_t worker) {
      results[worker] =
          Search(table, scope, passLimits, cancel, &team, static_cast<int>(worker)).Run();
      // A thread that came back to the start leaves the others to finish; any other end
      // ends them all.
      if (results[worker].outcome != Outcome::NotWinnable) team.stop = true;
    };
    // A thread the system will not give leaves the team smaller.
    std::vector<std::thread> helpers;
    try {
      for (std::size_t worker = 1; worker < threads; ++worker) helpers.emplace_back(work, worker);
    } catch (const std::system_error&) {
    }
    work(0);
    for (std::thread& helper : helpers) helper.join();
    results.resize(helpers.size() + 1);
    return TeamResult(results, cancel, team);
  });
}

}  // namespace

int GameThreads() {
  const int machine = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp((machine + 1) / 2, 1, 8);
}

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
  const bool team =
      limits.threads > 1 && limits.seconds > limits.aloneSeconds && limits.states == 0;
  if (!team) return OnOneThread(table, limits, cancel);

  const auto start = Clock::now();
  if (limits.aloneSeconds > 0) {
    Limits alone = limits;
    alone.seconds = limits.aloneSeconds;
    result = OnOneThread(table, alone, cancel);
    if (result.stop != Stop::Time) return result;
  }
  if (SecondsSince(start) >= limits.seconds) return result;
  Result more = OnThreads(table, limits, cancel, start);
  more.states += result.states;
  more.peakBytes = std::max(more.peakBytes, result.peakBytes);
  return more;
}

}  // namespace klondike::solver
