// deal-lists: the game's lists of winnable deals, made by the game's own solution replay.
//
//   deal-lists [--out DIR] [--count N] [--seed N] [--jobs N] [--hard]
//     plays seeded random deals, draw one and draw three, and writes the first N of each that
//     the replay wins to DIR/draw1 and DIR/draw3 (one more as the spare last line, which the
//     game never deals). With --hard it keeps the deals the game's own player loses and the
//     solver wins, each checked by the solution replay winning it, in DIR/hard1 and
//     DIR/hard3.
//   deal-lists --deal TEXT --draw3 0|1 [--print]
//     plays one deal and says how it ended; --print writes the table after every move.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/cutils.h"
#include "solver/greedy.h"
#include "solver/solve.h"
#include "stats/status_bar.h"
#include "table/deal_controller.h"
#include "table/main_controller.h"
#include "tools/deal_lists/auto_player.h"

namespace {

using klondike::AutoPlayer;

constexpr const char* kUsage =
    "usage: deal-lists [--out DIR] [--count N] [--seed N] [--jobs N] [--hard]\n"
    "       deal-lists --deal TEXT --draw3 0|1 [--print]\n";

struct Options {
  std::string out = "resources/Deal";
  int count = 1000;
  std::uint64_t seed = 1;
  int jobs = 2;
  std::optional<std::string> deal;
  bool draw3 = false;
  bool print = false;
  bool hard = false;
};

// A hard deal whose line takes the solver more positions than this is passed over: the Solve
// replay searches for the line on the player's device, which may be many times slower than
// the one the lists are made on, and it waits no more than ten seconds. Positions rather than
// seconds keep the lists the same for the same seed on any machine.
constexpr std::uint64_t kHardSearchPositions = 100000;

std::optional<long long> Number(const char* text) {
  try {
    return klondike::CUtils::ParseInt(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--print" || arg == "--hard") {
      (arg == "--print" ? o.print : o.hard) = true;
      continue;
    }
    if (!hasValue) return false;
    const char* value = argv[++i];
    if (arg == "--out") {
      o.out = value;
    } else if (arg == "--deal") {
      o.deal = value;
    } else {
      const auto n = Number(value);
      if (!n || *n < 0) return false;
      if (arg == "--count" && *n > 0)
        o.count = static_cast<int>(*n);
      else if (arg == "--seed")
        o.seed = static_cast<std::uint64_t>(*n);
      else if (arg == "--jobs" && *n > 0 && *n <= 64)
        o.jobs = static_cast<int>(*n);
      else if (arg == "--draw3" && *n <= 1)
        o.draw3 = *n == 1;
      else
        return false;
    }
  }
  return true;
}

int PlayOne(const Options& o) {
  std::vector<int> deal;
  try {
    deal = klondike::CUtils::BuildListFromString<int>(*o.deal, ' ');
  } catch (const klondike::FormatError&) {
  }
  if (!klondike::DealController::IsCompleteDeal(deal)) {
    std::fprintf(stderr, "deal-lists: the deal must be the 52 card numbers 0-51, once each\n");
    return 2;
  }
  AutoPlayer player;
  std::function<void()> print;
  if (o.print)
    print = [&player] {
      std::fputs(klondike::TableText(player.game()).c_str(), stdout);
      std::printf("moves: %d\n", player.game().statusBar->GetMove());
    };
  const AutoPlayer::Result result =
      player.Play(deal, o.draw3, AutoPlayer::Player::OwnPlayer, print);
  std::printf("%s in %d moves\n", result.won ? "won" : "lost", result.moves);
  return result.won ? 0 : 1;
}

// The deal of game `index` of a list: the same for a seed on every machine.
std::vector<int> ListDeal(std::uint64_t seed, bool draw3, std::uint64_t index) {
  return klondike::SeededDeal(seed * 0x9E3779B97F4A7C15ull + (draw3 ? 0x632BE59BD9B4E019ull : 0) +
                              index);
}

// Whether the list keeps the deal: the game's own player wins it, or, for the hard list, it
// loses it while the solver wins it and the solution replay (the solver's line) does too.
bool Keeps(const Options& o, AutoPlayer& player, const std::vector<int>& deal, bool draw3) {
  if (!o.hard) return player.Play(deal, draw3).won;
  const klondike::solver::Table table = klondike::solver::Table::Dealt(deal, draw3);
  // The copy of the game's own player on the solver's table is far quicker than the game.
  if (klondike::solver::PlayGreedy(table).won) return false;
  klondike::solver::Limits limits;
  limits.seconds = 0;
  limits.states = kHardSearchPositions;
  if (klondike::solver::Solve(table, limits).outcome != klondike::solver::Outcome::Winnable)
    return false;
  return !player.Play(deal, draw3).won && player.Play(deal, draw3, AutoPlayer::Player::Replay).won;
}

// Plays games [first, first + n) in `jobs` processes (the game keeps one table per
// process); answers the indices won.
std::vector<std::uint64_t> PlayBatch(const Options& o, bool draw3, std::uint64_t first, int n) {
  struct Child {
    pid_t pid;
    int fd;
  };
  std::vector<Child> children;
  for (int job = 0; job < o.jobs; ++job) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(3);
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      AutoPlayer player;
      for (int k = job; k < n; k += o.jobs) {
        const std::uint64_t index = first + k;
        if (Keeps(o, player, ListDeal(o.seed, draw3, index), draw3)) {
          const std::string line = std::to_string(index) + "\n";
          if (write(pipeFds[1], line.data(), line.size()) < 0) _exit(3);
        }
      }
      close(pipeFds[1]);
      _exit(0);
    }
    close(pipeFds[1]);
    children.push_back({pid, pipeFds[0]});
  }
  std::vector<std::uint64_t> won;
  for (const Child& child : children) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(child.fd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(child.fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "deal-lists: a player process failed\n");
      std::exit(3);
    }
    for (const std::string& line : klondike::CUtils::SeparateLines(text))
      won.push_back(std::stoull(line));
  }
  std::sort(won.begin(), won.end());
  return won;
}

int MakeList(const Options& o, bool draw3) {
  const auto start = std::chrono::steady_clock::now();
  const int wanted = o.count + 1;  // and the spare last line
  constexpr int kBatch = 1000;
  std::vector<std::uint64_t> won;
  std::uint64_t played = 0;
  while (static_cast<int>(won.size()) < wanted) {
    const auto batch = PlayBatch(o, draw3, played, kBatch);
    won.insert(won.end(), batch.begin(), batch.end());
    played += kBatch;
  }
  won.resize(wanted);
  // The games after the last kept one did not count.
  played = won.back() + 1;
  const std::string path = o.out + (o.hard ? "/hard" : "/draw") + (draw3 ? "3" : "1");
  std::ofstream file(path, std::ios::trunc);
  for (std::uint64_t index : won)
    file << klondike::CUtils::BuildStringFromCollection(ListDeal(o.seed, draw3, index), ' ')
         << '\n';
  if (!file) {
    std::fprintf(stderr, "deal-lists: cannot write %s\n", path.c_str());
    return 3;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: seed %llu, %d deals kept (and a spare) of %llu played, %.1f %% won, %.1f s\n",
              path.c_str(), static_cast<unsigned long long>(o.seed), o.count,
              static_cast<unsigned long long>(played), 100.0 * wanted / played, seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  if (options.deal) return PlayOne(options);
  for (bool draw3 : {false, true})
    if (const int status = MakeList(options, draw3); status != 0) return status;
  return 0;
}
