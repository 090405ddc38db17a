#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace klondike {

// The home scene's start-up object: the frame rate, and the back key, which always asks
// whether to quit.
class FirstSceneController : public engine::Behaviour {
 public:
  static constexpr int kFrameRate = 60;
  static engine::Handle<FirstSceneController> instance;

  void OnCreated() override;
  void OnUpdate() override;
};

}  // namespace klondike
