#pragma once

// What the renderer makes of one visual of a frame; shared by the renderer's own files.

#include <SDL.h>

#include <cstdint>

#include "engine/core/math.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

struct RenderCommand {
  enum class Kind : std::uint8_t { Picture, Rect, Screen };
  Kind kind = Kind::Picture;
  TextureKey key;  // pictures
  Vec2 origin, pivot;
  Vec2 size;                     // on screen, signed; labels: the stretch of the text's own
  bool sizeFromTexture = false;  // labels know their size once their text is made
  bool exact = false;            // drawn at its own pixel size: snapped, never filtered
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  // the tint and alpha, or the fill
  std::uint64_t look = 0;                           // all of the above as one number
  // Where it lands, worked out once a frame:
  const TextureCache::Texture* texture = nullptr;  // pictures, once cached or made
  SDL_FRect dst{};
  SDL_Rect at{};      // exact pictures and fills: the whole pixels; others: those touched
  SDL_Rect bounds{};  // `at` on the screen
  bool flip = false;
  // What shows of it in the part of the screen being drawn, worked out from the top down:
  SDL_Rect visible{};
  bool shown = false;
};

// The node's position is the pivot point; screen y grows downward while node y grows
// upward, so the pivot's y fraction counts from the bottom. A negative size mirrors.
inline SDL_FRect Place(Vec2 origin, Vec2 pivot, Vec2 size) {
  const float x0 = origin.x - pivot.x * size.x;
  const float y0 = origin.y - (1 - pivot.y) * size.y;
  return {x0 < x0 + size.x ? x0 : x0 + size.x, y0 < y0 + size.y ? y0 : y0 + size.y,
          size.x < 0 ? -size.x : size.x, size.y < 0 ? -size.y : size.y};
}

}  // namespace engine::sdl
