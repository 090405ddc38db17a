#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "table/table_context.h"

namespace klondike {

class Card;

// One pile of the table. Plain piles are the tableau columns; the foundations, the stock
// and the waste derive from it. The pile lists its cards bottom first but does not own
// them: the controller does.
class CardStack : public engine::Behaviour {
 public:
  enum class StackType { Normal = 0, Ace = 1, Stock = 2, ShownStock = 3 };

  static constexpr int EMPTY_CARD_INDEX = -1;
  static constexpr int ACE_INDEX = 0;
  static constexpr int KING_INDEX = 12;
  static constexpr int NUM_CARD_EACH_TYPE = 13;

  // The kind is the one way to ask what a pile is; each class fixes its own.
  StackType stackType = StackType::Normal;
  std::vector<engine::Handle<Card>> children;
  int stackIndex = -1;
  int nMovable = 0;
  int nDraggingCard = 0;
  // The table this pile belongs to; empty for a bare pile, which then does not spread.
  engine::Handle<TableContext> table;

  explicit CardStack(StackType kind = StackType::Normal) : stackType(kind), kind_(kind) {
    startOrder = -1;  // piles are ready before the controller deals
  }
  void OnStart() override { SetUp(); }

  // --- the rules ---
  virtual void SetUp();
  virtual void Reset();
  virtual bool CanMoveToward(int moveCardIndex) const;
  Card* GetTopCard() const;
  int GetTopCardIndex() const;
  void UpdateMovable();
  int GetNumOfMovable() const { return nMovable; }
  bool MovableCard(const Card& card) const;
  virtual std::vector<int> GetListCardIndexAbove(const Card& fromCard) const;
  int GetShownCardIndexBelow(const Card& fromCard) const;
  bool IsBottomShownCard(int cardIndex) const;
  bool IsShownAllCard() const;
  bool IsNormalStack() const { return stackType == StackType::Normal; }

  // --- placement and transfer ---
  engine::Vec3 GetAboveCardPosition() const;
  virtual engine::Vec3 GetNextCardPosition() const;
  void UpdateCardsPosition();
  virtual void AddCard(Card& card);
  void AddCardWithoutMove(Card& card);
  std::vector<engine::Handle<Card>> RemoveCards(int nCard);
  void ShowAboveCard();
  virtual void OnBeginDrag(Card& card);
  using engine::Behaviour::OnDrag;
  virtual void OnDrag(engine::Vec3 moveDelta);
  virtual void MoveDraggingCardToNewStack(CardStack& newStack);
  virtual void MoveDraggingBack();
  void ShakeCards(Card& card);
  // Ends a drag at once (the screen changed under it): the lifted cards are back in their
  // places without a flight.
  void CancelDrag();
  // A card of this pile has arrived where its move took it.
  virtual void OnCardSettled(Card& card);
  // Lays every card in its place at once.
  virtual void LayOutAtOnce();

  // --- undo ---
  // Takes back the cards of an undone move (listed top first, as `holder` gave them up).
  virtual void TakeBackCards(const std::vector<engine::Handle<Card>>& cards,
                             const CardStack& holder);
  // Tidies up after an undone move took cards off this pile.
  virtual void OnCardsTakenBack() {}

  // Helpers the rules read.
  int Count() const { return static_cast<int>(children.size()); }
  Card* CardAt(int position) const;
  int IndexOf(const Card& card) const;  // -1 when the card is not in this pile
  engine::Vec3 Position() const;        // the pile's own place on the table, depth 0

 private:
  // The steps down the column between its first `count` cards and the next.
  std::vector<float> ColumnSteps(int count) const;
  StackType kind_;
};

}  // namespace klondike
