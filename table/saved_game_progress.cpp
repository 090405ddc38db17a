// The saved game's own rules: when it is empty, and whether it is a table the piles allow.
#include "table/saved_game_progress.h"

#include <set>

#include "table/card_index.h"
#include "table/pile_ids.h"

namespace klondike {

// A record with no piles at all counts as empty too, as does one whose thirteen piles hold
// nothing.
bool SavedGameProgress::IsEmpty() const {
  for (const SaveStack& stack : savedStacks)
    if (!stack.cards.empty()) return false;
  return true;
}

int SavedGameProgress::CardCount() const {
  int count = 0;
  for (const SaveStack& stack : savedStacks) count += static_cast<int>(stack.cards.size());
  return count;
}

// Returns the first fault found. The pile count is checked first because the last loop indexes
// savedStacks by pile number.
std::string SavedGameProgress::TableFault() const {
  if (savedStacks.size() != piles::kCount)
    return std::to_string(savedStacks.size()) + " piles, not " + std::to_string(piles::kCount);
  // This must come before the card count, or an empty table would be reported as "0 cards, not
  // 52".
  if (IsEmpty()) return "";
  if (CardCount() != 52) return std::to_string(CardCount()) + " cards, not 52";
  std::set<int> seen;
  for (const SaveStack& stack : savedStacks)
    for (const SavedCard& card : stack.cards) {
      // The index is checked here, before CardSuit and CardRank are asked about it further down.
      if (!IsValidCardIndex(card.index)) return "card index " + std::to_string(card.index);
      if (!seen.insert(card.index).second) return "card " + std::to_string(card.index) + " twice";
    }

  for (int pile = 0; pile < piles::kCount; ++pile) {
    const std::vector<SavedCard>& cards = savedStacks[pile].cards;
    const std::string where = "pile " + std::to_string(pile) + ": ";
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const SavedCard& card = cards[i];
      if (piles::IsFoundation(pile)) {
        // A card's place in the pile is the rank it must have: the bottom card of pile 2 needs
        // suit 2 and rank 0.
        if (CardSuit(card.index) != piles::FoundationSuit(pile) ||
            CardRank(card.index) != static_cast<int>(i))
          return where + "card " + std::to_string(card.index) + " out of suit and rank order";
      } else if (pile == piles::kStock) {
        if (card.isShown) return where + "a stock card face up";
      } else if (pile == piles::kWaste) {
        if (!card.isShown) return where + "a waste card face down";
      } else if (i > 0 && !card.isShown && cards[i - 1].isShown) {
        return where + "a face-down card above a face-up one";
      }
    }
  }
  return "";
}

}  // namespace klondike
