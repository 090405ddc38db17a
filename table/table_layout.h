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
// Landscape: the margins at the band's sides, and the least gap between the columns and
// the foundations, in card widths.
inline constexpr float kMaxLandscapeMargin = 40, kMinLandscapeMargin = 5;
inline constexpr float kLandscapeGroupGap = 0.25f;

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

// w, h: the slot size. In landscape the band keeps 40 units at its sides and a clear gap
// between the columns and the foundations; where the eleven slots leave too little room the
// margins shrink, then the piles' pitch.
StackPositions ComputeStackPositions(bool landscape, float w, float h, float canvasWidth);

// The steps down a column, in table units. A face-up card takes one VerticalSpace (`space`)
// and a face-down card half of one, as long as the steps add up to no more than `room`.
// A longer column steps closer, just enough to fit: face-down steps first, down to a thin
// edge, then face-up steps, down to what still shows a card's rank, then all alike.
struct ColumnStepSizes {
  float faceDown = 0, faceUp = 0;
};
inline constexpr float kMinFaceDownStep = 0.1f;  // of VerticalSpace
inline constexpr float kMinFaceUpStep = 0.6f;    // of VerticalSpace
// What a column's last card keeps clear above the bars under the columns, in card heights.
inline constexpr float kColumnFloorGap = 0.03f;
ColumnStepSizes FitColumnSteps(int nDown, int nUp, float space, float room);

}  // namespace klondike
