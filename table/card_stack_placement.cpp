// Where the cards of a pile lie, and moving cards from one pile to another.
#include <algorithm>

#include "engine/core/node.h"
#include "table/card.h"
#include "table/card_stack.h"
#include "table/table_layout.h"

namespace klondike {

engine::Vec3 CardStack::Position() const {
  engine::Vec3 p = node().WorldPosition();
  p.z = 0;
  return p;
}

std::vector<float> CardStack::ColumnSteps(int count) const {
  std::vector<float> steps;
  const TableContext* context = table.Get();
  if (!context || count <= 0) return steps;
  int nDown = 0;
  for (int i = 0; i < count; ++i)
    if (const Card* card = CardAt(i); card && !card->IsShown()) ++nDown;
  const float room = Position().y - context->ColumnFloor();
  const ColumnStepSizes size = FitColumnSteps(nDown, count - nDown, context->VerticalSpace(), room);
  for (int i = 0; i < count; ++i) {
    const Card* card = CardAt(i);
    steps.push_back(card && card->IsShown() ? size.faceUp : size.faceDown);
  }
  return steps;
}

engine::Vec3 CardStack::GetAboveCardPosition() const {
  const Card* top = GetTopCard();
  return top ? top->Position() : Position();
}

engine::Vec3 CardStack::GetNextCardPosition() const {
  const engine::Vec3 base = Position();
  if (stackType != StackType::Normal || children.empty()) return base;
  // Every card now in the pile lies above the next one.
  float sum = 0;
  for (float step : ColumnSteps(Count())) sum += step;
  return {base.x, base.y - sum, 0};
}

void CardStack::UpdateCardsPosition() {
  if (stackType != StackType::Normal) return;
  const engine::Vec3 base = Position();
  const std::vector<float> steps = ColumnSteps(Count() - 1);
  float sum = 0;
  for (int i = 0; i < Count(); ++i) {
    if (Card* card = CardAt(i)) card->node().SetWorldPosition({base.x, base.y - sum, 0});
    if (i < static_cast<int>(steps.size())) sum += steps[i];
  }
}

void CardStack::LayOutAtOnce() {
  if (stackType == StackType::Normal) {
    UpdateCardsPosition();
    return;
  }
  for (auto& c : children)
    if (Card* card = c.Get()) card->node().SetWorldPosition(Position());
}

void CardStack::AddCard(Card& card) {
  // The caller has already taken the card out of its old pile; that pile closes the gap.
  if (CardStack* old = card.parentStack.Get()) old->UpdateCardsPosition();
  card.parentStack = HandleAs<CardStack>();
  // Asked before the card joins, so the cards of a run added one after another get
  // consecutive slots while their moves are still under way.
  const engine::Vec3 target = GetNextCardPosition();
  card.MoveToPosition(target, true);
  children.push_back(card.HandleAs<Card>());
  UpdateMovable();
}

void CardStack::AddCardWithoutMove(Card& card) {
  card.parentStack = HandleAs<CardStack>();
  card.node().SetWorldPosition(GetNextCardPosition());
  card.node().SetParent(&node());
  children.push_back(card.HandleAs<Card>());
  UpdateMovable();
  UpdateCardsPosition();
}

std::vector<engine::Handle<Card>> CardStack::RemoveCards(int nCard) {
  std::vector<engine::Handle<Card>> removed;
  for (int i = 0; i < nCard && !children.empty(); ++i) {
    removed.push_back(children.back());
    children.pop_back();
  }
  UpdateMovable();
  return removed;
}

void CardStack::ShowAboveCard() {
  Card* top = GetTopCard();
  if (!top) return;
  if (!top->IsShown()) top->ShowCard(true);
  UpdateCardsPosition();
}

void CardStack::OnBeginDrag(Card& card) {
  const int position = IndexOf(card);
  if (position < 0) return;
  nDraggingCard = Count() - position;
  for (int i = position; i < Count(); ++i)
    if (Card* c = CardAt(i)) c->BeginDrag();
}

void CardStack::OnDrag(engine::Vec3 moveDelta) {
  for (int i = std::max(0, Count() - nDraggingCard); i < Count(); ++i)
    if (Card* c = CardAt(i)) c->Dragging(moveDelta);
}

void CardStack::MoveDraggingCardToNewStack(CardStack& newStack) {
  auto lifted = RemoveCards(nDraggingCard);
  std::reverse(lifted.begin(), lifted.end());
  ShowAboveCard();
  for (auto& c : lifted)
    if (Card* card = c.Get()) newStack.AddCard(*card);
}

void CardStack::MoveDraggingBack() {
  for (int i = std::max(0, Count() - nDraggingCard); i < Count(); ++i)
    if (Card* c = CardAt(i)) c->MoveBack();
}

void CardStack::CancelDrag() {
  for (int i = std::max(0, Count() - nDraggingCard); i < Count(); ++i)
    if (Card* c = CardAt(i)) c->EndDragAtOnce();
  LayOutAtOnce();
}

void CardStack::OnCardSettled(Card& card) {
  // A column closes up behind its arrivals. On a foundation or the stock a card that flew
  // to where the pile was (the screen changed under it) lands where the pile is.
  if (stackType == StackType::Normal)
    UpdateCardsPosition();
  else
    card.node().SetWorldPosition(Position());
}

void CardStack::ShakeCards(Card& card) {
  const int position = IndexOf(card);
  if (position < 0) return;
  for (int i = position; i < Count(); ++i)
    if (Card* c = CardAt(i)) c->ShakeCard();
  card.PlayShackSound();
}

void CardStack::TakeBackCards(const std::vector<engine::Handle<Card>>& cards, const CardStack&) {
  // A column (or a foundation) gets its run back lowest card first, each lifted above the
  // piles for its flight home.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it)
    if (Card* card = it->Get()) {
      AddCard(*card);
      card->BringToAbove();
    }
}

}  // namespace klondike
