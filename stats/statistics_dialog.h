#pragma once

#include "engine/core/handle.h"
#include "framework/dialog.h"

namespace klondike {

// The player's statistics: the best time, fewest moves and best score of won games, the
// races won and lost, and the last winning times as a chart. It only reads the store.
class StatisticsDialog : public Dialog {
 public:
  engine::Handle<engine::Node> bestTime;
  engine::Handle<engine::Node> bestMove;
  engine::Handle<engine::Node> bestScore;
  engine::Handle<engine::Node> winCount;
  engine::Handle<engine::Node> loseCount;
  engine::Handle<engine::Node> noWins;  // shown instead of the chart before a first win

  // Fills the labels from the store; a record of 0 (none yet) reads "-".
  void Fill();
  void DoneClick();
};

}  // namespace klondike
