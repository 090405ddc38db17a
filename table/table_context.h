#pragma once

#include "table/moving_step.h"

namespace klondike {

class Card;
class CardStack;

// What the piles and cards of one table need from the table around them. The controller
// hands it to every pile and card as the table is built, so a card or a pile never reaches
// up for the controller: spacing and move speed for the layout, the one answer to "is the
// table busy?", scoring and the move recorder, the drop and tap targets, and the checks
// that follow a card's landing.
class TableContext {
 public:
  virtual ~TableContext() = default;

  // --- layout ---
  virtual float VerticalSpace() const = 0;
  virtual float HorizontalSpace() const = 0;
  // The lowest a column card's centre may lie, in table units, so that the card stays
  // clear of what lies under the columns (the button bar, the header strip).
  virtual float ColumnFloor() const = 0;
  // The speed of a card's move to a pile.
  virtual float MoveSpeed() const = 0;
  // The scale every card of the table is drawn at.
  virtual float CardScale() const = 0;

  // --- input ---
  // Cards are being dragged or fly on a move, or a draw or recycle is under way: the table
  // takes no card input.
  virtual bool IsBusy() const = 0;
  // The first touch of a game starts it and its clock.
  virtual void StartPlaying() = 0;

  // --- moves ---
  virtual CardStack* FindNearestCardStack(CardStack* currentStack, Card& card) const = 0;
  virtual bool AutoMove(Card& card) = 0;
  // Records a move; `nShowTop` is the source's movable run before the cards left (the
  // move uncovered the next card when the whole run went).
  virtual void TrackMoving(int from, int to, int nCard, int nShowTop) = 0;
  virtual void TrackMoving(const MovingStep& step) = 0;
  virtual void AddScore(int points) = 0;

  // --- after a card lands ---
  virtual bool CheckComplete() = 0;
  virtual void CheckStartAutoComplete() = 0;
};

}  // namespace klondike
