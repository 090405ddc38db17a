// Fitting the table to the screen: the card size, the pile regions in portrait and in
// landscape, and re-laying everything when the screen turns or the window is resized.
#include <algorithm>

#include "engine/core/node.h"
#include "table/main_controller.h"
#include "table/table_layout.h"

namespace klondike {

float MainController::CanvasScale() const {
  const engine::Node* canvas = canvasRect.Get();
  return canvas ? canvas->WorldScale().x : engine::kTableUnitsPerCanvasUnit;
}

engine::Vec2 MainController::CanvasSize() const {
  const engine::Node* canvas = canvasRect.Get();
  if (!canvas) return world().CanvasSize();
  const engine::Rect r = canvas->LocalRect();
  return {r.w, r.h};
}

void MainController::CalculateCardSize() {
  isLandscape = world().ScreenWidth() > world().ScreenHeight();
  const CardSize s = ComputeCardSize(CanvasSize().x, CanvasScale(), isLandscape);
  cardWidth = s.cardWidth;
  cardHeight = s.cardHeight;
  cardScale = s.cardScale;
  cardRealWidth = s.cardRealWidth;
  cardRealHeight = s.cardRealHeight;
}

float MainController::VerticalSpace() const {
  const engine::Node* canvas = canvasRect.Get();
  const float scale = canvas ? canvas->WorldScale().y : engine::kTableUnitsPerCanvasUnit;
  return cardHeight * scale * kVerticalSpaceFactor;
}

float MainController::HorizontalSpace() const {
  return cardWidth * CanvasScale() * kHorizontalSpaceFactor;
}

void MainController::InitScreenOrientation() {
  if (Header* h = header.Get()) h->UpdateScreenOrientation(isLandscape);
  UpdateStackPosition(isLandscape);
  laidOutCanvas_ = CanvasSize();
}

bool MainController::LayoutPending() const {
  const bool landscape = world().ScreenWidth() > world().ScreenHeight();
  return landscape != isLandscape || CanvasSize() != laidOutCanvas_;
}

void MainController::UpdateScreenOrientation() {
  // A desktop window is resized without turning; a new canvas size is handled like a
  // turn, so the cards always fit.
  if (!LayoutPending()) return;
  const bool landscape = world().ScreenWidth() > world().ScreenHeight();
  const engine::Vec2 canvas = CanvasSize();
  if (status == SHARING) return;
  // A card in the player's hand would hang over the old layout and be dropped on the new
  // one: the drag ends at once, the card back on its pile.
  CancelDrags();
  // Cards in flight land first; the new layout follows in the first frame after.
  if (AnyCardBusy()) return;
  CalculateCardSize();
  isLandscape = landscape;
  laidOutCanvas_ = canvas;
  layoutSequence_ = StartSequence(ApplyChangeOrientation());
}

void MainController::CancelDrags() {
  for (auto& c : cards)
    if (Card* card = c.Get(); card && card->dragging)
      if (CardStack* pile = card->Pile()) pile->CancelDrag();
}

float MainController::ColumnFloor() const {
  // The top of whatever lies under the columns: the button bars, and in landscape the
  // header strip along the bottom.
  const engine::Node* canvas = canvasRect.Get();
  const engine::Node* region = startRegion.Get();
  float floor = canvas ? canvas->WorldRect().y : -world().CanvasSize().y * CanvasScale() / 2;
  if (region) {
    const engine::Rect columns = region->WorldRect();
    const float columnsTop = columns.y + columns.h;
    const engine::Node* strip = header ? &header->node() : nullptr;
    for (const engine::Node* bar : {const_cast<const engine::Node*>(menu.Get()),
                                    const_cast<const engine::Node*>(solveMenu.Get()), strip}) {
      if (!bar || !bar->ActiveInHierarchy()) continue;
      const engine::Rect r = bar->WorldRect();
      const bool under = r.x < columns.x + columns.w && columns.x < r.x + r.w;
      if (under && r.y + r.h <= columnsTop) floor = std::max(floor, r.y + r.h);
    }
  }
  return floor + cardRealHeight * (0.5f + kColumnFloorGap);
}

engine::Sequence MainController::ApplyChangeOrientation() {
  if (Header* h = header.Get()) h->UpdateScreenOrientation(isLandscape);
  UpdateStackPosition(isLandscape);
  UpdateCardsSize();
  co_await engine::Wait(0.5f);
  // The columns take the new spacing; a card that landed while the piles moved is put
  // back on its pile.
  for (CardStack* pile : AllStacks()) pile->LayOutAtOnce();
}

void MainController::UpdateStackPosition(bool landscape) {
  const StackPositions p = ComputeStackPositions(landscape, cardWidth, cardHeight, CanvasSize().x);
  auto place = [](engine::Node* region, const RegionPlace& at) {
    if (!region) return;
    if (!region->rect) region->rect = engine::RectLayout{};
    region->rect->anchoredPosition = at.position;
    region->rect->sizeDelta = at.size;
    region->rect->SetAnchors(at.anchorMin, at.anchorMax);
  };
  place(aceRegion.Get(), p.ace);
  place(startRegion.Get(), p.start);
  if (engine::Node* region = stockRegion.Get()) {
    if (!region->rect) region->rect = engine::RectLayout{};
    region->rect->anchoredPosition = p.stockPosition;
    region->rect->sizeDelta = p.stockSize;
  }
  if (ShownUpStock* waste = shownUpStock.Get()) {
    engine::Node& n = waste->node();
    if (!n.rect) n.rect = engine::RectLayout{};
    n.rect->anchoredPosition = p.wastePosition;
  }
}

void MainController::UpdateCardsSize() {
  for (auto& c : cards)
    if (Card* card = c.Get()) card->node().SetScale(cardScale);
}

}  // namespace klondike
