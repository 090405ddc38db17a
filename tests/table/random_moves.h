#pragma once

// A player who makes one legal move at random: a draw (or a recycle once the stock is
// empty), or any movable card onto any pile that takes it, each as a tap would make it.
// Shared by the random-play test and the table benchmark.

#include <random>
#include <vector>

#include "table/main_controller.h"

namespace klondike::testing {

// Like a player's tap it does nothing while a card moves or a draw runs; false then.
inline bool RandomLegalMove(MainController& game, std::mt19937& random) {
  if (game.IsBusy()) return false;
  struct Move {
    Card* card;
    CardStack* to;
  };
  std::vector<CardStack*> targets;
  for (auto& a : game.aceStacks) targets.push_back(a.Get());
  for (auto& s : game.startStacks) targets.push_back(s.Get());
  std::vector<CardStack*> sources = targets;
  sources.push_back(game.shownUpStock.Get());
  std::vector<Move> moves;
  for (CardStack* from : sources)
    for (int i = 0; i < from->Count(); ++i) {
      Card* card = from->CardAt(i);
      if (!card->IsShown() || !from->MovableCard(*card)) continue;
      for (CardStack* to : targets)
        if (to != from && to->CanMoveToward(card->cardIndex) &&
            (to->stackType != CardStack::StackType::Ace || card->IsAboveCard()))
          moves.push_back({card, to});
    }
  const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, moves.size())(random);
  if (pick == moves.size()) {
    Stock& stock = *game.stock.Get();
    if (Card* top = stock.GetTopCard())
      top->AutoClick(false);
    else
      stock.HideAllCards();
    return true;
  }
  const Move& m = moves[pick];
  CardStack& from = *m.card->Pile();
  const int movable = from.nMovable;
  game.AutoMoveCardToStack(*m.card, *m.to);
  game.TrackMoving(from.stackIndex, m.to->stackIndex, from.nDraggingCard, movable);
  return true;
}

}  // namespace klondike::testing
