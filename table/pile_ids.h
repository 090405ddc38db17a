#pragma once

namespace klondike::piles {

// The pile numbers of a table, as the undo history and the saved game store them: the four
// foundations first, then the seven columns left to right, then the stock and the waste.
inline constexpr int kFoundations = 4;
inline constexpr int kColumns = 7;
inline constexpr int kFirstFoundation = 0;
inline constexpr int kFirstColumn = kFirstFoundation + kFoundations;
inline constexpr int kStock = kFirstColumn + kColumns;
inline constexpr int kWaste = kStock + 1;
inline constexpr int kCount = kWaste + 1;

inline constexpr bool IsFoundation(int pile) {
  return pile >= kFirstFoundation && pile < kFirstFoundation + kFoundations;
}
inline constexpr bool IsColumn(int pile) {
  return pile >= kFirstColumn && pile < kFirstColumn + kColumns;
}
// Each foundation is bound to one suit, in suit order (Spade, Club, Diamond, Heart), so a
// saved table can be checked against the piles it will be laid out on.
inline constexpr int FoundationSuit(int pile) {
  return pile - kFirstFoundation;
}

}  // namespace klondike::piles
