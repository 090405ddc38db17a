#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::sdl {

// One visual of a drawn frame: its look as one number (what is drawn, where and how) and
// the screen pixels it may touch.
struct Drawn {
  std::uint64_t look = 0;
  SDL_Rect bounds{0, 0, 0, 0};
};

// The parts of the screen whose pixels may differ between a frame drawn from `before` and
// one drawn from `after`, both in drawing order. A pixel no visual added, removed or moved
// in the order touches is made of the same visuals in the same order, so it is unchanged:
// only the bounds of those visuals (the two lists' differences, found as the longest run
// they share) are damaged. Merged into at most `most` rectangles; the whole `screen` when
// the frames differ so much that drawing parts of it would not pay.
std::vector<SDL_Rect> Damage(std::span<const Drawn> before, std::span<const Drawn> after,
                             const SDL_Rect& screen, std::size_t most = 6);

}  // namespace engine::sdl
