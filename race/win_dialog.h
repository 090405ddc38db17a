#pragma once

#include "engine/core/handle.h"
#include "table/race_parts.h"

namespace engine {
class Node;
}

namespace klondike {

// The dialog of a race the player won: the races won and lost, the three link buttons of
// the game's pages and a button that closes it.
class WinDialog : public RaceResultDialog {
 public:
  engine::Handle<engine::Node> win;
  engine::Handle<engine::Node> lose;

  void SetInfo(int winValue, int loseValue) override;
};

}  // namespace klondike
