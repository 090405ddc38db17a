#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace klondike {

class Card;
class CardStack;
class MainController;

// Playing by keyboard. A focus rests on one pile and, in a column, on one card of its face-up
// run: Left and Right move it across the thirteen piles in the order they stand on the
// screen, Up and Down along the run. Enter sends the focused card, with the cards above it,
// to its best pile exactly as a tap does. Shift+Enter picks the run up instead; the arrows
// then carry it over the piles, Enter puts it down on the one in focus when that pile takes
// it, and Escape puts it back. The focus hides as soon as the pointer is used and comes back
// at the next arrow key. Nothing happens while a dialog is open or the table takes no taps.
class KeyboardPlay : public engine::Behaviour {
 public:
  engine::Handle<MainController> game;
  engine::Handle<engine::Node> focusMarker;  // around the focused card or pile
  engine::Handle<engine::Node> heldMarker;   // around the lowest card of a run picked up

  void OnUpdate() override;

  bool IsShown() const { return shown_; }
  bool IsHolding() const;
  CardStack* FocusedPile() const;
  // The card in focus: the focused card of a column's run, another pile's top card; none on
  // an empty pile.
  Card* FocusedCard() const;

 private:
  bool TakesKeys() const;
  std::vector<CardStack*> ScreenOrder() const;
  void MoveAcross(int step);
  void MoveAlongRun(int step);
  void Press();
  void PickUp();
  void PutDown();
  void PutBack();
  void CarryHeldRun();
  void ShowMarkers();
  void HideMarkers();

  int focusPile_ = -1;  // a pile number; -1 until the first key
  int depth_ = 0;       // in a column: how many face-up cards under its top card the focus is
  bool shown_ = false;
  engine::Handle<Card> held_;  // the lowest card of the run picked up
};

}  // namespace klondike
