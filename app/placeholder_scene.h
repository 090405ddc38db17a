#pragma once

#include "engine/core/world.h"

namespace app {

// Scene 0 until the game's own scenes replace it: the felt and the game's name.
void RegisterPlaceholderScene(engine::World& world);

}  // namespace app
