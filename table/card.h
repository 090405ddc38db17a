#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/visual.h"
#include "table/saved_game_progress.h"
#include "table/table_context.h"

namespace engine {
class Node;
}

namespace klondike {

class CardStack;

// One playing card on the table: shows its face or back in the chosen themes, turns over,
// takes part in drags, answers taps, and finishes every animated move (sound, landing
// effect, completion checks, re-attaching to its pile in drawing order).
class Card : public engine::Behaviour {
 public:
  enum class CardType { Spade = 0, Club = 1, Diamond = 2, Heart = 3 };

  engine::Handle<engine::Node> front;        // has the face Image
  engine::Handle<engine::Node> back;         // has the back Image
  std::vector<engine::SpriteId> backImages;  // one per back theme
  std::vector<engine::SpriteId> cardImages;  // 52 per face theme: theme * 52 + index
  engine::Handle<engine::Node> aboveLayer;
  int cardIndex = -1;
  bool isHint = false;
  engine::Handle<CardStack> parentStack;
  bool dragging = false;
  engine::Vec3 beginPosition;
  engine::Vec3 beginTouchPosition;
  bool showing = false;
  // The table this card is dealt on; empty for a bare card.
  engine::Handle<TableContext> table;

  void SetCardIndex(int newIndex);
  void ShowCard(bool hasSound);
  void HideCard();
  void TurnOver(bool show);
  // Shows the face or the back at once, without the turning clip: a table laid out from a
  // saved game appears as it was left.
  void TurnOverAtOnce(bool show);
  bool IsShown() const { return showing; }
  SavedCard GetSavedCard() const { return {cardIndex, showing}; }

  void OnDragStart(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnDragEnd(const engine::PointerEvent& e) override;
  void OnTap(const engine::PointerEvent&) override { OnClick(); }

  // Picks the card up with the cards above it, as a drag or a keyboard pick-up starts;
  // false when the card may not be lifted now.
  bool Lift();
  // Puts the lifted cards down: on `target` as a move, or back where they were (none).
  void Drop(CardStack* target);

  void BeginDrag();
  void Dragging(engine::Vec3 moveDelta);
  void BringToAbove();
  void BringToParent();
  engine::Sequence IEBringToParent();

  void OnClick();
  bool AutoClick(bool ignoreDragging);
  bool IsAboveCard() const;

  void ShakeCard();
  void PlayShackSound();

  void MoveToPosition(engine::Vec3 newPos, bool bringToParent);
  void MoveBack();
  void CompleteMoving();
  void CompleteMovingNotBringToParent();
  void CompleteMovingBack();

  // Ends the drag at once: the card is back on its pile's node, without a flight.
  void EndDragAtOnce();
  // Dragged, or flying on a move to a pile or back: the table waits for it.
  bool IsBusy() const;

  engine::Vec3 Position() const;
  CardStack* Pile() const { return parentStack.Get(); }

 private:
  // Plays a turning clip; a card without one (a bare test card) just swaps its sides.
  void Turn(const std::string& trigger, bool faceUp);
  void ShowSide(bool faceUp);
  void StartBringToParent();
  engine::SequenceId bringToParentSequence_ = 0;
  bool onMove_ = false;  // the running flight is a move to a pile or back, not a re-fan
};

}  // namespace klondike
