#pragma once

#include "engine/core/world.h"
#include "table/card.h"
#include "table/card_stack.h"

namespace klondike {

// A foundation: takes the cards of its one suit, ace first, in rank order.
class AceStack : public CardStack {
 public:
  Card::CardType cardType = Card::CardType::Spade;  // set by the scene, one suit each
  engine::Template effect;                          // the landing effect, removes itself
  engine::Handle<engine::Node> effectLayer;         // where effects are made: the table's top

  AceStack() : CardStack(StackType::Ace) {}
  bool CanMoveToward(int index) const override;
  void ShowEffect();
};

}  // namespace klondike
