#pragma once

// The solver's view of a table: plain data the game fills from its piles, with nothing of
// the engine in it, so a search can run on a worker thread on its own copy.

#include <array>
#include <string>
#include <vector>

namespace klondike::solver {

// Pile numbers, as the game numbers its piles: foundation i takes suit i (0 spades,
// 1 clubs, 2 diamonds, 3 hearts).
inline constexpr int kFirstFoundation = 0;
inline constexpr int kFirstColumn = 4;
inline constexpr int kStock = 11;
inline constexpr int kWaste = 12;
inline constexpr int kPileCount = 13;
inline constexpr int kCardCount = 52;

struct TableCard {
  int index = 0;  // suit * 13 + rank, rank 0 the ace to 12 the king
  bool faceUp = false;
  friend bool operator==(const TableCard&, const TableCard&) = default;
};

// One move as the game records it: a card move (a run of nCard cards, or one card onto or
// off a foundation), a draw (kStock to kWaste, nCard cards taken) or a recycle (kWaste to
// kStock, nCard the cards the waste held).
struct Move {
  int from = 0;
  int to = 0;
  int nCard = 0;
  friend bool operator==(const Move&, const Move&) = default;
};

struct Table {
  bool draw3 = false;
  // Every pile bottom first, as the game lists its cards: the stock's last card is the
  // one a draw takes first, the waste's last card is the playable one.
  std::array<std::vector<TableCard>, kPileCount> piles;

  // The table a deal gives: deal positions 0..27 go to the columns row by row (the first
  // card of each row face up), 28..51 to the stock, 51 on top.
  static Table Dealt(const std::vector<int>& deal, bool draw3);

  friend bool operator==(const Table&, const Table&) = default;
};

// What makes the table one the rules cannot reach, or "" when it is sound: the 52 cards
// once each; foundations in suit from the ace up, face up; columns face down below face
// up, the face-up part a run down in rank and alternating in colour, a face-up top; the
// stock face down, the waste face up.
std::string TableFault(const Table& table);

bool IsComplete(const Table& table);

// Makes the move on a sound table when the rules allow it, turning a column's new top card
// face up; false, with the table unchanged, when they do not.
bool Play(Table& table, const Move& move);

}  // namespace klondike::solver
