// The solver's rules on small hand-made tables: each move it may make, and each it may not.
#include <gtest/gtest.h>

#include <optional>

#include "solver/solve.h"
#include "tests/solver/tables.h"

namespace klondike::testing {
namespace {

using solver::kStock;
using solver::kWaste;
using solver::Move;
using solver::Table;

// Sets only the columns and foundations, so the layout keeps draw one. Make puts every card not
// named here face down at the bottom of the stock, so a case need name only the cards its move
// concerns.
Layout Columns(std::array<std::string, 7> columns, std::array<int, 4> foundations = {}) {
  Layout layout;
  layout.columns = std::move(columns);
  layout.foundations = foundations;
  return layout;
}
// The counterpart for stock and waste, with all seven columns left empty. A stock given as "" is
// truly empty only when the foundations and the waste hold all 52 cards; otherwise Make fills it
// with the rest.
Layout Talon(std::string stock, std::string waste, bool draw3, std::array<int, 4> foundations) {
  Layout layout;
  layout.stock = std::move(stock);
  layout.waste = std::move(waste);
  layout.draw3 = draw3;
  layout.foundations = foundations;
  return layout;
}

TEST(SolverRules, ADealLiesRowByRowWithTheLastCardOnTopOfTheStock) {
  std::vector<int> deal(52);
  // 5 and 52 share no factor, so the multiples of 5 pass through all 52 indices before one
  // repeats.
  for (int i = 0; i < 52; ++i) deal[i] = (i * 5) % 52;  // every card once, none in its place
  const Table table = Table::Dealt(deal, true);
  EXPECT_TRUE(table.draw3);
  EXPECT_EQ(solver::TableFault(table), "");
  // Row r gives its cards to columns r..6, the first of them face up: the last card each
  // column gets.
  int position = 0;
  // Row 0 takes deal[0] to deal[6], row 1 deal[7] to deal[12], and so on: 7 + 6 + ... + 1 = 28
  // cards in the columns.
  for (int row = 0; row < 7; ++row)
    for (int column = row; column < 7; ++column) {
      // at() throws on a column dealt too short, where [] would read past its end.
      const solver::TableCard& card = table.piles[solver::kFirstColumn + column].at(row);
      EXPECT_EQ(card.index, deal[position++]);
      EXPECT_EQ(card.faceUp, column == row);
    }
  // The loop above would not notice extra cards on top of a column; the sizes rule them out.
  for (int column = 0; column < 7; ++column)
    EXPECT_EQ(table.piles[solver::kFirstColumn + column].size(), column + 1u);
  // The 52 - 28 = 24 cards left over. This has to be an ASSERT, as front() and back() below are
  // undefined on an empty pile.
  ASSERT_EQ(table.piles[kStock].size(), 24u);
  EXPECT_EQ(table.piles[kStock].front().index, deal[28]);
  EXPECT_EQ(table.piles[kStock].back().index, deal[51]);
}

TEST(SolverRules, EachMoveIsMadeOrRefusedAsTheTableWould) {
  struct Case {
    const char* what;
    Layout before;
    // From pile, to pile, number of cards. Piles 0 to 3 are the foundations in the order S C D H,
    // 4 to 10 the columns, 12 the waste: {4, 5, 3} lifts three cards from the first column to the
    // second.
    Move move;
    std::optional<Layout> after;  // none: refused
  };
  // 12 + 13 + 13 + 12 = 50 cards are up, so a case that names both kings leaves Make nothing to
  // add and its stock holds just what it says.
  const std::array<int, 4> kingsLeft{12, 13, 13, 12};  // KS and KH off the foundations
  // A last field of {} is an empty optional, a refusal, not an empty layout. Before and after must
  // account for the same cards, or Make would put the difference in the stock: a hearts foundation
  // going from 5 to 4 needs 5H named in a column.
  const Case cases[] = {
      {"a king goes to an empty column; the card under it turns up",
       Columns({"#2S KH", ""}),
       {4, 5, 1},
       Columns({"2S", "KH"})},
      {"a queen does not go to an empty column", Columns({"#2S QH", ""}), {4, 5, 1}, {}},
      {"a run headed by a king goes to an empty column",
       Columns({"#2S KH QS JH", ""}),
       {4, 5, 3},
       Columns({"2S", "KH QS JH"})},
      {"part of a run moves; the face-up card left stays as it was",
       Columns({"#2S 9S 8H 7C", "9C"}),
       {4, 5, 2},
       Columns({"#2S 9S", "9C 8H 7C"})},
      {"the whole run moves and turns up the card under it",
       Columns({"#2S 9S 8H 7C", "TD"}),
       {4, 5, 3},
       Columns({"2S", "TD 9S 8H 7C"})},
      {"a run does not go onto its own colour", Columns({"#2S 9S 8H 7C", "9H"}), {4, 5, 2}, {}},
      {"a run does not go onto a card of another rank",
       Columns({"#2S 9S 8H 7C", "TC"}),
       {4, 5, 2},
       {}},
      {"no more than the face-up cards move", Columns({"#2S 9S 8H 7C", "TD"}), {4, 5, 4}, {}},
      {"a card comes back off its foundation",
       Columns({"6S"}, {0, 0, 0, 5}),
       {3, 4, 1},
       Columns({"6S 5H"}, {0, 0, 0, 4})},
      {"a card off a foundation still needs the other colour",
       Columns({"6D"}, {0, 0, 0, 5}),
       {3, 4, 1},
       {}},
      {"a foundation gives one card at a time", Columns({"6S"}, {0, 0, 0, 5}), {3, 4, 2}, {}},
      {"a king comes back off its foundation to an empty column",
       Columns({}, {13, 0, 0, 0}),
       {0, 4, 1},
       Columns({"KS"}, {12, 0, 0, 0})},
      {"a column's top card goes to its foundation",
       Columns({"3H 2S"}, {1, 0, 0, 0}),
       {4, 0, 1},
       Columns({"3H"}, {2, 0, 0, 0})},
      {"a run does not go to a foundation", Columns({"3H 2S"}, {1, 0, 0, 0}), {4, 0, 2}, {}},
      {"a card goes only to the foundation of its suit",
       Talon("", "AH", false, {}),
       {12, 0, 1},
       {}},
      {"the ace of hearts goes to the hearts foundation",
       Talon("", "AH", false, {}),
       {12, 3, 1},
       Talon("", "", false, {0, 0, 0, 1})},
      {"the waste's top card plays",
       Talon("", "AH AS", false, {}),
       {12, 0, 1},
       Talon("", "AH", false, {1, 0, 0, 0})},
      {"no more than the waste's top card plays", Talon("", "QC QH", false, {}), {12, 4, 2}, {}},
      {"drawing one takes the stock's top card",
       Talon("AS AH", "", false, {}),
       {kStock, kWaste, 1},
       Talon("AS", "AH", false, {})},
      {"drawing one never takes three", Talon("AS AH", "", false, {}), {kStock, kWaste, 3}, {}},
      {"drawing three puts the third card from the top on top",
       Talon("2S AS AH AD", "", true, {}),
       {kStock, kWaste, 3},
       Talon("2S", "AD AH AS", true, {})},
      {"drawing three with two left takes both, the stock's bottom card on top",
       Talon("KS KH", "", true, kingsLeft),
       {kStock, kWaste, 2},
       Talon("", "KH KS", true, kingsLeft)},
      {"drawing three with two left does not claim three",
       Talon("KS KH", "", true, kingsLeft),
       {kStock, kWaste, 3},
       {}},
      {"drawing three with one left takes it",
       Talon("KS", "KH", true, kingsLeft),
       {kStock, kWaste, 1},
       Talon("", "KH KS", true, kingsLeft)},
      {"an empty stock draws nothing",
       Talon("", "KS KH", false, kingsLeft),
       {kStock, kWaste, 1},
       {}},
      {"the recycle turns the waste over: the card drawn first is on top",
       Talon("", "KS KH", true, kingsLeft),
       {kWaste, kStock, 2},
       Talon("KH KS", "", true, kingsLeft)},
      {"the recycle takes the whole waste",
       Talon("", "KS KH", true, kingsLeft),
       {kWaste, kStock, 1},
       {}},
      {"the recycle waits for the stock to run out",
       Talon("KS", "KH", false, kingsLeft),
       {kWaste, kStock, 1},
       {}},
      {"a recycle of an empty waste changes nothing",
       Columns({"KS", "KH"}, kingsLeft),
       {kWaste, kStock, 0},
       Columns({"KS", "KH"}, kingsLeft)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table table = Make(c.before);
    // Play also refuses a faulty table, so a refusal below tells something about the move only if
    // the table is sound.
    ASSERT_EQ(solver::TableFault(table), "");
    // Play changes the table in place; a refused move has to leave it equal to this copy.
    const Table before = table;
    EXPECT_EQ(solver::Play(table, c.move), c.after.has_value());
    // Compares every pile's order and faces as text, so a failure prints both tables in readable
    // form.
    EXPECT_EQ(Describe(table), Describe(c.after ? Make(*c.after) : before));
  }
}

TEST(SolverRules, EachPassThroughTheStockBringsTheSameCardsInTheSameOrder) {
  for (const bool draw3 : {false, true}) {
    SCOPED_TRACE(draw3 ? "draw three" : "draw one");
    // Seven cards: draw three takes them as three, three and one.
    const Table dealt = Make(Talon("KS QS JS TS 9S 8S 7S", "", draw3, {6, 13, 13, 13}));
    // The foundations hold 6 + 39 = 45 cards and the stock names the other seven, so no unnamed
    // card joins the passes.
    Table table = dealt;
    std::vector<std::string> passes;
    for (int pass = 0; pass < 2; ++pass) {
      std::string tops;
      while (!table.piles[kStock].empty()) {
        // The count must be exact: with one card left in draw three, a move of three is refused,
        // so the last draw asks for one.
        const int n = std::min<int>(draw3 ? 3 : 1, static_cast<int>(table.piles[kStock].size()));
        // A refused draw would leave the stock as it was and the loop would never end, so stop
        // here.
        ASSERT_TRUE(solver::Play(table, {kStock, kWaste, n}));
        // Only the waste's top card can be played, so the tops are what a pass offers. Drawing
        // three takes 7S, 8S, 9S and shows 9S.
        tops += CardName(table.piles[kWaste].back().index) + " ";
      }
      passes.push_back(tops);
      // The stock is empty by now, as a recycle requires, and the count must be the whole waste.
      ASSERT_TRUE(
          solver::Play(table, {kWaste, kStock, static_cast<int>(table.piles[kWaste].size())}));
    }
    EXPECT_EQ(passes[0], passes[1]);
    // Two equal passes could both be wrong, so the order itself is pinned too.
    EXPECT_EQ(passes[0], draw3 ? "9S QS KS " : "7S 8S 9S TS JS QS KS ");
    EXPECT_EQ(Describe(table), Describe(dealt));
  }
}

TEST(SolverRules, ATableTheRulesCannotReachIsRefused) {
  struct Case {
    const char* what;
    Table table;
  };
  // Takes the table by value, so each case spoils its own copy and `sound` stays as made.
  auto changed = [](Table table, auto change) {
    change(table);
    return table;
  };
  const Table sound = Make(Columns({"#2S 9S 8H 7C", "KH"}));
  // In `sound` the stock runs from AS, index 0, at the bottom to QH on top, as KH is in a column.
  // Setting the top card's index to 0 therefore gives a second AS; 52 is one past the last card.
  const Case cases[] = {
      {"a card missing", changed(sound, [](Table& t) { t.piles[kStock].pop_back(); })},
      {"a card twice", changed(sound, [](Table& t) { t.piles[kStock].back().index = 0; })},
      {"no such card", changed(sound, [](Table& t) { t.piles[kStock].back().index = 52; })},
      {"a foundation out of order",
       changed(Make(Columns({}, {0, 2, 0, 0})),
               [](Table& t) { std::swap(t.piles[1][0], t.piles[1][1]); })},
      {"a face-down top card", changed(sound, [](Table& t) { t.piles[5].back().faceUp = false; })},
      {"a face-down card over a face-up one",
       changed(sound, [](Table& t) { t.piles[4][2].faceUp = false; })},
      {"a face-up card on one it does not fit",
       changed(sound, [](Table& t) { std::swap(t.piles[4][1], t.piles[4][2]); })},
      {"a face-up stock card", changed(sound, [](Table& t) { t.piles[kStock][0].faceUp = true; })},
      {"a face-down waste card", changed(Make(Talon("", "KS", false, {})),
                                         [](Table& t) { t.piles[kWaste][0].faceUp = false; })},
  };
  // Without this, the faults found below might come from the starting table and not from the
  // change.
  ASSERT_EQ(solver::TableFault(sound), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table table = c.table;
    EXPECT_NE(solver::TableFault(table), "");
    const solver::Result result = solver::Solve(table);
    EXPECT_EQ(result.outcome, solver::Outcome::Unknown);
    // Unknown is also the outcome when a limit stops the search; the stop reason tells the two
    // apart.
    EXPECT_EQ(result.stop, solver::Stop::BadTable);
    // Drawing one card would be allowed on these tables before their change, so the refusal comes
    // from the fault.
    EXPECT_FALSE(solver::Play(table, {kStock, kWaste, 1}));
  }
}

}  // namespace
}  // namespace klondike::testing
