#pragma once

// Card arithmetic for the solver: a card is its index, suit * 13 + rank.

namespace klondike::solver {

inline constexpr int kKing = 12;

inline constexpr int SuitOf(int card) {
  return card / 13;
}
inline constexpr int RankOf(int card) {
  return card % 13;
}
inline constexpr bool IsRed(int card) {
  return SuitOf(card) >= 2;
}
// May `card` lie on `below` in a column: one rank lower and of the other colour.
inline constexpr bool FitsOn(int card, int below) {
  return RankOf(card) + 1 == RankOf(below) && IsRed(card) != IsRed(below);
}

}  // namespace klondike::solver
