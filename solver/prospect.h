#pragma once

#include "solver/position.h"

namespace klondike::solver {

// False when the position can be told lost without a search: some card can never reach its
// foundation even if every card could be wherever it might ever be, all at once.
//
// It follows what might ever happen, each thing only once what it needs might have
// happened: a card reaches its foundation once the one before it has and it lies on top of
// a column or in the talon; a card lies on top of a column once the card that lay on it
// has left; a card leaves the card under it, face up, for its foundation, for a card that
// might lie on top of a column, or as a king for an empty column; a column might be empty
// once its bottom card has left, a king for its foundation; a talon card comes down onto a card
// that might lie on top of a column, a foundation card too once the cards over it have
// come down. Every step of any winning line is one of these, so a card this never brings
// home cannot be brought home by play.
bool MayBeWon(const Position& position);

}  // namespace klondike::solver
