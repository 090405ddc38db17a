// Moves: where a dropped card lands, what a tap does, recording and scoring each move,
// and taking moves back.
#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "stats/status_bar.h"
#include "table/main_controller.h"
#include "table/score_table.h"

namespace klondike {

CardStack* MainController::FindNearestCardStack(CardStack* currentStack, Card& card) const {
  std::vector<CardStack*> candidates;
  for (auto& a : aceStacks) candidates.push_back(a.Get());
  for (auto& s : startStacks) candidates.push_back(s.Get());

  const engine::Vec3 at = card.Position();
  float best = 100000;
  CardStack* answer = nullptr;
  for (CardStack* candidate : candidates) {
    if (!candidate || candidate == currentStack) continue;
    // A run of two or more cards never lands on a foundation.
    if (candidate->stackType == CardStack::StackType::Ace && !card.IsAboveCard()) continue;
    const engine::Vec3 p = candidate->GetAboveCardPosition();
    const float d = engine::Distance(p, at);
    // Both boxes have the card's size, so they overlap (touching counts) when the centres
    // are at most one card apart on each axis.
    const bool overlaps = std::abs(p.x - at.x) <= cardRealWidth &&
                          std::abs(p.y - at.y) <= cardRealHeight && std::abs(p.z - at.z) <= 1;
    if (d < best && overlaps && candidate->CanMoveToward(card.cardIndex)) {
      best = d;
      answer = candidate;
    }
  }
  return answer;
}

void MainController::TrackMoving(int from, int to, int nCard, int nShowTop) {
  const CardStack* source = GetStack(from);
  const bool showTop =
      nCard == nShowTop && source && source->stackType == CardStack::StackType::Normal;
  TrackMoving(MovingStep(from, to, nCard, showTop));
}

void MainController::TrackMoving(const MovingStep& step) {
  if (step.fromStackIndex == step.toStackIndex) return;
  StatusBar* bar = statusBar.Get();
  if (bar) bar->PlusMove();
  steps.push_back(step);
  saveAtRest_ = true;
  AddScore(ScoreTable::ForMove(step.fromStackIndex, step.toStackIndex));
  if (bar) bar->UpdateStatus();
  UpdateMyProgress();
  onMoveRecorded.Raise(step);
}

CardStack* MainController::AutoMoveTarget(const Card& card) const {
  if (card.IsAboveCard())
    for (auto& a : aceStacks)
      if (AceStack* foundation = a.Get(); foundation && foundation->CanMoveToward(card.cardIndex))
        return foundation;
  for (auto& c : startStacks)
    if (CardStack* column = c.Get(); column && column->CanMoveToward(card.cardIndex)) return column;
  return nullptr;
}

bool MainController::AutoMove(Card& card) {
  CardStack* target = card.Pile() ? AutoMoveTarget(card) : nullptr;
  if (!target) return false;
  MoveAndRecord(card, *target);
  return true;
}

void MainController::MoveAndRecord(Card& card, CardStack& to) {
  CardStack* from = card.Pile();
  if (!from) return;
  // Recorded once the cards are listed on their new pile, as a drop records them, so the
  // race progress counts them; the uncovering is judged by the run the pile had before.
  const int movable = from->nMovable;
  AutoMoveCardToStack(card, to);
  TrackMoving(from->stackIndex, to.stackIndex, from->nDraggingCard, movable);
}

void MainController::AutoMoveCardToStack(Card& card, CardStack& stack) {
  CardStack* pile = card.Pile();
  if (!pile) return;
  pile->OnBeginDrag(card);
  pile->MoveDraggingCardToNewStack(stack);
}

bool MainController::MovableToAceStack(int cardIndex) const {
  if (cardIndex == CardStack::EMPTY_CARD_INDEX) return false;
  return std::any_of(aceStacks.begin(), aceStacks.end(), [cardIndex](const auto& a) {
    const AceStack* foundation = a.Get();
    return foundation && foundation->CanMoveToward(cardIndex);
  });
}

void MainController::Undo() {
  // The automatic player's moves are not the player's to take back while it plays.
  if (isAutoPlaying) return;
  // A draw or recycle under way still has cards between the stock and the waste (a
  // recycle empties the waste's list only at its end): taking a move back now would
  // lose them from the piles.
  if (const Stock* s = stock.Get(); s && s->drawing) return;
  if (steps.empty()) return;
  const MovingStep step = steps.back();
  steps.pop_back();
  CardStack* to = GetStack(step.toStackIndex);
  CardStack* from = GetStack(step.fromStackIndex);
  if (!to || !from) return;

  if (step.showTopCard)
    if (Card* top = from->GetTopCard()) {
      top->TurnOver(false);
      AddScore(ScoreTable::UNDO_TURN_DOWN);
    }
  // Each kind of pile takes its own cards back; the pile they leave tidies up after.
  from->TakeBackCards(to->RemoveCards(step.nCard), *to);
  to->OnCardsTakenBack();
  AddScore(ScoreTable::ForUndo(step));
  if (StatusBar* bar = statusBar.Get()) bar->PlusMove();
  saveAtRest_ = true;
  UpdateMyProgress();
}

}  // namespace klondike
