#pragma once

// A winning line as the search found it, made as short as it will go and written out in
// the game's own moves.

#include <vector>

#include "solver/position.h"
#include "solver/steps.h"
#include "solver/table.h"

namespace klondike::solver {

// A card, with whatever lies on it, and the pile it goes to. Unlike a step it means the
// same wherever in a line it stands, so that moves can be left out of a line.
struct CardMove {
  int card = 0;
  int to = 0;
};

CardMove CardMoveOf(const Position& position, const Step& step);

// The game's moves of a line of card moves that wins from `start`, after leaving out each
// card move the win does without.
std::vector<Move> WinningLine(const Position& start, std::vector<CardMove> moves);

}  // namespace klondike::solver
