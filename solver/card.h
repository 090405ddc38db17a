#pragma once

// Card arithmetic for the solver: a card is its index, suit * 13 + rank, and a set of cards
// is a bit for each index.

#include <cstdint>

namespace klondike::solver {

inline constexpr int kKing = 12;

namespace cards_detail {
// Looked up rather than divided: the search asks for suits and ranks all the time.
struct Faces {
  std::uint8_t suit[52], rank[52];
};
constexpr Faces MakeFaces() {
  Faces faces{};
  for (int card = 0; card < 52; ++card) {
    faces.suit[card] = static_cast<std::uint8_t>(card / 13);
    faces.rank[card] = static_cast<std::uint8_t>(card % 13);
  }
  return faces;
}
inline constexpr Faces kFaces = MakeFaces();
}  // namespace cards_detail

inline constexpr int SuitOf(int card) {
  return cards_detail::kFaces.suit[card];
}
inline constexpr int RankOf(int card) {
  return cards_detail::kFaces.rank[card];
}
inline constexpr bool IsRed(int card) {
  return SuitOf(card) >= 2;
}
// May `card` lie on `below` in a column: one rank lower and of the other colour.
inline constexpr bool FitsOn(int card, int below) {
  return RankOf(card) + 1 == RankOf(below) && IsRed(card) != IsRed(below);
}
// The other card of the same rank and colour.
inline constexpr int Twin(int card) {
  return (SuitOf(card) ^ 1) * 13 + RankOf(card);
}

using Cards = std::uint64_t;

inline constexpr Cards Bit(int card) {
  return Cards{1} << card;
}
inline constexpr Cards kAllCards = (Cards{1} << 52) - 1;
inline constexpr Cards kAces = Bit(0) | Bit(13) | Bit(26) | Bit(39);
inline constexpr Cards kKings = kAces << kKing;

namespace cards_detail {
inline constexpr Cards kRanks = (Cards{1} << 13) - 1;
inline constexpr Cards BlackRanks(Cards cards) {
  return (cards & kRanks) | (cards >> 13 & kRanks);
}
inline constexpr Cards RedRanks(Cards cards) {
  return (cards >> 26 & kRanks) | (cards >> 39 & kRanks);
}
inline constexpr Cards AsBlack(Cards ranks) {
  return ranks | ranks << 13;
}
inline constexpr Cards AsRed(Cards ranks) {
  return ranks << 26 | ranks << 39;
}
}  // namespace cards_detail

// The cards that fit on one of `cards`: a rank lower, of the other colour.
inline constexpr Cards FittingOn(Cards cards) {
  using namespace cards_detail;
  return AsBlack(RedRanks(cards) >> 1) | AsRed(BlackRanks(cards) >> 1);
}
// The cards that one of `cards` fits on: a rank higher, of the other colour.
inline constexpr Cards HoldingOne(Cards cards) {
  using namespace cards_detail;
  return AsBlack((RedRanks(cards) << 1) & kRanks) | AsRed((BlackRanks(cards) << 1) & kRanks);
}

}  // namespace klondike::solver
