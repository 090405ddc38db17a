#pragma once

// The game's own automatic player, played out on the solver's table: the same choice of
// move at every step as the game's hint and solution replay (a card to a foundation, then
// a useful run or the waste's card to a column, then a draw, then a turn of the waste),
// and the same end, when a whole pass through the stock moved no card. It tells in a
// moment, off the main thread, whether the game's replay would win a table.

#include <vector>

#include "solver/table.h"

namespace klondike::solver {

struct GreedyResult {
  bool won = false;
  std::vector<Move> line;  // every move the replay makes, to its win or its end
};

GreedyResult PlayGreedy(Table table);

// The move the game's automatic player makes next on this table; none (nCard -1) when it
// has none. Draws take what the stock gives, a turn of the waste takes all of it.
Move GreedyMove(const Table& table);

}  // namespace klondike::solver
