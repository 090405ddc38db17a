#pragma once

#include <string>

namespace engine {
class World;
}

namespace klondike {

// The game's scenes by number: the home screen, where the program opens, and the game.
inline constexpr int kHomeScene = 0;
inline constexpr int kGameScene = 1;

// Registers both scenes with the world.
void RegisterScenes(engine::World& world);

// Opens the game scene at once on the deal `text` (the deal text: 52 card numbers, single
// spaces) for draw three or one, instead of the home screen or a saved game; the deal is
// recorded as the last deal. False, with the reason in `problem`, when the text is not a
// deal.
bool OpenGameOnDeal(engine::World& world, const std::string& text, bool draw3,
                    std::string& problem);

// Builds the home scene's content into the world (what scene 0 runs).
void BuildHomeScene(engine::World& world);
// Builds the game scene's content into the world (what scene 1 runs).
void BuildGameScene(engine::World& world);

}  // namespace klondike
