#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace klondike {

// The game scene's button bar.
class Menu : public engine::Behaviour {
 public:
  static constexpr int HINT = 0, NEW = 1, UNDO = 2, PAUSE = 3, AUTO = 4, HELP = 5;

  engine::Handle<engine::Node> guideContent;  // the how-to-play guide, shown by HELP

  // Every press clicks after its action.
  void OnClick(int index);
};

}  // namespace klondike
