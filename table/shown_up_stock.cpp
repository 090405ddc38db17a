/*
 * Keeps the waste's card list and lays its last three cards out as a fan. Cards join at the end of
 * the list, and FanSlot and SlotPosition turn a card's place in it into a position.
 * UpdateCardPosition skips busy cards and notes that a fan is pending, and OnCardSettled then lays
 * it again.
 */
#include "table/shown_up_stock.h"

#include <algorithm>

#include "engine/core/node.h"
#include "table/card.h"

namespace klondike {

// With 5 cards, positions 0 and 1 give -1 and 2, 3, 4 give slots 0, 1, 2; with 2 cards, positions
// 0 and 1 give slots 0 and 1.
int ShownUpStock::FanSlot(int position, int count) {
  if (position < count - 3) return -1;
  return std::min(position, position + 3 - count);
}

engine::Vec3 ShownUpStock::SlotPosition(int slot) const {
  const engine::Vec3 base = Position();
  if (slot <= 0) return base;
  const TableContext* context = table.Get();
  const float space = context ? context->HorizontalSpace() : 0.f;
  return {base.x + space * static_cast<float>(slot), base.y, 0};
}

engine::Vec3 ShownUpStock::GetNextCardPosition() const {
  // The slot the next card will have once added: with one card here it is 1, and from two cards on
  // it stays 2.
  if (children.empty()) return Position();
  return SlotPosition(std::min(2, Count()));
}

void ShownUpStock::DrawCards(const std::vector<engine::Handle<Card>>& cards) {
  for (auto& c : cards) {
    Card* card = c.Get();
    if (!card) continue;
    card->parentStack = HandleAs<CardStack>();
    children.push_back(c);
  }
  UpdateCardPosition();
  UpdateMovable();
}

void ShownUpStock::UpdateCardPosition() {
  fanPending_ = false;
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    Card* card = CardAt(i);
    if (!card) continue;
    // A card in the player's hand or on its way somewhere is left alone; the fan is laid
    // again once it has come to rest.
    if (card->IsBusy()) {
      fanPending_ = true;
      continue;
    }
    const int slot = FanSlot(i, count);
    if (slot < 0)
      card->node().SetWorldPosition(Position());
    else
      card->MoveToPosition(SlotPosition(slot), false);
    card->node().SetParent(&node());
  }
}

// Unlike UpdateCardPosition, this places busy cards too and starts no flight.
void ShownUpStock::LayOutAtOnce() {
  const int count = Count();
  for (int i = 0; i < count; ++i)
    if (Card* card = CardAt(i)) card->node().SetWorldPosition(SlotPosition(FanSlot(i, count)));
}

void ShownUpStock::AddCardsWithoutMove(const std::vector<engine::Handle<Card>>& cards) {
  for (auto& c : cards) {
    Card* card = c.Get();
    if (!card) continue;
    card->parentStack = HandleAs<CardStack>();
    card->node().SetParent(&node());
    children.push_back(c);
  }
  LayOutAtOnce();
  UpdateMovable();
}

// The card passed in is ignored: the drag goes to the top card, the only one playable.
void ShownUpStock::OnBeginDrag(Card&) {
  if (Card* top = GetTopCard()) top->BeginDrag();
}

void ShownUpStock::OnDrag(engine::Vec3 moveDelta) {
  if (Card* top = GetTopCard()) top->Dragging(moveDelta);
}

void ShownUpStock::MoveDraggingCardToNewStack(CardStack& newSlot) {
  nDraggingCard = 1;
  Card* top = GetTopCard();
  if (!top) return;
  // The card leaves this list before the new pile takes it, so it is not listed in both. The
  // others close up after REFAN_DELAY.
  children.pop_back();
  UpdateMovable();
  newSlot.AddCard(*top);
  Invoke(REFAN_DELAY, [this] { UpdateCardPosition(); });
}

void ShownUpStock::MoveDraggingBack() {
  if (Card* top = GetTopCard()) top->MoveBack();
}

void ShownUpStock::OnCardSettled(Card&) {
  if (fanPending_) UpdateCardPosition();
}

void ShownUpStock::TakeBackCards(const std::vector<engine::Handle<Card>>& cards,
                                 const CardStack& holder) {
  if (holder.stackType == StackType::Stock) {
    // An undone recycle: appended in the stock's order, so the card that was on top of the
    // stock is the bottom of the waste again.
    for (auto& c : cards)
      if (Card* card = c.Get()) card->TurnOver(true);
    DrawCards(cards);
  } else {
    for (auto& c : cards)
      if (Card* card = c.Get()) {
        card->TurnOver(true);
        AddCard(*card);
      }
  }
  UpdateCardPosition();
}

}  // namespace klondike
