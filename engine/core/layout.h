#pragma once

#include "engine/core/math.h"

namespace engine {

// The canvas rule. The table is laid out on a canvas measured in canvas units:
// a portrait screen (width <= height) gets a canvas 720 units wide whose height follows
// the screen's aspect, a landscape screen one 720 units high whose width follows it.
// 100 canvas units make one table unit, and the canvas is centred on the table origin.
inline constexpr float kCanvasShortSide = 720;
inline constexpr float kTableUnitsPerCanvasUnit = 0.01f;

inline Vec2 CanvasSizeFor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return {kCanvasShortSide, kCanvasShortSide};
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  if (w > h) return {kCanvasShortSide * w / h, kCanvasShortSide};
  return {kCanvasShortSide, kCanvasShortSide * h / w};
}

// A rectangle laid out against its parent's rectangle, as on a UI canvas: anchors are
// fractions of the parent's rectangle, the pivot a fraction of this one, the anchored
// position the pivot's offset from the anchor point, and sizeDelta what the size adds
// to the anchors' span (the whole size when both anchors coincide).
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
};

// A node that can be hit by the pointer: a rectangle in the node's own units around its
// position, or the whole screen.
struct HitArea {
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  bool fitRect = false;
  bool fullScreen = false;
};

}  // namespace engine
