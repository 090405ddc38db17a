// Fitting the table to the screen: the card size, the pile regions in portrait and in
// landscape, and re-laying everything when the screen turns or the window is resized.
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

void MainController::UpdateScreenOrientation() {
  const bool landscape = world().ScreenWidth() > world().ScreenHeight();
  // A desktop window is resized without turning; a new canvas size is handled like a
  // turn, so the cards always fit.
  const engine::Vec2 canvas = CanvasSize();
  if (landscape == isLandscape && canvas == laidOutCanvas_) return;
  if (status == SHARING || hasDragging) return;
  CalculateCardSize();
  isLandscape = landscape;
  laidOutCanvas_ = canvas;
  StartSequence(ApplyChangeOrientation());
}

engine::Sequence MainController::ApplyChangeOrientation() {
  if (Header* h = header.Get()) h->UpdateScreenOrientation(isLandscape);
  UpdateStackPosition(isLandscape);
  UpdateCardsSize();
  co_await engine::Wait(0.5f);
  for (auto& s : startStacks)
    if (CardStack* column = s.Get()) column->UpdateCardsPosition();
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
