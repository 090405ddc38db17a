#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/visual.h"

namespace klondike {

// Shows the table background the player chose ("background_pref") on its node's image, and
// follows a change at once. Every changer on screen listens to the one event.
class BackgroundChanger : public engine::Behaviour {
 public:
  static engine::Event<> onBackgroundChanged;

  std::vector<engine::SpriteId> backgrounds;  // by background number

  void OnStart() override;
  void OnDestroyed() override;
  void UpdateBackground();

 private:
  engine::Event<>::Token token_ = 0;
};

}  // namespace klondike
