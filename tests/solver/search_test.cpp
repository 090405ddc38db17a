// The search: its verdicts against trying every move, its lines, its limits.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "solver/solve.h"
#include "tests/solver/seeded_deal.h"
#include "tests/solver/tables.h"

namespace klondike::testing {
namespace {

using solver::Outcome;
using solver::Table;

// Plays the line on the table by the rules; "" when every move is allowed and the table
// ends complete.
std::string LineFault(Table table, const std::vector<solver::Move>& line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!solver::Play(table, line[i]))
      return "move " + std::to_string(i) + " (" + std::to_string(line[i].from) + " to " +
             std::to_string(line[i].to) + ", " + std::to_string(line[i].nCard) +
             ") is not allowed on\n" + Describe(table);
  return solver::IsComplete(table) ? "" : "the line ends on\n" + Describe(table);
}

TEST(SolverSearch, ACompleteTableIsWon) {
  const solver::Result result = solver::Solve(Make({.foundations = {13, 13, 13, 13}}));
  EXPECT_EQ(result.outcome, Outcome::Won);
  EXPECT_TRUE(result.line.empty());
}

// Small ends of games, where every move from every table can be tried: the search, with
// its shortcuts, says what trying everything says, and each line it gives wins.
TEST(SolverSearch, AgreesWithTryingEveryMoveOnSmallEndgames) {
  std::mt19937 random(2024);
  int won = 0, lost = 0;
  for (int i = 0; i < 300; ++i) {
    const Table table = RandomEndgame(random, 12);
    ASSERT_EQ(solver::TableFault(table), "");
    const std::optional<bool> truth = WinnableByEveryMove(table, 1000);
    if (!truth) continue;
    const solver::Result result = solver::Solve(table);
    SCOPED_TRACE(Describe(table));
    ASSERT_EQ(result.outcome, *truth ? Outcome::Winnable : Outcome::NotWinnable);
    if (*truth) EXPECT_EQ(LineFault(table, result.line), "");
    ++(*truth ? won : lost);
  }
  // Enough of both kinds for the comparison to mean something.
  EXPECT_GE(won, 50);
  EXPECT_GE(lost, 12);
}

TEST(SolverSearch, ALineWinsEachOfSomeDealsInEitherDrawMode) {
  solver::Limits limits;
  limits.seconds = 0;
  limits.states = 100000;
  for (const bool draw3 : {false, true})
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      const Table table = Table::Dealt(SeededDeal(seed), draw3);
      const solver::Result result = solver::Solve(table, limits);
      SCOPED_TRACE("seed " + std::to_string(seed) + (draw3 ? ", draw three" : ", draw one"));
      if (result.outcome == Outcome::Winnable) EXPECT_EQ(LineFault(table, result.line), "");
    }
}

// The jack of hearts laid on the queen of clubs buries the ten of hearts for good: the
// queen can no longer reach her foundation and the jack has nowhere else to go.
TEST(SolverSearch, TheMoveThatMissesTheLastWinningLineLosesTheDeal) {
  const Table before = Make({.foundations = {13, 11, 11, 9},
                             .columns = {"", "", "#KD #KH #TH QC", "QH", "QD", "", "JH"},
                             .stock = "KC",
                             .draw3 = true});
  Table after = before;
  ASSERT_TRUE(solver::Play(after, {10, 6, 1}));

  const solver::Result winnable = solver::Solve(before);
  EXPECT_EQ(winnable.outcome, Outcome::Winnable);
  EXPECT_EQ(LineFault(before, winnable.line), "");
  EXPECT_EQ(solver::Solve(after).outcome, Outcome::NotWinnable);
  EXPECT_EQ(WinnableByEveryMove(before, 100000), true);
  EXPECT_EQ(WinnableByEveryMove(after, 100000), false);
}

// The six of diamonds can leave the five of spades only for a black seven, and the only one
// in sight is the clubs foundation's top card: the line has to take it back.
TEST(SolverSearch, ACardComesBackOffItsFoundationWhenNothingElseWins) {
  const Table table = Make({.foundations = {4, 7, 4, 7},
                            .columns = {"#7S #5D #5S 6D", "8H"},
                            .stock = "6S 8S 9S TS JS QS KS 8C 9C TC JC QC KC 7D 8D 9D TD JD QD "
                                     "KD 9H TH JH QH KH"});
  ASSERT_EQ(solver::TableFault(table), "");
  const solver::Result result = solver::Solve(table);
  ASSERT_EQ(result.outcome, Outcome::Winnable);
  EXPECT_EQ(LineFault(table, result.line), "");
  EXPECT_TRUE(std::any_of(result.line.begin(), result.line.end(), [](const solver::Move& m) {
    return m.from == 1 && m.to >= 4;
  })) << "no card came back off the clubs foundation";
}

// The four of spades hides the three and can only go onto a red five, and both lie under
// their sixes on the foundations: a six comes down onto the seven of clubs only so that its
// five can come down after it, onto the six of clubs.
TEST(SolverSearch, TwoCardsComeBackOffAFoundationWhenTheLowerIsTheOneNeeded) {
  const Table table =
      Make({.foundations = {2, 5, 6, 6},
            .columns = {"#5S #3S 4S", "7C", "6C", "KH QS JH TS 9H 8S 7H", "KD QC JD TC 9D 8C 7D"},
            .draw3 = true});
  ASSERT_EQ(solver::TableFault(table), "");
  const solver::Result result = solver::Solve(table);
  ASSERT_EQ(result.outcome, Outcome::Winnable);
  EXPECT_EQ(LineFault(table, result.line), "");
  for (const int foundation : {2, 3})
    if (std::count_if(result.line.begin(), result.line.end(), [&](const solver::Move& m) {
          return m.from == foundation && m.to >= 4;
        }) >= 2)
      return;
  ADD_FAILURE() << "no two cards came back off one red foundation";
}

// A move that needs more than one step made only for it: each of these is won only by
// taking two cards back off foundations (or laying a talon card down and taking one back)
// before the one move that uses them both, so neither can come just before it.
TEST(SolverSearch, SeveralStepsMadeForOneMoveComeBeforeIt) {
  struct Case {
    const char* what;
    solver::Table table;
  };
  const Case cases[] = {
      {"the jack of spades hides the three and needs a red queen, both under their kings on "
       "the foundations: a black king comes down, then a red one, then its queen onto the first",
       Make({.foundations = {0, 13, 13, 13},
             .columns = {"AS", "#5S #KS #3S JS", "9S", "#TS 8S", "7S", "4S", "2S"},
             .stock = "6S QS"})},
      {"the same, drawing three",
       Make({.foundations = {0, 13, 13, 13},
             .columns = {"AS", "#5S #KS #3S JS", "9S", "#TS 8S", "7S", "4S", "2S"},
             .stock = "6S QS",
             .draw3 = true})},
      {"the ten of diamonds hides the five and needs a black jack, which lies under its "
       "queen and king on the spades foundation: the king comes down for the queen of "
       "diamonds from the waste, the queen of spades onto the king of diamonds, and its jack "
       "onto the queen of diamonds",
       Make({.foundations = {13, 13, 2, 13},
             .columns = {"6D", "8D", "#JD #5D TD", "9D", "3D", "KD", "7D"},
             .waste = "4D QD"})},
      {"drawing three, the jack of spades atop the waste needs a red queen: the king of "
       "clubs comes down, then the king of diamonds, and its queen onto the king of clubs",
       Make({.foundations = {1, 13, 13, 13},
             .columns = {"3S", "#TS #KS 8S", "5S", "2S", "7S", "4S", ""},
             .stock = "9S",
             .waste = "QS 6S JS",
             .draw3 = true})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(solver::TableFault(c.table), "");
    ASSERT_EQ(WinnableByEveryMove(c.table, 2000000), true);
    const solver::Result result = solver::Solve(c.table);
    ASSERT_EQ(result.outcome, Outcome::Winnable);
    EXPECT_EQ(LineFault(c.table, result.line), "");
  }
}

// Drawing one, the queen of clubs in the stock goes up only because the king of clubs,
// alone in its column, can follow it and leave the column free for the king of diamonds.
TEST(SolverSearch, ACardGoesUpForTheKingAloneInItsColumnToFollow) {
  const Table table = Make({.foundations = {3, 11, 13, 13},
                            .columns = {"#KS 7S", "#6S TS", "JS", "#5S QS", "KC", "#8S 4S", "9S"},
                            .stock = "QC"});
  ASSERT_EQ(solver::TableFault(table), "");
  const solver::Result result = solver::Solve(table);
  ASSERT_EQ(result.outcome, Outcome::Winnable);
  EXPECT_EQ(LineFault(table, result.line), "");
}

TEST(SolverSearch, TheSameTableAndLimitsGiveTheSameResult) {
  for (const bool draw3 : {false, true}) {
    const Table table = Table::Dealt(SeededDeal(7), draw3);
    solver::Limits limits;
    limits.seconds = 0;
    limits.states = 50000;
    const solver::Result first = solver::Solve(table, limits);
    const solver::Result second = solver::Solve(table, limits);
    EXPECT_EQ(first.outcome, second.outcome);
    EXPECT_EQ(first.states, second.states);
    EXPECT_EQ(first.line, second.line);
  }
}

TEST(SolverSearch, EachLimitStopsTheSearchAsUndecided) {
  // A deal that takes far longer than any of these limits allow.
  const Table table = Table::Dealt(SeededDeal(39), false);
  struct Case {
    const char* what;
    solver::Limits limits;
    bool cancelled;
    solver::Stop stop;
  };
  const Case cases[] = {
      {"positions", {.seconds = 0, .states = 1000}, false, solver::Stop::States},
      {"memory", {.seconds = 0, .memoryBytes = 1 << 20}, false, solver::Stop::Memory},
      {"time", {.seconds = 0.05}, false, solver::Stop::Time},
      {"cancel flag", {.seconds = 0}, true, solver::Stop::Cancelled},
      {"time, on several threads", {.seconds = 0.5, .threads = 4, .aloneSeconds = 0}, false,
       solver::Stop::Time},
      {"memory, on several threads",
       {.seconds = 600, .memoryBytes = 1 << 20, .threads = 4, .aloneSeconds = 0}, false,
       solver::Stop::Memory},
      {"cancel flag, on several threads", {.seconds = 600, .threads = 4, .aloneSeconds = 0},
       true, solver::Stop::Cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::atomic<bool> cancel{c.cancelled};
    const solver::Result result = solver::Solve(table, c.limits, &cancel);
    EXPECT_EQ(result.outcome, Outcome::Unknown);
    EXPECT_EQ(result.stop, c.stop);
    EXPECT_TRUE(result.line.empty());
    EXPECT_LE(result.peakBytes, c.limits.memoryBytes);
  }
}

TEST(SolverSearch, AnotherThreadCancelsARunningSearch) {
  const solver::Limits alone{.seconds = 0};
  const solver::Limits team{.seconds = 600, .threads = 4, .aloneSeconds = 0};
  for (const solver::Limits& limits : {alone, team}) {
    SCOPED_TRACE(limits.threads);
    std::atomic<bool> cancel{false};
    solver::Result result;
    std::thread worker(
        [&] { result = solver::Solve(Table::Dealt(SeededDeal(39), false), limits, &cancel); });
    cancel = true;
    worker.join();
    EXPECT_EQ(result.outcome, Outcome::Unknown);
    EXPECT_EQ(result.stop, solver::Stop::Cancelled);
  }
}

// Threads that share their visited positions and each leave the others' alone: still every
// line is tried, and a win one of them finds is a line of the table.
TEST(SolverSearch, ASearchOnSeveralThreadsDecidesAsOneDoes) {
  struct Case {
    std::uint32_t seed;
    bool draw3;
    Outcome outcome;  // as a search on one thread finds
  };
  const Case cases[] = {{213, false, Outcome::Winnable},
                        {167, false, Outcome::NotWinnable},
                        {6, true, Outcome::Winnable},
                        {12, true, Outcome::NotWinnable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << (c.draw3 ? ", draw 3" : ", draw 1"));
    const Table table = Table::Dealt(SeededDeal(c.seed), c.draw3);
    const solver::Result result =
        solver::Solve(table, {.seconds = 300, .threads = 4, .aloneSeconds = 0});
    EXPECT_EQ(result.outcome, c.outcome);
    if (c.outcome == Outcome::Winnable) EXPECT_EQ(LineFault(table, result.line), "");
  }
}

}  // namespace
}  // namespace klondike::testing
