#pragma once

// Reading painted pictures back in the art tests.

#include <functional>
#include <ostream>

#include "engine/core/math.h"

namespace art_test {

enum class Ink { None, Black, Red, Blue, Green, Other };

// The ink of the picture's pixels in a box (fractions of width and height): the average of the
// pixels that are neither paper nor transparent, named. `at` reads one pixel.
Ink DominantInk(const std::function<engine::Color(int, int)>& at, int width, int height, double x0,
                double y0, double x1, double y1);
const char* InkName(Ink ink);
inline std::ostream& operator<<(std::ostream& out, Ink ink) {
  return out << InkName(ink);
}

}  // namespace art_test
