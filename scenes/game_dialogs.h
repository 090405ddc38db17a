#pragma once

#include "engine/core/behaviour.h"

namespace art {
struct Sprites;
}

namespace klondike {

// Gives the dialog manager the templates of the game's own dialogs (the quit question, the
// pause dialog, the new-deal choice), making the app services first when this is the first
// scene. Each scene carries one; the services keep the templates across scenes.
class GameDialogs : public engine::Behaviour {
 public:
  void OnCreated() override;
};

}  // namespace klondike
