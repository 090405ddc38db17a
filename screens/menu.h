#pragma once

#include "engine/core/behaviour.h"

namespace klondike {

// The game scene's button bar.
class Menu : public engine::Behaviour {
 public:
  static constexpr int HINT = 0, NEW = 1, UNDO = 2, PAUSE = 3, AUTO = 4, HELP = 5;

  // Every press clicks after its action.
  void OnClick(int index);
};

}  // namespace klondike
