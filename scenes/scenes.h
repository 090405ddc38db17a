#pragma once

namespace engine {
class World;
}

namespace klondike {

// Registers the game's scenes with the world: 1 is the game scene. The home scene (0)
// comes with the home screen.
void RegisterScenes(engine::World& world);

// Builds the game scene's content into the world (what scene 1 runs).
void BuildGameScene(engine::World& world);

}  // namespace klondike
