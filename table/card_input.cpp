// A card's answers to the pointer: drags and taps.
#include "engine/core/node.h"
#include "framework/sound.h"
#include "table/card.h"
#include "table/card_stack.h"
#include "table/main_controller.h"
#include "table/shown_up_stock.h"
#include "table/stock.h"

namespace klondike {
namespace {

// The first touch of a game starts it and its clock; later ones leave the clock alone.
void StartPlaying(MainController& controller) {
  if (controller.status == MainController::PLAYING) return;
  controller.status = MainController::PLAYING;
  controller.StartTimer();
}

}  // namespace

void Card::OnDragStart(const engine::PointerEvent& e) {
  CardStack* pile = parentStack.Get();
  MainController* controller = MainController::instance.Get();
  if (!showing || !pile || !controller || !pile->MovableCard(*this) || isHint ||
      MainController::hasDragging || Stock::drawing)
    return;
  MainController::hasDragging = true;
  beginTouchPosition = {e.table.x, e.table.y, 0};
  pile->OnBeginDrag(*this);
  dragging = true;
  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::MoveCard);
  StartPlaying(*controller);
}

void Card::OnDrag(const engine::PointerEvent& e) {
  if (!dragging) return;
  if (CardStack* pile = parentStack.Get())
    pile->OnDrag(engine::Vec3{e.table.x, e.table.y, 0} - beginTouchPosition);
}

void Card::OnDragEnd(const engine::PointerEvent&) {
  if (!dragging) return;
  CardStack* source = parentStack.Get();
  MainController* controller = MainController::instance.Get();
  CardStack* target =
      source && controller ? controller->FindNearestCardStack(source, *this) : nullptr;
  if (target) {
    const int movable = source->nMovable;
    source->MoveDraggingCardToNewStack(*target);
    controller->TrackMoving(source->stackIndex, target->stackIndex, source->nDraggingCard, movable);
  } else if (source) {
    source->MoveDraggingBack();
  }
  dragging = false;
}

void Card::OnClick() {
  AutoClick(false);
}

bool Card::AutoClick(bool ignoreDragging) {
  CardStack* pile = parentStack.Get();
  MainController* controller = MainController::instance.Get();
  if (isHint || !pile || !controller) return false;
  if (!ignoreDragging && (MainController::hasDragging || Stock::drawing)) return false;
  StartPlaying(*controller);

  if (auto* stock = dynamic_cast<Stock*>(pile)) {
    if (showing) return false;
    const int movable = stock->nMovable;
    const auto drawsBefore = stock->drawCount;
    stock->StartSequence(stock->StartDrawCards());
    // A refused draw (a card still moving, a draw already running) took nothing and is
    // not a move.
    const ShownUpStock* waste = stock->shownUpStock.Get();
    if (stock->drawCount != drawsBefore && waste)
      controller->TrackMoving(stock->stackIndex, waste->stackIndex, stock->nDraggingCard, movable);
    return false;
  }
  if (!showing) return false;
  if (pile->MovableCard(*this) && controller->AutoMove(*this)) return true;
  // On the waste only the top card reacts.
  const bool underWasteTop = dynamic_cast<ShownUpStock*>(pile) && !IsAboveCard();
  if (!underWasteTop) pile->ShakeCards(*this);
  return false;
}

}  // namespace klondike
