#pragma once

#include <vector>

#include "table/card_stack.h"

namespace klondike {

// The waste: drawn cards face up, the top three fanned to the right, only the top one
// playable.
class ShownUpStock : public CardStack {
 public:
  static constexpr float REFAN_DELAY = 0.3f;

  ShownUpStock() : CardStack(StackType::ShownStock) {}

  void DrawCards(const std::vector<engine::Handle<Card>>& cards);
  void UpdateCardPosition();
  void AddCardsWithoutMove(const std::vector<engine::Handle<Card>>& cards);

  engine::Vec3 GetNextCardPosition() const override;
  void OnBeginDrag(Card& card) override;
  using CardStack::OnDrag;
  void OnDrag(engine::Vec3 moveDelta) override;
  void MoveDraggingCardToNewStack(CardStack& newSlot) override;
  void MoveDraggingBack() override;
  void OnCardSettled(Card& card) override;
  void LayOutAtOnce() override;

  // Cards of an undone recycle are drawn again; a card from elsewhere flies back on top.
  void TakeBackCards(const std::vector<engine::Handle<Card>>& cards,
                     const CardStack& holder) override;
  void OnCardsTakenBack() override { UpdateCardPosition(); }

  // The fan is to be laid again: after the top card was taken, or when a card the last
  // re-fan had to leave alone comes to rest.
  bool HasPendingFan() const { return fanPending_ || RunningSequences() > 0; }

  // The fan slot of the card at `position` among `count` cards; -1 for the cards that lie
  // under the fan at the waste's own place.
  static int FanSlot(int position, int count);

 private:
  engine::Vec3 SlotPosition(int slot) const;
  bool fanPending_ = false;
};

}  // namespace klondike
