// Solves a run of seeded random deals and prints how long the decisions took and how they
// came out:
//
//   solver_survey [--deals N] [--first SEED] [--draw 1|3] [--seconds S] [--threads T]
//
// Each deal is one search with every card known, under the solver's default limits unless
// --seconds says otherwise. Deals are shared among T threads, each search on its own.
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
  double seconds = klondike::solver::Limits{}.seconds;
  int threads = 1;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--deals")
      options.deals = std::atoi(value);
    else if (name == "--first")
      options.first = std::atoi(value);
    else if (name == "--draw")
      options.draw3 = std::atoi(value) == 3;
    else if (name == "--seconds")
      options.seconds = std::atof(value);
    else if (name == "--threads")
      options.threads = std::max(1, std::atoi(value));
    else
      return false;
  }
  return argc % 2 == 1 && options.deals > 0;
}

double Percentile(const std::vector<double>& sorted, double share) {
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--deals N] [--first SEED] [--draw 1|3] [--seconds S] "
                 "[--threads T]\n",
                 argv[0]);
    return 2;
  }
  klondike::solver::Limits limits;
  limits.seconds = options.seconds;

  std::vector<klondike::bench::TimedSolve> runs(options.deals);
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i; (i = next++) < options.deals;)
      runs[i] = klondike::bench::Solve(
          klondike::testing::SeededDeal(static_cast<std::uint32_t>(options.first + i)),
          options.draw3, limits, options.first + i);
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
    switch (run.result.outcome) {
      case Outcome::Winnable:
      case Outcome::Won:
        ++winnable;
        break;
      case Outcome::NotWinnable:
        ++lost;
        break;
      case Outcome::Unknown:
        ++unknown;
        std::printf("undecided: seed %d (%llu positions)\n", run.seed,
                    static_cast<unsigned long long>(run.result.states));
        break;
    }
  }
  std::sort(times.begin(), times.end());
  const double n = static_cast<double>(options.deals);
  const int decided = winnable + lost;
  std::printf("draw %d, %d deals from seed %d, %.0f s limit, %d thread(s)\n", options.draw3 ? 3 : 1,
              options.deals, options.first, options.seconds, options.threads);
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
