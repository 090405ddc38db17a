#pragma once

#include <cstdint>

#include "engine/core/sequence.h"
#include "table/card_stack.h"

namespace klondike {

class ShownUpStock;

// The face-down cards left after the deal. Drawing puts one or three of them face up on
// the waste; when the stock is empty its tap area turns the waste back into the stock.
class Stock : public CardStack {
 public:
  engine::Handle<engine::Node> number;      // the counter badge, hidden while empty
  engine::Handle<engine::Node> numberText;  // its label
  engine::Handle<ShownUpStock> shownUpStock;
  engine::Handle<engine::Node> middleLayer;  // cards on their way back from the waste
  // A draw or a recycle of this table is running. Only the running sequence sets and
  // clears it, and it clears it however it ends, so an abandoned draw never leaves it set.
  bool drawing = false;

  Stock() : CardStack(StackType::Stock) {}

  // The stock as the player taps it: its top card draws; empty, its own tap area turns the
  // waste back.
  void Tap();
  // Starts a draw as a tap on the stock does; how many cards it took (0 when refused).
  int Draw();
  engine::Sequence StartDrawCards();
  // Starts turning the waste back into the stock; false when it was refused (a card is
  // still moving, a draw or recycle runs).
  bool HideAllCards();
  engine::Sequence StartHideAllCards();
  void UpdateNumber();

  // An undone draw: the cards go back face down, the last drawn first.
  void TakeBackCards(const std::vector<engine::Handle<Card>>& cards,
                     const CardStack& holder) override;
  void OnCardsTakenBack() override { UpdateNumber(); }

 private:
  std::uint64_t draws_ = 0;  // draws that took cards
};

}  // namespace klondike
