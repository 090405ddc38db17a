#pragma once

#include "engine/core/handle.h"
#include "framework/result_dialog.h"

namespace klondike {

// The result of a won game: its time, moves and score beside the player's best records,
// which it updates, and three links to the game's pages.
class CompleteDialog : public ResultDialog {
 public:
  engine::Handle<engine::Node> time;
  engine::Handle<engine::Node> move;
  engine::Handle<engine::Node> score;
  engine::Handle<engine::Node> bestTime;
  engine::Handle<engine::Node> bestMove;
  engine::Handle<engine::Node> bestScore;

  void SetInfo(int timeValue, int moveValue, int scoreValue);
};

}  // namespace klondike
