#include "tests/solver/tables.h"

#include <algorithm>
#include <deque>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "solver/card.h"
#include "solver/position.h"

namespace klondike::testing {
namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "SCDH";

std::vector<solver::TableCard> Pile(const std::string& text, bool faceUp) {
  std::vector<solver::TableCard> pile;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const bool down = word[0] == '#';
    pile.push_back({CardNamed(down ? word.substr(1) : word), faceUp && !down});
  }
  return pile;
}

// Everything a position holds, with the columns in a fixed order, as they are all alike:
// no two positions share a key unless one is the other with its columns swapped round.
std::string Key(const solver::Position& p) {
  std::array<std::string, solver::Position::kColumns> columns;
  for (int c = 0; c < solver::Position::kColumns; ++c) {
    columns[c] += static_cast<char>(p.Down(c));
    for (int i = 0; i < p.Size(c); ++i) columns[c] += static_cast<char>(p.CardAt(c, i));
  }
  std::sort(columns.begin(), columns.end());
  std::string key;
  for (const std::string& column : columns) key += column + '|';
  key += static_cast<char>(p.WasteSize());
  for (int i = 0; i < p.TalonSize(); ++i) key += static_cast<char>(p.TalonCard(i));
  return key;
}

// Every move the rules might allow from a position: Play sorts out the ones they do.
std::vector<solver::Move> Candidates(const solver::Position& p) {
  using namespace solver;
  std::vector<Move> moves;
  if (p.StockSize() > 0)
    moves.push_back({kStock, kWaste, p.NextWasteSize(p.WasteSize()) - p.WasteSize()});
  if (p.StockSize() == 0 && p.WasteSize() > 0) moves.push_back({kWaste, kStock, p.WasteSize()});
  auto everywhere = [&](int from, int n) {
    for (int to = 0; to < kStock; ++to)
      if (to != from) moves.push_back({from, to, n});
  };
  for (int c = 0; c < Position::kColumns; ++c)
    for (int n = 1; n <= p.Size(c) - p.Down(c); ++n) everywhere(kFirstColumn + c, n);
  everywhere(kWaste, 1);
  for (int suit = 0; suit < 4; ++suit) everywhere(kFirstFoundation + suit, 1);
  return moves;
}

}  // namespace

int CardNamed(std::string_view name) {
  const auto rank = kRanks.find(name.size() == 2 ? name[0] : '?');
  const auto suit = kSuits.find(name.size() == 2 ? name[1] : '?');
  if (rank == std::string_view::npos || suit == std::string_view::npos)
    throw std::invalid_argument("no card named " + std::string(name));
  return static_cast<int>(suit * 13 + rank);
}

std::string CardName(int card) {
  return {kRanks[card % 13], kSuits[card / 13]};
}

solver::Table Make(const Layout& layout) {
  solver::Table table;
  table.draw3 = layout.draw3;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < layout.foundations[suit]; ++rank)
      table.piles[solver::kFirstFoundation + suit].push_back({suit * 13 + rank, true});
  for (int c = 0; c < 7; ++c) table.piles[solver::kFirstColumn + c] = Pile(layout.columns[c], true);
  table.piles[solver::kStock] = Pile(layout.stock, false);
  table.piles[solver::kWaste] = Pile(layout.waste, true);
  std::vector<bool> named(solver::kCardCount);
  for (const auto& pile : table.piles)
    for (const auto& card : pile) named.at(card.index) = true;
  auto& stock = table.piles[solver::kStock];
  for (int card = solver::kCardCount - 1; card >= 0; --card)
    if (!named[card]) stock.insert(stock.begin(), {card, false});
  return table;
}

std::string Describe(const solver::Table& table) {
  std::ostringstream out;
  for (int pile = 0; pile < solver::kPileCount; ++pile) {
    out << pile << ":";
    for (const auto& card : table.piles[pile])
      out << ' ' << (card.faceUp ? "" : "#") << CardName(card.index);
    out << "\n";
  }
  return out.str();
}

std::optional<bool> WinnableByEveryMove(const solver::Table& start, std::size_t maxTables) {
  // Breadth first, so that a short win is found before the long detours.
  const solver::Position first(start);
  if (first.Won()) return true;
  std::unordered_set<std::string> seen{Key(first)};
  std::deque<solver::Position> open{first};
  while (!open.empty()) {
    const solver::Position p = open.front();
    open.pop_front();
    for (const solver::Move& move : Candidates(p)) {
      solver::Position next = p;
      if (!next.Play(move) || !seen.insert(Key(next)).second) continue;
      if (next.Won()) return true;
      if (seen.size() > maxTables) return std::nullopt;
      open.push_back(next);
    }
  }
  return false;
}

solver::Table RandomEndgame(std::mt19937& random, int maxLeft) {
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  solver::Table table;
  table.draw3 = below(2) == 1;
  // Cards of only one or two suits left bury one another most often.
  std::array<int, 4> suits{0, 1, 2, 3};
  std::shuffle(suits.begin(), suits.end(), random);
  const int suitsLeft = 1 + below(4);
  std::vector<int> left;
  int room = maxLeft;
  for (int i = 0; i < 4; ++i) {
    const int suit = suits[i];
    const int off = i < suitsLeft ? std::min({room, 13, 1 + below(maxLeft)}) : 0;
    room -= off;
    for (int rank = 0; rank < 13 - off; ++rank)
      table.piles[solver::kFirstFoundation + suit].push_back({suit * 13 + rank, true});
    for (int rank = 13 - off; rank < 13; ++rank) left.push_back(suit * 13 + rank);
  }
  std::shuffle(left.begin(), left.end(), random);
  // One card for each column first, so that no column starts empty but, at times, the
  // last: with more empty columns and high foundations, kings and what they can hold come
  // down and the tables multiply.
  const int columns = below(3) == 0 ? 6 : 7;
  std::vector<int> talon;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (i < static_cast<std::size_t>(columns))
      table.piles[solver::kFirstColumn + i].push_back({left[i], false});
    else if (below(3) == 0)
      talon.push_back(left[i]);
    else
      table.piles[solver::kFirstColumn + below(columns)].push_back({left[i], false});
  }
  // Each column's top is face up, and so is every card down its run.
  for (int c = 0; c < 7; ++c) {
    auto& column = table.piles[solver::kFirstColumn + c];
    for (int i = static_cast<int>(column.size()) - 1; i >= 0; --i) {
      const bool top = i + 1 == static_cast<int>(column.size());
      if (!top && !(column[i + 1].faceUp && solver::FitsOn(column[i + 1].index, column[i].index)))
        break;
      column[i].faceUp = true;
    }
  }
  const int waste = below(static_cast<int>(talon.size()) + 1);
  for (int i = 0; i < waste; ++i) table.piles[solver::kWaste].push_back({talon[i], true});
  for (int i = static_cast<int>(talon.size()) - 1; i >= waste; --i)
    table.piles[solver::kStock].push_back({talon[i], false});
  return table;
}

}  // namespace klondike::testing
