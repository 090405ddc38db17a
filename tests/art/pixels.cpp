/*
 * Names the main ink in a box of a picture by averaging the pixels that count as ink and comparing
 * the average's channels.
 */
#include "tests/art/pixels.h"

#include <algorithm>

namespace art_test {

Ink DominantInk(const std::function<engine::Color(int, int)>& at, int width, int height, double x0,
                double y0, double x1, double y1) {
  double r = 0, g = 0, b = 0;
  int count = 0;
  for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
    for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
      const engine::Color c = at(x, y);
      if (c.a < 0.9f) continue;
      const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      // Bright and nearly grey means paper: (0.95, 0.95, 0.9) is skipped, a yellow with blue at
      // 0.2 is kept.
      const bool paper = lo > 0.8f && hi - lo < 0.1f;
      if (paper) continue;
      r += c.r, g += c.g, b += c.b, ++count;
    }
  // Too few pixels to judge; this also keeps the division below from dividing by zero.
  if (count < 5) return Ink::None;
  r /= count, g /= count, b /= count;
  // Darkness is tested first; (0.1, 0.5, 0.7) passes on and becomes Blue.
  if (std::max({r, g, b}) < 0.4) return Ink::Black;
  if (r > g + 0.3 && r > b + 0.3) return Ink::Red;
  if (b > r + 0.3 && b > g + 0.15) return Ink::Blue;
  if (g > r + 0.3 && g > b + 0.15) return Ink::Green;
  return Ink::Other;
}

const char* InkName(Ink ink) {
  switch (ink) {
    case Ink::None:
      return "none";
    case Ink::Black:
      return "black";
    case Ink::Red:
      return "red";
    case Ink::Blue:
      return "blue";
    case Ink::Green:
      return "green";
    case Ink::Other:
      return "other";
  }
  return "?";
}

}  // namespace art_test
