#include "solver/greedy.h"

#include "solver/card.h"

namespace klondike::solver {
namespace {

using Pile = std::vector<TableCard>;

constexpr Move kNone{0, 0, -1};

bool FitsFoundation(const Table& t, int card) {
  return static_cast<int>(t.piles[kFirstFoundation + SuitOf(card)].size()) == RankOf(card);
}

bool ColumnTakes(const Pile& column, int card) {
  if (column.empty()) return RankOf(card) == kKing;
  return FitsOn(card, column.back().index);
}

// How many cards from the top form the run that may be lifted: the top card, and below it
// every face-up card a rank higher than the one above.
int MovableRun(const Pile& column) {
  if (column.empty()) return 0;
  int n = 1;
  for (int i = static_cast<int>(column.size()) - 2; i >= 0; --i) {
    if (!column[i].faceUp || RankOf(column[i].index) != RankOf(column[i + 1].index) + 1) break;
    ++n;
  }
  return n;
}

}  // namespace

Move GreedyMove(const Table& t) {
  const Pile& waste = t.piles[kWaste];
  // Foundation by foundation: every column's top card, then the waste's.
  for (int suit = 0; suit < 4; ++suit) {
    const int foundation = kFirstFoundation + suit;
    for (int c = 0; c < 7; ++c) {
      const Pile& column = t.piles[kFirstColumn + c];
      if (!column.empty() && SuitOf(column.back().index) == suit &&
          FitsFoundation(t, column.back().index))
        return {kFirstColumn + c, foundation, 1};
    }
    if (!waste.empty() && SuitOf(waste.back().index) == suit &&
        FitsFoundation(t, waste.back().index))
      return {kWaste, foundation, 1};
  }
  // Destination by destination: a run of another column that uncovers or empties it or
  // frees a card for a foundation, the shortest first; then the waste's card.
  for (int d = 0; d < 7; ++d) {
    const Pile& destination = t.piles[kFirstColumn + d];
    for (int s = 0; s < 7; ++s) {
      if (s == d) continue;
      const Pile& source = t.piles[kFirstColumn + s];
      const int count = static_cast<int>(source.size());
      const int movable = MovableRun(source);
      for (int i = count - 1; i >= 0 && source[i].faceUp && i >= count - movable; --i) {
        if (!ColumnTakes(destination, source[i].index)) continue;
        const bool uncovers = i == 0 || !source[i - 1].faceUp;
        // The bottom card of a column is never the one freed.
        const bool frees = i >= 2 && source[i - 1].faceUp && FitsFoundation(t, source[i - 1].index);
        const bool wholeColumnToEmpty = destination.empty() && i == 0;
        if ((uncovers || frees) && !wholeColumnToEmpty)
          return {kFirstColumn + s, kFirstColumn + d, count - i};
      }
    }
    if (!waste.empty() && ColumnTakes(destination, waste.back().index))
      return {kWaste, kFirstColumn + d, 1};
  }
  const int stock = static_cast<int>(t.piles[kStock].size());
  if (stock > 0) return {kStock, kWaste, t.draw3 ? std::min(3, stock) : 1};
  if (!waste.empty()) return {kWaste, kStock, static_cast<int>(waste.size())};
  return kNone;
}

GreedyResult PlayGreedy(Table table) {
  GreedyResult result;
  bool recycled = false, cardMoved = false;
  while (!IsComplete(table)) {
    const Move move = GreedyMove(table);
    if (move.nCard < 0) break;
    const bool recycle = move.from == kWaste && move.to == kStock;
    // A whole pass through the stock that moved no card would only come round again.
    if (recycle && recycled && !cardMoved) break;
    if (!Play(table, move)) break;
    result.line.push_back(move);
    if (recycle) {
      recycled = true;
      cardMoved = false;
    } else if (move.from != kStock) {
      cardMoved = true;
    }
  }
  result.won = IsComplete(table);
  return result;
}

}  // namespace klondike::solver
