// A card's answers to the pointer: drags and taps.
#include "engine/core/node.h"
#include "framework/sound.h"
#include "table/card.h"
#include "table/card_stack.h"
#include "table/shown_up_stock.h"
#include "table/stock.h"

namespace klondike {

// Every refusal comes before the first change, so a false result leaves the pile and the table
// untouched. Once it succeeds, `dragging` stays set until Drop or EndDragAtOnce clears it.
bool Card::Lift() {
  CardStack* pile = parentStack.Get();
  TableContext* context = table.Get();
  if (!showing || !pile || !context || !pile->MovableCard(*this) || isHint || context->IsBusy())
    return false;
  pile->OnBeginDrag(*this);
  dragging = true;
  if (Sound* sound = Sound::instance.Get()) sound->Play(Sound::Others::MoveCard);
  context->StartPlaying();
  return true;
}

void Card::Drop(CardStack* target) {
  if (!dragging) return;
  CardStack* source = parentStack.Get();
  TableContext* context = table.Get();
  if (target && source && context) {
    // Read before the cards leave, because the move may change the source's count and TrackMoving
    // is given the earlier one.
    const int movable = source->nMovable;
    source->MoveDraggingCardToNewStack(*target);
    context->TrackMoving(source->stackIndex, target->stackIndex, source->nDraggingCard, movable);
  } else if (source) {
    source->MoveDraggingBack();
  }
  dragging = false;
}

void Card::OnDragStart(const engine::PointerEvent& e) {
  // Stored even if Lift refuses; OnDrag and OnDragEnd then do nothing because `dragging` is false.
  beginTouchPosition = {e.table.x, e.table.y, 0};
  Lift();
}

void Card::OnDrag(const engine::PointerEvent& e) {
  if (!dragging) return;
  if (CardStack* pile = parentStack.Get())
    pile->OnDrag(engine::Vec3{e.table.x, e.table.y, 0} - beginTouchPosition);
}

void Card::OnDragEnd(const engine::PointerEvent&) {
  if (!dragging) return;
  CardStack* source = parentStack.Get();
  const TableContext* context = table.Get();
  // When no pile is found the target is null, and Drop sends the cards back.
  Drop(source && context ? context->FindNearestCardStack(source, *this) : nullptr);
}

void Card::OnClick() {
  AutoClick(false);
}

// True only when AutoMove took the card. A draw from the stock returns false even though it is
// tracked as a move, so callers cannot read false as "nothing happened".
bool Card::AutoClick(bool ignoreDragging) {
  CardStack* pile = parentStack.Get();
  TableContext* context = table.Get();
  if (isHint || !pile || !context) return false;
  if (!ignoreDragging && context->IsBusy()) return false;
  context->StartPlaying();

  if (pile->stackType == CardStack::StackType::Stock) {
    if (showing) return false;
    auto& stock = static_cast<Stock&>(*pile);
    // As in Drop, taken before the draw can change it.
    const int movable = stock.nMovable;
    const ShownUpStock* waste = stock.shownUpStock.Get();
    // A refused draw (a card still moving, a draw already running) took nothing and is
    // not a move.
    if (stock.Draw() > 0 && waste)
      context->TrackMoving(stock.stackIndex, waste->stackIndex, stock.nDraggingCard, movable);
    return false;
  }
  if (!showing) return false;
  // A card that cannot be lifted, or that finds no place, falls through to the shake.
  if (pile->MovableCard(*this) && context->AutoMove(*this)) return true;
  // On the waste only the top card reacts.
  const bool underWasteTop = pile->stackType == CardStack::StackType::ShownStock && !IsAboveCard();
  if (!underWasteTop) pile->ShakeCards(*this);
  return false;
}

}  // namespace klondike
