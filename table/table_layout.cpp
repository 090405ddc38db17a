#include "table/table_layout.h"

#include <algorithm>

namespace klondike {

CardSize ComputeCardSize(float canvasWidth, float canvasScale, bool landscape) {
  CardSize s;
  const float limit = landscape ? kLandscapeSlotLimit : kPortraitSlotLimit;
  const float slots = landscape ? 11.f : 7.f;
  s.cardWidth = std::min((canvasWidth - kReservedCanvasWidth) / slots, limit);
  s.cardHeight = s.cardWidth / kDesignCardWidth * kDesignCardHeight;
  s.cardScale = s.cardWidth * kCardInSlot / kDesignCardWidth;
  s.cardRealWidth = s.cardWidth * kCardInSlot * canvasScale;
  s.cardRealHeight = s.cardHeight * kCardInSlot * canvasScale;
  return s;
}

StackPositions ComputeStackPositions(bool landscape, float w, float h, float canvasWidth) {
  StackPositions p;
  p.ace.size = {4 * w, h};
  p.start.size = {7 * w, h};
  p.stockSize = {w, h};
  if (!landscape) {
    p.ace.anchorMin = p.ace.anchorMax = {0, 1};
    p.ace.position = {5, -100};
    p.start.anchorMin = p.start.anchorMax = {0, 1};
    p.start.position = {5, -1.2f * h - 100};
    p.stockPosition = {-5, -100};
    p.wastePosition = {-1.8f * w, 0};
    return p;
  }
  // The seven columns from the left edge and the four foundations ending at the right one,
  // 40 units in while there is room. Between the two groups stays a gap of at least a
  // quarter of a card, so the band never reads as eleven columns: where the slots leave
  // less, the margins shrink first and then the piles of both groups stand a little closer.
  const float card = w * kCardInSlot;
  const float padding = w - card;  // what two neighbouring slots leave between their cards
  const float groupGap = kLandscapeGroupGap * card - padding;
  const float slack = canvasWidth - 11 * w;
  float pitch = w;
  float margin = std::min(kMaxLandscapeMargin, (slack - groupGap) / 2);
  if (margin < kMinLandscapeMargin) {
    margin = kMinLandscapeMargin;
    pitch = (canvasWidth - 2 * margin - (1 + kLandscapeGroupGap) * card) / 10;
  }
  p.ace.size = {4 * pitch, h};
  p.start.size = {7 * pitch, h};
  p.ace.anchorMin = p.ace.anchorMax = {1, 1};
  p.ace.position = {-4 * pitch - margin, -20};
  p.start.anchorMin = p.start.anchorMax = {0, 1};
  p.start.position = {margin, -20};
  p.stockPosition = {-margin, -1.2f * h - 20};
  p.wastePosition = {-2 * w, 0};
  return p;
}

ColumnStepSizes FitColumnSteps(int nDown, int nUp, float space, float room) {
  const float down = static_cast<float>(nDown), up = static_cast<float>(nUp);
  room = std::max(0.f, room);
  // A hair of slack, so a column fitted to its room is not refitted over a rounding error.
  auto fits = [&](const ColumnStepSizes& s) {
    return down * s.faceDown + up * s.faceUp <= room * 1.0001f + 1e-6f;
  };
  ColumnStepSizes s{space * 0.5f, space};
  if (fits(s)) return s;
  if (nDown > 0) {
    s.faceDown = std::max(space * kMinFaceDownStep, (room - up * s.faceUp) / down);
    if (fits(s)) return s;
  }
  if (nUp > 0) {
    s.faceUp = std::max(space * kMinFaceUpStep, (room - down * s.faceDown) / up);
    if (fits(s)) return s;
  }
  // Even the closest readable steps pass the floor: keep every card on the screen.
  const float shrink = room / (down * s.faceDown + up * s.faceUp);
  return {s.faceDown * shrink, s.faceUp * shrink};
}

}  // namespace klondike
