// The pile rules: which card a pile takes, which of its cards may be lifted, and the small
// queries the moves, hints and auto-play ask.
#include "table/card_stack.h"

#include "table/card.h"
#include "table/card_index.h"

namespace klondike {

void CardStack::SetUp() {
  children.clear();
  nMovable = 0;
  stackType = kind_;
}

void CardStack::Reset() {
  children.clear();
  nMovable = 0;
  stackType = kind_;
}

Card* CardStack::CardAt(int position) const {
  if (position < 0 || position >= Count()) return nullptr;
  return children[position].Get();
}

// Compares the card objects, not their indices, and gives -1 for a card that is not here.
int CardStack::IndexOf(const Card& card) const {
  for (int i = 0; i < Count(); ++i)
    if (children[i].Get() == &card) return i;
  return -1;
}

Card* CardStack::GetTopCard() const {
  return children.empty() ? nullptr : CardAt(Count() - 1);
}

int CardStack::GetTopCardIndex() const {
  const Card* top = GetTopCard();
  // An empty pile and a top handle that no longer leads to a card give the same result.
  return top ? top->cardIndex : EMPTY_CARD_INDEX;
}

bool CardStack::CanMoveToward(int moveCardIndex) const {
  if (stackType != StackType::Normal || !IsValidCardIndex(moveCardIndex)) return false;
  const int top = GetTopCardIndex();
  if (top == EMPTY_CARD_INDEX) return CardRank(moveCardIndex) == KING_INDEX;
  // The 6 of spades (index 5, rank 5) fits on the 7 of diamonds (index 32, rank 6): the ranks
  // differ by one and only one card is red.
  return CardRank(top) == CardRank(moveCardIndex) + 1 && IsRedCard(top) != IsRedCard(moveCardIndex);
}

// Must run after the pile's cards or their faces change, since MovableCard trusts the stored
// count.
void CardStack::UpdateMovable() {
  if (children.empty()) {
    nMovable = 0;
    return;
  }
  switch (stackType) {
    case StackType::ShownStock:
      nMovable = 1;
      return;
    case StackType::Stock:
      nMovable = 0;
      return;
    case StackType::Normal:
    case StackType::Ace:
      break;
  }
  // The top card counts without a test; the loop adds shown cards below while ranks rise by one. A
  // shown 9, 8, 7 over a hidden card gives 3. On a foundation ranks fall going down, so the count
  // stays 1.
  nMovable = 1;
  for (int i = Count() - 2; i >= 0; --i) {
    const Card* below = CardAt(i);
    const Card* above = CardAt(i + 1);
    if (!below || !above || !below->IsShown()) break;
    if (CardRank(below->cardIndex) != CardRank(above->cardIndex) + 1) break;
    ++nMovable;
  }
}

bool CardStack::MovableCard(const Card& card) const {
  if (stackType == StackType::Stock) return false;
  const int position = IndexOf(card);
  // With 6 cards and 2 movable, positions 4 and 5 may be lifted.
  return position >= 0 && position >= Count() - nMovable;
}

std::vector<int> CardStack::GetListCardIndexAbove(const Card& fromCard) const {
  std::vector<int> indices;
  const int from = IndexOf(fromCard);
  if (from < 0) return indices;
  // Starts with the given card itself and runs up to the top.
  for (int i = from; i < Count(); ++i)
    if (const Card* c = CardAt(i)) indices.push_back(c->cardIndex);
  return indices;
}

int CardStack::GetShownCardIndexBelow(const Card& fromCard) const {
  // The card below at position 0 is the pile's bottom card, which is never reported.
  const int position = IndexOf(fromCard);
  if (position < 2) return EMPTY_CARD_INDEX;
  const Card* below = CardAt(position - 1);
  return below && below->IsShown() ? below->cardIndex : EMPTY_CARD_INDEX;
}

bool CardStack::IsBottomShownCard(int cardIndex) const {
  for (int i = 0; i < Count(); ++i)
    if (const Card* c = CardAt(i); c && c->IsShown()) return c->cardIndex == cardIndex;
  return false;
}

// Tests the bottom card alone, relying on hidden cards lying beneath shown ones. An empty pile
// counts as all shown.
bool CardStack::IsShownAllCard() const {
  const Card* bottom = CardAt(0);
  return children.empty() || (bottom && bottom->IsShown());
}

}  // namespace klondike
