#pragma once

#include "engine/core/behaviour.h"

namespace klondike {

// The game scene's button bar. Undo works; the other buttons are wired with the menus
// and dialogs that answer them (hint, new deal, pause, solution, help).
class MenuBar : public engine::Behaviour {
 public:
  static constexpr int HINT = 0, NEW = 1, UNDO = 2, PAUSE = 3, AUTO = 4, HELP = 5;

  void OnClick(int index);
};

}  // namespace klondike
