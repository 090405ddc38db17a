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
  const float margin = std::max(0.f, std::min(40.f, (canvasWidth - 11 * w) / 2));
  p.ace.anchorMin = p.ace.anchorMax = {1, 1};
  p.ace.position = {-4 * w - margin, -20};
  p.start.anchorMin = p.start.anchorMax = {0, 1};
  p.start.position = {margin, -20};
  p.stockPosition = {-margin, -1.2f * h - 20};
  p.wastePosition = {-2 * w, 0};
  return p;
}

}  // namespace klondike
