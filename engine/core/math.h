/*
 * Small value types for points, colours and rectangles, with arithmetic done component by
 * component.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Not a dot product: {2, 3} * {4, 5} is {8, 15}.
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

// A point on the table: x to the right, y upward, z the depth (0 for a settled card).
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec2 xy() const { return {x, y}; }
};

inline float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}
// t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  // r, g and b run from 0 to 255 but a from 0 to 1: Rgb(255, 0, 51, 0.5f) gives {1, 0, 0.2, 0.5}.
  static constexpr Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
  }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on the edge shared by two rectangles is in both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool Overlaps(const Rect& o) const {
    // Strict comparisons: spans 0 to 10 and 10 to 20 only touch, and 10 < 10 fails, so they do not
    // overlap.
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

}  // namespace engine
