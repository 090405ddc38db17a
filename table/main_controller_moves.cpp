// Moves: where a dropped card lands, what a tap does, recording and scoring each move,
// and taking moves back.
#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "stats/status_bar.h"
#include "table/main_controller.h"

namespace klondike {
namespace {

bool IsFoundationIndex(int stackIndex) {
  return stackIndex >= 0 && stackIndex < 4;
}
constexpr int kStockIndex = 11;
constexpr int kWasteIndex = 12;

}  // namespace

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
  TrackMoving(from, to, nCard, showTop);
}

void MainController::TrackMoving(int from, int to, int nCard, bool showTop) {
  if (from == to) return;
  StatusBar* bar = statusBar.Get();
  if (bar) bar->PlusMove();
  steps.emplace_back(from, to, nCard, showTop);
  const bool recycle = from == kWasteIndex && to == kStockIndex;
  const bool draw = from == kStockIndex && to == kWasteIndex;
  if (bar && !recycle && !draw) {
    // The race progress that goes with a card reaching or leaving a foundation comes with
    // the race work.
    if (IsFoundationIndex(to))
      bar->PlusScore(10);
    else if (from == kWasteIndex)
      bar->PlusScore(5);
    if (IsFoundationIndex(from)) bar->PlusScore(-10);
  }
  if (bar) bar->UpdateStatus();
}

bool MainController::AutoMove(Card& card) {
  CardStack* pile = card.Pile();
  if (!pile) return false;
  for (auto& a : aceStacks) {
    AceStack* foundation = a.Get();
    if (foundation && foundation->CanMoveToward(card.cardIndex) && card.IsAboveCard()) {
      TrackMoving(pile->stackIndex, foundation->stackIndex, 1, pile->nMovable);
      AutoMoveCardToStack(card, *foundation);
      return true;
    }
  }
  for (auto& s : startStacks) {
    CardStack* column = s.Get();
    if (column && column->CanMoveToward(card.cardIndex)) {
      const int movable = pile->nMovable;
      AutoMoveCardToStack(card, *column);
      TrackMoving(pile->stackIndex, column->stackIndex, pile->nDraggingCard, movable);
      return true;
    }
  }
  return false;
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
  // A draw or recycle under way still has cards between the stock and the waste (a
  // recycle empties the waste's list only at its end): taking a move back now would
  // lose them from the piles.
  if (Stock::drawing) return;
  if (steps.empty()) return;
  const MovingStep step = steps.back();
  steps.pop_back();
  CardStack* to = GetStack(step.toStackIndex);
  CardStack* from = GetStack(step.fromStackIndex);
  StatusBar* bar = statusBar.Get();
  if (!to || !from) return;
  auto plusScore = [bar](int score) {
    if (bar) bar->PlusScore(score);
  };

  if (step.showTopCard)
    if (Card* top = from->GetTopCard()) {
      top->TurnOver(false);
      plusScore(-5);
    }

  auto moved = to->RemoveCards(step.nCard);  // top first
  const bool fromWaste = from->stackType == CardStack::StackType::ShownStock;
  const bool fromStock = from->stackType == CardStack::StackType::Stock;
  const bool toStock = to->stackType == CardStack::StackType::Stock;
  const bool toWaste = to->stackType == CardStack::StackType::ShownStock;
  const bool toFoundation = to->stackType == CardStack::StackType::Ace;

  if (fromWaste && toStock) {
    for (auto& c : moved)
      if (Card* card = c.Get()) card->TurnOver(true);
    if (ShownUpStock* waste = shownUpStock.Get()) waste->DrawCards(moved);
    if (Stock* s = stock.Get()) s->UpdateNumber();
  } else if (fromWaste) {
    for (auto& c : moved)
      if (Card* card = c.Get()) {
        card->TurnOver(true);
        from->AddCard(*card);
      }
  } else if (from->stackType == CardStack::StackType::Normal) {
    std::reverse(moved.begin(), moved.end());
    for (auto& c : moved)
      if (Card* card = c.Get()) {
        from->AddCard(*card);
        card->BringToAbove();
      }
  } else if (fromStock) {
    // Top first, so the last card drawn goes back first and the stock's old top card
    // ends on top again.
    for (auto& c : moved)
      if (Card* card = c.Get()) {
        from->AddCard(*card);
        card->BringToAbove();
        card->TurnOver(false);
      }
  } else {
    for (auto& c : moved)
      if (Card* card = c.Get()) {
        from->AddCard(*card);
        card->BringToAbove();
      }
  }

  bool tidyTarget = true;
  if (fromStock) {
    if (Stock* s = stock.Get()) s->UpdateNumber();
  } else if (fromWaste) {
    if (ShownUpStock* waste = shownUpStock.Get()) waste->UpdateCardPosition();
    if (!toFoundation) {
      plusScore(-5);
      tidyTarget = false;
    }
  }
  if (tidyTarget) {
    if (toStock) {
      if (Stock* s = stock.Get()) s->UpdateNumber();
    } else if (toWaste) {
      if (ShownUpStock* waste = shownUpStock.Get()) waste->UpdateCardPosition();
    } else if (toFoundation) {
      // The race progress falls with it once races come.
      plusScore(-10);
    }
  }
  if (bar) bar->PlusMove();
}

}  // namespace klondike
