// Where the cards of a pile lie, and moving cards from one pile to another.
#include <algorithm>

#include "engine/core/node.h"
#include "table/card.h"
#include "table/card_stack.h"
#include "table/main_controller.h"

namespace klondike {

engine::Vec3 CardStack::Position() const {
  engine::Vec3 p = node().WorldPosition();
  p.z = 0;
  return p;
}

float CardStack::CardStep(const Card& card) const {
  const MainController* controller = MainController::instance.Get();
  const float space = controller ? controller->VerticalSpace() : 0.f;
  return card.IsShown() ? space : space * 0.5f;
}

engine::Vec3 CardStack::GetAboveCardPosition() const {
  const Card* top = GetTopCard();
  return top ? top->Position() : Position();
}

engine::Vec3 CardStack::GetNextCardPosition() const {
  const engine::Vec3 base = Position();
  if (stackType != StackType::Normal || children.empty()) return base;
  float sum = 0;
  for (const auto& c : children)
    if (const Card* card = c.Get()) sum += CardStep(*card);
  return {base.x, base.y - sum, 0};
}

void CardStack::UpdateCardsPosition() {
  if (stackType != StackType::Normal) return;
  const engine::Vec3 base = Position();
  float sum = 0;
  for (const auto& c : children) {
    Card* card = c.Get();
    if (!card) continue;
    card->node().SetWorldPosition({base.x, base.y - sum, 0});
    sum += CardStep(*card);
  }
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

void CardStack::ShakeCards(Card& card) {
  const int position = IndexOf(card);
  if (position < 0) return;
  for (int i = position; i < Count(); ++i)
    if (Card* c = CardAt(i)) c->ShakeCard();
  card.PlayShackSound();
}

}  // namespace klondike
