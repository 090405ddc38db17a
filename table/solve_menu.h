#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace klondike {

// The bar that controls a solution replay: stop, and play or pause (one of the two shows).
class SolveMenu : public engine::Behaviour {
 public:
  static constexpr int STOP = 0, PLAY = 1, PAUSE = 2;

  engine::Handle<engine::Node> playBtn;
  engine::Handle<engine::Node> pauseBtn;

  void OnClick(int index);
  void UpdateButtons(bool playing);
};

}  // namespace klondike
