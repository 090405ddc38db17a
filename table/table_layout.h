#pragma once

#include "engine/core/math.h"

namespace klondike {

// The card size for a table canvas: one slot per pile across the canvas (seven in
// portrait, eleven in landscape), the card 95 % of its slot.
struct CardSize {
  float cardWidth = 0, cardHeight = 0, cardScale = 1, cardRealWidth = 0, cardRealHeight = 0;
};

inline constexpr float kPortraitSlotLimit = 102;
inline constexpr float kLandscapeSlotLimit = 140;
inline constexpr float kReservedCanvasWidth = 10;
inline constexpr float kCardInSlot = 0.95f;
inline constexpr float kDesignCardWidth = 80, kDesignCardHeight = 110;
inline constexpr float kVerticalSpaceFactor = 0.3f;
inline constexpr float kHorizontalSpaceFactor = 0.4f;

// `canvasWidth` in canvas units, `canvasScale` table units per canvas unit.
CardSize ComputeCardSize(float canvasWidth, float canvasScale, bool landscape);

// Where the pile regions go, as anchored positions in canvas units.
struct RegionPlace {
  engine::Vec2 anchorMin, anchorMax, position, size;
};
struct StackPositions {
  RegionPlace ace, start;
  engine::Vec2 stockPosition, stockSize;
  engine::Vec2 wastePosition;  // relative to the waste's anchor in the stock region
};

// w, h: the slot size. The landscape band keeps 40 units at its sides only while the
// eleven slots leave room for them; otherwise the margins shrink to what is left, so the
// tableau and the foundations never overlap.
StackPositions ComputeStackPositions(bool landscape, float w, float h, float canvasWidth);

}  // namespace klondike
