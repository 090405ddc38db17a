#pragma once

#include <vector>

#include "table/card_stack.h"

namespace klondike {

// The waste: drawn cards face up, the top three fanned to the right, only the top one
// playable.
class ShownUpStock : public CardStack {
 public:
  static constexpr float REFAN_DELAY = 0.3f;

  void DrawCards(const std::vector<engine::Handle<Card>>& cards);
  void UpdateCardPosition();
  void AddCardsWithoutMove(const std::vector<engine::Handle<Card>>& cards);

  engine::Vec3 GetNextCardPosition() const override;
  void OnBeginDrag(Card& card) override;
  using CardStack::OnDrag;
  void OnDrag(engine::Vec3 moveDelta) override;
  void MoveDraggingCardToNewStack(CardStack& newSlot) override;
  void MoveDraggingBack() override;

  // The fan slot of the card at `position` among `count` cards; -1 for the cards that lie
  // under the fan at the waste's own place.
  static int FanSlot(int position, int count);

 protected:
  StackType Kind() const override { return StackType::ShownStock; }

 private:
  engine::Vec3 SlotPosition(int slot) const;
};

}  // namespace klondike
