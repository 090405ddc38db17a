#pragma once

namespace klondike {

// A card is its index 0..51: suit = index / 13 (Spade, Club, Diamond, Heart), rank =
// index % 13 (0 the ace to 12 the king). The colour follows from the suit alone.
inline constexpr int CardSuit(int cardIndex) {
  return cardIndex / 13;
}
inline constexpr int CardRank(int cardIndex) {
  return cardIndex % 13;
}
inline constexpr bool IsRedCard(int cardIndex) {
  return CardSuit(cardIndex) >= 2;
}
inline constexpr bool IsValidCardIndex(int cardIndex) {
  return cardIndex >= 0 && cardIndex < 52;
}

}  // namespace klondike
