/*
 * Rearranges the header strip and the bars and areas tied to it when the screen turns.
 * UpdateScreenOrientation sets anchors, pivot, offset and size for each node, and Place skips
 * nodes that are not set. SpreadMenuButtons works separately, on the buttons inside the menu bar.
 */
#include "table/header.h"

#include <vector>

#include "engine/core/node.h"

namespace klondike {
namespace {

// The menu bar: a full-width row along the bottom in portrait; in landscape a block in
// the bottom-right corner, above the strip and under the stock.
constexpr float kMenuHeight = 120;
constexpr float kLandscapeMenuWidth = 444;
constexpr float kLandscapeMenuHeight = 110;
constexpr float kLandscapeSideMargin = 5;
constexpr float kLandscapeMenuBottom = 100;

// The size is added to the span between the anchors: a width of 0 with anchors 0 to 1 fills the
// parent, while equal anchors make it the full width.
void Place(engine::Node* n, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
           engine::Vec2 position, engine::Vec2 size) {
  if (!n) return;
  if (!n->rect) n->rect = engine::RectLayout{};
  n->rect->SetAnchors(anchorMin, anchorMax);
  n->rect->pivot = pivot;
  n->rect->anchoredPosition = position;
  n->rect->sizeDelta = size;
}

}  // namespace

void Header::OnStart() {
  rect_ = node().handle();
}

// Finds the node itself if OnStart has not yet run, so the layout can be asked for early.
engine::Node* Header::Strip() {
  if (!rect_) rect_ = node().handle();
  engine::Node* strip = rect_.Get();
  if (strip && !strip->rect) strip->rect = engine::RectLayout{};
  return strip;
}

void Header::UpdateScreenOrientation(bool landscape) {
  if (engine::Node* b = background.Get()) b->SetActive(!landscape);
  if (engine::Node* strip = Strip()) {
    engine::RectLayout& r = *strip->rect;
    if (landscape) {
      r.anchoredPosition = {0, 50};
      r.SetAnchors({0, 0}, {1, 0});
    } else {
      r.anchoredPosition = {0, -40};
      r.SetAnchors({0, 1}, {1, 1});
    }
  }
  // Both bars get the same place, since one stands in for the other. In landscape they reach from
  // 100 to 210 above the parent's bottom edge.
  for (engine::Node* bar : {menuBar.Get(), solveBar.Get()}) {
    if (landscape)
      Place(bar, {1, 0}, {1, 0}, {1, 0}, {-kLandscapeSideMargin, kLandscapeMenuBottom},
            {kLandscapeMenuWidth, kLandscapeMenuHeight});
    else
      Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kMenuHeight});
  }
  for (engine::Node* area : {statusArea.Get(), raceArea.Get()}) {
    if (landscape)
      Place(area, {1, 0}, {1, 1}, {1, 0.5f}, {-kLandscapeSideMargin, 0}, {kLandscapeMenuWidth, 0});
    else
      Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  }
}

// Only active children with a hit area and a rectangle count. With four shown, the second spans
// 0.25 to 0.5 of the width. Call it again after showing or hiding a button.
void Header::SpreadMenuButtons() {
  engine::Node* bar = menuBar.Get();
  if (!bar) return;
  std::vector<engine::Node*> shown;
  for (auto& child : bar->children())
    if (child->hit && child->rect && child->ActiveSelf()) shown.push_back(child.get());
  const float n = static_cast<float>(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->rect->SetAnchors({i / n, 0}, {(i + 1) / n, 1});
}

}  // namespace klondike
