#pragma once

#include "table/moving_step.h"

namespace klondike {

// Every score the table gives or takes for a move, in one place. Draws and recycles score
// nothing; a card turned face up by a move earns its own points as it turns.
struct ScoreTable {
  static constexpr int TO_FOUNDATION = 10;
  static constexpr int WASTE_TO_COLUMN = 5;
  static constexpr int FROM_FOUNDATION = -10;
  static constexpr int TURN_UP = 5;
  // Undo gives back no points for a move off a foundation, and charges for an undone
  // recycle, which earned none.
  static constexpr int UNDO_TO_FOUNDATION = -10;
  static constexpr int UNDO_FROM_WASTE = -5;  // a waste card taken back, or a recycle undone
  static constexpr int UNDO_TURN_DOWN = -5;   // the card the move had turned up goes back down

  // The points for recording this move (from pile, to pile).
  static int ForMove(int from, int to);
  // The points for taking the move back, not counting the turn-down.
  static int ForUndo(const MovingStep& step);
  // How the number of cards on the foundations changes with the move.
  static int FoundationDelta(int from, int to);
};

}  // namespace klondike
