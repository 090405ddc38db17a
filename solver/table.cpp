/*
 * Lays out a deal as piles, checks whether a table is one the rules allow, and plays single moves
 * on it. The check comes before the move: a `Position` is built only from a table without faults,
 * and the rules of the move itself are left to that `Position`. Its result is then turned back
 * into piles.
 */
#include "solver/table.h"

#include <bitset>
#include <sstream>

#include "solver/card.h"
#include "solver/position.h"

namespace klondike::solver {

// Row 0 takes deal positions 0 to 6 and row 1 starts at position 7 on column 1, so column c ends
// with c face-down cards under one face up. A short deal just ends early, and `TableFault` then
// reports the count.
Table Table::Dealt(const std::vector<int>& deal, bool draw3) {
  Table table;
  table.draw3 = draw3;
  std::size_t next = 0;
  for (int row = 0; row < 7; ++row)
    for (int column = row; column < 7 && next < deal.size(); ++column)
      table.piles[kFirstColumn + column].push_back({deal[next++], column == row});
  while (next < deal.size()) table.piles[kStock].push_back({deal[next++], false});
  return table;
}

std::string TableFault(const Table& table) {
  std::ostringstream fault;
  std::bitset<kCardCount> seen;
  int count = 0;
  for (int pile = 0; pile < kPileCount; ++pile)
    for (const TableCard& card : table.piles[pile]) {
      ++count;
      if (card.index < 0 || card.index >= kCardCount) {
        fault << "pile " << pile << " holds card " << card.index << "; ";
        continue;
      }
      if (seen[card.index]) fault << "card " << card.index << " is there twice; ";
      seen[card.index] = true;
    }
  if (count != kCardCount) fault << count << " cards instead of 52; ";
  // The checks below compare cards by index, so they run only once all 52 are known to be in range
  // and there once each.
  if (!fault.str().empty()) return fault.str();

  for (int suit = 0; suit < 4; ++suit) {
    const auto& foundation = table.piles[kFirstFoundation + suit];
    for (std::size_t i = 0; i < foundation.size(); ++i)
      if (foundation[i].index != suit * 13 + static_cast<int>(i) || !foundation[i].faceUp)
        fault << "foundation " << suit << " holds card " << foundation[i].index << " at " << i
              << "; ";
  }
  for (int column = 0; column < 7; ++column) {
    const auto& cards = table.piles[kFirstColumn + column];
    const int pile = kFirstColumn + column;
    int down = 0;
    while (down < static_cast<int>(cards.size()) && !cards[down].faceUp) ++down;
    if (down == static_cast<int>(cards.size()) && down > 0)
      fault << "pile " << pile << " has a face-down top card; ";
    // A face-up run has at most 13 cards, king to ace, so this leaves room for the longest one.
    if (down > Position::kColumnCapacity - 13)
      fault << "pile " << pile << " has more face-down cards than a column can hold; ";
    // An empty column skips this loop, and the first face-up card is not compared with the
    // face-down one under it.
    for (std::size_t i = down; i < cards.size(); ++i) {
      if (!cards[i].faceUp)
        fault << "pile " << pile << " has a face-down card over a face-up one; ";
      if (i > static_cast<std::size_t>(down) && !FitsOn(cards[i].index, cards[i - 1].index))
        fault << "pile " << pile << " holds " << cards[i].index << " on " << cards[i - 1].index
              << "; ";
    }
  }
  for (const TableCard& card : table.piles[kStock])
    if (card.faceUp) fault << "stock card " << card.index << " is face up; ";
  for (const TableCard& card : table.piles[kWaste])
    if (!card.faceUp) fault << "waste card " << card.index << " is face down; ";
  return fault.str();
}

// Looks at pile sizes alone: 13 cards mean a full suit only on a sound table.
bool IsComplete(const Table& table) {
  for (int suit = 0; suit < 4; ++suit)
    if (table.piles[kFirstFoundation + suit].size() != 13) return false;
  return true;
}

bool Play(Table& table, const Move& move) {
  if (!TableFault(table).empty()) return false;
  Position position(table);
  if (!position.Play(move)) return false;
  // Assigned only once the move has gone through, so a refused one leaves the caller's table as it
  // was.
  table = position.ToTable();
  return true;
}

}  // namespace klondike::solver
