#pragma once

// Tables for the solver's tests, written the way a player reads them: "5H" is the five of
// hearts, "#QS" the queen of spades face down, piles bottom first.

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "solver/table.h"

namespace klondike::testing {

// 0..51 for a name like "TD" (ten of diamonds); ranks A23456789TJQK, suits S C D H.
int CardNamed(std::string_view name);
std::string CardName(int card);

struct Layout {
  std::array<int, 4> foundations{};  // how many cards each holds, spades, clubs, diamonds, hearts
  std::array<std::string, 7> columns{};
  std::string stock;  // all face down
  std::string waste;  // all face up
  bool draw3 = false;
};

// The table, with every card the layout does not name face down at the bottom of the stock.
solver::Table Make(const Layout& layout);
std::string Describe(const solver::Table& table);

// Whether the table can be won, by trying every move the rules allow from every table
// reached, with no shortcut at all; nothing when there are more than `maxTables` tables.
std::optional<bool> WinnableByEveryMove(const solver::Table& table, std::size_t maxTables);

// An end of a game with at most `maxLeft` cards off the foundations, laid out at random in
// the columns (face down under a face-up run) and the talon.
solver::Table RandomEndgame(std::mt19937& random, int maxLeft);

}  // namespace klondike::testing
