/*
 * Compile-time constants: the card count and movement speeds the table code shares.
 */
#pragma once

namespace klondike {

// Game-wide numbers.
struct Const {
  static constexpr float MOVE_SPEED = 15.0f;
  static constexpr float HINT_MOVE_SPEED = 6.0f;
  static constexpr int NUM_OF_CARDS = 52;
};

}  // namespace klondike
