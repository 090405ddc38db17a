#pragma once

// The moves the search tries from a position, and the foundation moves it makes without
// trying anything else.

#include <cstdint>
#include <vector>

#include "solver/position.h"
#include "solver/table.h"

namespace klondike::solver {

// One move of the search. The talon is searched by the cards it can bring to the waste's
// top rather than draw by draw: a talon step draws (and recycles) until its card is the
// waste's top, then plays that card.
struct Step {
  enum class Kind : std::uint8_t { Talon, Column, Foundation };
  Kind kind = Kind::Column;
  // Talon: the waste size that makes the card the top; column: 0..6; foundation: the suit.
  std::uint8_t from = 0;
  std::uint8_t start = 0;  // column: the first card of the run that moves
  std::uint8_t to = 0;     // the pile number it goes to: a foundation or a column
  std::int16_t score = 0;  // the higher, the sooner it is tried
};

// Makes a step the search found.
void Apply(Position& position, const Step& step);

// Makes the step in the game's moves, draws and recycles included, each checked against the
// rules, and writes them down; false when the rules refuse one.
bool Write(Position& position, const Step& step, std::vector<Move>& line);

// A foundation move that cannot cost the win: false when there is none.
bool FindSafeStep(const Position& position, Step& step);

// A card on a foundation that a winning line never needs back.
bool SafeOnFoundation(const Position& position, int card);

// Which card a step moves and the pile it takes it from.
struct Origin {
  int card = -1;
  int pile = -1;
};
Origin OriginOf(const Position& before, const Step& step);

// Which steps a search tries: all that can matter, or only the ones that win most deals,
// leaving out runs moved off a face-up card and cards taken back off a foundation.
enum class Scope { Every, Likely };

// A card the next step has to put to use: a card laid onto it, or, when `orHome`, the card
// itself onto its foundation, or, when `orBelow`, the card under it on its foundation taken
// back too. None when `card` is -1.
struct Use {
  int card = -1;
  bool orHome = false;
  bool orBelow = false;
};

// The use a step leaves owing: a run moved off a face-up card owes that card's use, a card
// taken back off a foundation its own, and, drawing one, a talon card laid on a column owes
// a card on it. Made at once, they lose nothing: a winning line can always put such a step
// off until just before its use, or just before another such step that its use needs too.
Use UseOwed(const Position& before, const Step& step);

// The steps worth trying, best first, leaving out the one that would take back the step
// that led here (its position is on the line already) and, when a use is owed, every step
// that does not make it (nor, searching every step, leaves a use owing itself).
void ListSteps(const Position& position, const Origin& arrival, const Use& owed, Scope scope,
               std::vector<Step>& steps);

}  // namespace klondike::solver
