#pragma once

namespace klondike {

// How the next game scene is to be played, set by the home screen before it enters the
// game: a race or a normal game, and whether the competitor is simulated. The game
// controller copies the first two when its scene starts.
struct GameState {
  static inline bool isMultiplayer = false;
  static inline bool isUsingBot = false;
  static inline bool isMultiplayerFinished = false;
};

}  // namespace klondike
