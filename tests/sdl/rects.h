#pragma once

#include <SDL.h>

#include <ostream>

// Comparing and printing SDL rectangles in expectations. Outside any namespace: found by
// argument-dependent lookup only there, where SDL_Rect is.
inline bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
inline std::ostream& operator<<(std::ostream& os, const SDL_Rect& r) {
  return os << "{" << r.x << "," << r.y << " " << r.w << "x" << r.h << "}";
}
