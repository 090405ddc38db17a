#pragma once

namespace engine {
class World;
}

namespace klondike {

// The game's scenes by number: the home screen, where the program opens, and the game.
inline constexpr int kHomeScene = 0;
inline constexpr int kGameScene = 1;

// Registers both scenes with the world.
void RegisterScenes(engine::World& world);

// Builds the home scene's content into the world (what scene 0 runs).
void BuildHomeScene(engine::World& world);
// Builds the game scene's content into the world (what scene 1 runs).
void BuildGameScene(engine::World& world);

}  // namespace klondike
