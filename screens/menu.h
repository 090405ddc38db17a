#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace klondike {

// The game scene's button bar, and the keys that press its buttons: Ctrl+Z or Backspace
// undo, H a hint, F2 or Ctrl+N the new-deal choice, A the solution, F1 the guide; Space or
// D tap the stock. A key does what its button does, while the button is there (the new
// deal is hidden in a race, the bar during a replay) and the table takes taps.
class Menu : public engine::Behaviour {
 public:
  static constexpr int HINT = 0, NEW = 1, UNDO = 2, PAUSE = 3, AUTO = 4, HELP = 5;

  std::vector<engine::Handle<engine::Node>> buttons;  // by index
  engine::Handle<engine::Node> guideContent;          // the how-to-play guide, shown by HELP

  // Every press clicks after its action.
  void OnClick(int index);
  void OnUpdate() override;

 private:
  // Presses button `index` as a tap on it would, when it is showing.
  void Press(int index);
};

}  // namespace klondike
