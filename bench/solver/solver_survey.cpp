// Solves a run of seeded random deals and prints how long the decisions took and how they
// came out:
//
//   solver_survey [--deals N] [--first SEED] [--seeds A,B,..] [--draw 1|3] [--seconds S]
//                 [--megabytes M] [--threads T] [--search-threads S]
//
// Each deal is one search with every card known, under the solver's default limits unless
// --seconds or --megabytes say otherwise. --seeds names the deals instead of a run of them.
// Deals are shared among T threads; each search takes up to S threads of its own once it
// has run a quarter of a second (1 unless given).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/solver/timed_solve.h"
#include "solver/solve.h"
#include "tests/solver/seeded_deal.h"

namespace {

using klondike::solver::Outcome;

struct Options {
  int deals = 1000;
  int first = 1;
  bool draw3 = false;
  std::vector<int> seeds;  // when given, these deals instead of a run from `first`
  double seconds = klondike::solver::Limits{}.seconds;
  std::size_t megabytes = klondike::solver::Limits{}.memoryBytes >> 20;
  int threads = 1;
  int searchThreads = klondike::solver::Limits{}.threads;
};

bool ParseSeeds(const char* text, std::vector<int>& seeds) {
  for (const char* at = text; *at;) {
    char* end = nullptr;
    const long seed = std::strtol(at, &end, 10);
    if (end == at || seed < 0) return false;
    seeds.push_back(static_cast<int>(seed));
    at = *end == ',' ? end + 1 : end;
    if (*end && *end != ',') return false;
  }
  return !seeds.empty();
}

// ", stopped by ..." for a search a limit stopped, else nothing.
const char* StoppedBy(klondike::solver::Stop stop) {
  using klondike::solver::Stop;
  switch (stop) {
    case Stop::Time:
      return ", stopped by time";
    case Stop::States:
      return ", stopped by positions";
    case Stop::Memory:
      return ", stopped by memory";
    case Stop::Cancelled:
      return ", stopped by cancel";
    case Stop::BadTable:
      return ", stopped by a bad table";
    case Stop::None:
      break;
  }
  return "";
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--deals")
      options.deals = std::atoi(value);
    else if (name == "--first")
      options.first = std::atoi(value);
    else if (name == "--seeds") {
      if (!ParseSeeds(value, options.seeds)) return false;
      options.deals = static_cast<int>(options.seeds.size());
    } else if (name == "--megabytes")
      options.megabytes = static_cast<std::size_t>(std::max(1, std::atoi(value)));
    else if (name == "--draw")
      options.draw3 = std::atoi(value) == 3;
    else if (name == "--seconds")
      options.seconds = std::atof(value);
    else if (name == "--threads")
      options.threads = std::max(1, std::atoi(value));
    else if (name == "--search-threads")
      options.searchThreads = std::max(1, std::atoi(value));
    else
      return false;
  }
  return argc % 2 == 1 && options.deals > 0;
}

constexpr double kSlowSeconds = 1;

double Percentile(const std::vector<double>& sorted, double share) {
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--deals N] [--first SEED] [--seeds A,B,..] [--draw 1|3] "
                 "[--seconds S] [--megabytes M] [--threads T] [--search-threads S]\n",
                 argv[0]);
    return 2;
  }
  klondike::solver::Limits limits;
  limits.seconds = options.seconds;
  limits.memoryBytes = options.megabytes << 20;
  limits.threads = options.searchThreads;
  auto seed = [&](int i) { return options.seeds.empty() ? options.first + i : options.seeds[i]; };

  std::vector<klondike::bench::TimedSolve> runs(options.deals);
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i; (i = next++) < options.deals;)
      runs[i] = klondike::bench::Solve(
          klondike::testing::SeededDeal(static_cast<std::uint32_t>(seed(i))), options.draw3,
          limits, seed(i));
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < options.threads; ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();

  std::vector<double> times;
  int winnable = 0, lost = 0, unknown = 0;
  std::size_t peak = 0;
  const klondike::bench::TimedSolve* slowest = &runs[0];
  for (const auto& run : runs) {
    times.push_back(run.seconds);
    peak = std::max(peak, run.result.peakBytes);
    if (run.seconds > slowest->seconds) slowest = &run;
    const char* verdict = "undecided";
    switch (run.result.outcome) {
      case Outcome::Winnable:
      case Outcome::Won:
        ++winnable;
        verdict = "winnable";
        break;
      case Outcome::NotWinnable:
        ++lost;
        verdict = "not winnable";
        break;
      case Outcome::Unknown:
        ++unknown;
        break;
    }
    // The deals that took long, and why each undecided one stopped.
    if (run.result.outcome == Outcome::Unknown || run.seconds >= kSlowSeconds)
      std::printf("seed %d %s: %llu positions, %.1f s, %.1f MB%s\n", run.seed, verdict,
                  static_cast<unsigned long long>(run.result.states), run.seconds,
                  static_cast<double>(run.result.peakBytes) / (1 << 20),
                  StoppedBy(run.result.stop));
  }
  std::sort(times.begin(), times.end());
  const double n = static_cast<double>(options.deals);
  const int decided = winnable + lost;
  std::printf(
      "draw %d, %d deals from seed %d, %.0f s and %zu MB limits, %d thread(s), up to %d per "
      "search\n",
      options.draw3 ? 3 : 1, options.deals, seed(0), options.seconds, options.megabytes,
      options.threads, options.searchThreads);
  std::printf(
      "time to decide: median %.2f ms, 90th %.2f ms, 99th %.2f ms, slowest %.2f ms "
      "(seed %d)\n",
      1e3 * Percentile(times, 0.5), 1e3 * Percentile(times, 0.9), 1e3 * Percentile(times, 0.99),
      1e3 * times.back(), slowest->seed);
  std::printf(
      "winnable %.2f %%, not winnable %.2f %%, undecided %.2f %%; winnable among the "
      "decided %.2f %%\n",
      100 * winnable / n, 100 * lost / n, 100 * unknown / n,
      decided ? 100.0 * winnable / decided : 0.0);
  std::printf("peak memory of one search %.1f MB\n", static_cast<double>(peak) / (1 << 20));
  return 0;
}
