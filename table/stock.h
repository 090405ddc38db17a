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
  // A draw or a recycle is running; one flag for the whole table.
  static bool drawing;

  // Counts the draws that took cards, so the tap that asked for one can tell whether
  // it was refused (and must not be recorded as a move).
  std::uint64_t drawCount = 0;

  engine::Sequence StartDrawCards();
  void HideAllCards();
  engine::Sequence StartHideAllCards();
  void UpdateNumber();

 protected:
  StackType Kind() const override { return StackType::Stock; }
};

}  // namespace klondike
