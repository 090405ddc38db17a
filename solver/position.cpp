/*
 * Holds a solver position, applies moves to it and keeps its hash keys up to date as cards move.
 * The constructor unpacks a Table and ToTable packs it again. Play and PlayCardMove check a move
 * before anything changes; the moving methods between them check nothing and are built from Push,
 * CutTo and TakeWasteTop. A changed column needs Rekey before the next fingerprint, which reads
 * the running sum and not the columns.
 */
#include "solver/position.h"

#include <array>

namespace klondike::solver {
namespace {

// The SplitMix64 mixing step, which turns neighbouring seeds into unrelated-looking keys.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// A random key for each card at each height of a column, and one for each number of
// face-down cards: a column's key is the exclusive or of those that describe it.
struct Keys {
  std::array<std::array<std::uint64_t, Position::kColumnCapacity>, kCardCount> card{};
  // One more than the capacity, because the count runs from zero up to a full column.
  std::array<std::uint64_t, Position::kColumnCapacity + 1> down{};
};
// The seed is fixed, so the keys are the same in every run.
constexpr Keys MakeKeys() {
  Keys keys;
  std::uint64_t seed = 0x4b4c4f4e44494b45ull;
  for (auto& heights : keys.card)
    for (auto& key : heights) key = Mix(seed++);
  for (auto& key : keys.down) key = Mix(seed++);
  return keys;
}
constexpr Keys kKeys = MakeKeys();

}  // namespace

Position::Position(const Table& table) : drawCount_(table.draw3 ? 3 : 1) {
  for (int suit = 0; suit < 4; ++suit)
    foundation_[suit] = static_cast<std::uint8_t>(table.piles[kFirstFoundation + suit].size());
  for (int c = 0; c < kColumns; ++c) {
    columnKey_[c] = kKeys.down[0];
    for (const TableCard& card : table.piles[kFirstColumn + c]) {
      if (!card.faceUp) {
        // Exclusive or with the old count's key cancels it, and with the next one's puts that in
        // its place.
        columnKey_[c] ^= kKeys.down[columns_[c].down] ^ kKeys.down[columns_[c].down + 1];
        ++columns_[c].down;
        faceDown_ |= 1ull << card.index;
      }
      Push(c, card.index);
    }
    Rekey(c);
  }
  // Waste and stock share one array: the waste from its bottom up, then the stock from its next
  // card on. Waste 5, 9 and stock 1, 2, 3 with 3 on top become 5, 9, 3, 2, 1 with a waste size of
  // 2.
  for (const TableCard& card : table.piles[kWaste]) talon_[talonSize_++] = card.index;
  wasteSize_ = talonSize_;
  const auto& stock = table.piles[kStock];
  for (auto card = stock.rbegin(); card != stock.rend(); ++card) talon_[talonSize_++] = card->index;
  for (int i = 0; i < talonSize_; ++i) talonCards_ |= 1ull << talon_[i];
}

Table Position::ToTable(bool draw3) const {
  Table table;
  table.draw3 = draw3;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < foundation_[suit]; ++rank)
      table.piles[kFirstFoundation + suit].push_back({suit * 13 + rank, true});
  for (int c = 0; c < kColumns; ++c)
    for (int i = 0; i < Size(c); ++i)
      table.piles[kFirstColumn + c].push_back({CardAt(c, i), i >= Down(c)});
  for (int i = 0; i < wasteSize_; ++i) table.piles[kWaste].push_back({talon_[i], true});
  for (int i = talonSize_ - 1; i >= wasteSize_; --i)
    table.piles[kStock].push_back({talon_[i], false});
  return table;
}

// Leaves columnsKey_ stale, so that several cards can be pushed before one Rekey.
void Position::Push(int column, int card) {
  Column& c = columns_[column];
  columnKey_[column] ^= kKeys.card[card][c.size];
  c.cards[c.size++] = static_cast<std::uint8_t>(card);
}

// Keeps the lowest `size` cards, and turns up the new top card if only face-down ones remain. With
// 3 face-down cards, a cut to 3 leaves 2 down and takes the card at height 2 out of faceDown_.
// `size` must not be below the face-down count.
void Position::CutTo(int column, int size) {
  Column& c = columns_[column];
  for (int i = size; i < c.size; ++i) columnKey_[column] ^= kKeys.card[c.cards[i]][i];
  c.size = static_cast<std::uint8_t>(size);
  if (c.size > 0 && c.down == c.size) {
    columnKey_[column] ^= kKeys.down[c.down] ^ kKeys.down[c.down - 1];
    --c.down;
    faceDown_ &= ~(1ull << c.cards[c.down]);
  }
  Rekey(column);
}

// Replaces this column's share of a sum. Addition ignores order, so positions that differ only in
// which column stands where get the same key; unsigned wraparound keeps the subtraction exact.
void Position::Rekey(int column) {
  columnsKey_ -= mixedKey_[column];
  mixedKey_[column] = Mix(columnKey_[column]);
  columnsKey_ += mixedKey_[column];
}

// Needs a card in the waste. The stock's cards slide down one place, and the smaller waste size
// keeps the border in front of them.
void Position::TakeWasteTop() {
  const int at = wasteSize_ - 1;
  talonCards_ &= ~(1ull << talon_[at]);
  for (int i = at; i + 1 < talonSize_; ++i) talon_[i] = talon_[i + 1];
  --talonSize_;
  --wasteSize_;
}

void Position::ColumnToColumn(int from, int start, int to) {
  // Copied before the cut, while the source still holds the cards; the two columns must differ.
  for (int i = start; i < Size(from); ++i) Push(to, CardAt(from, i));
  Rekey(to);
  CutTo(from, start);
}

void Position::ColumnToFoundation(int column) {
  // Top is read before CutTo removes that card.
  ++foundation_[SuitOf(Top(column))];
  CutTo(column, Size(column) - 1);
}

void Position::WasteToColumn(int column) {
  Push(column, talon_[wasteSize_ - 1]);
  Rekey(column);
  TakeWasteTop();
}

void Position::WasteToFoundation() {
  ++foundation_[SuitOf(talon_[wasteSize_ - 1])];
  TakeWasteTop();
}

void Position::FoundationToColumn(int suit, int column) {
  // The lowered height is the rank of the card taken: from height 3, rank 2 comes back.
  Push(column, suit * 13 + --foundation_[suit]);
  Rekey(column);
}

// Returns false with the position unchanged when the move is not allowed. A draw must take exactly
// the next step's cards, and a turn needs an empty stock and the whole waste.
bool Position::Play(const Move& move) {
  if (move.from == kStock && move.to == kWaste) {
    if (StockSize() == 0 || move.nCard != NextWasteSize(wasteSize_) - wasteSize_) return false;
    DrawTo(NextWasteSize(wasteSize_));
    return true;
  }
  if (move.from == kWaste && move.to == kStock) {
    if (StockSize() != 0 || move.nCard != wasteSize_) return false;
    DrawTo(0);
    return true;
  }
  return PlayCardMove(move);
}

bool Position::PlayCardMove(const Move& move) {
  const bool fromColumn = move.from >= kFirstColumn && move.from < kFirstColumn + kColumns;
  const bool fromFoundation = move.from >= kFirstFoundation && move.from < kFirstColumn;
  const bool toColumn = move.to >= kFirstColumn && move.to < kFirstColumn + kColumns;
  const bool toFoundation = move.to >= kFirstFoundation && move.to < kFirstColumn;
  if (move.from == move.to || !(toColumn || toFoundation) || move.nCard < 1) return false;

  // The card at the bottom of what moves.
  int card = -1;
  if (fromColumn) {
    const int c = move.from - kFirstColumn;
    // Only face-up cards may move: of 6 cards with 4 down, at most 2.
    if (move.nCard > Size(c) - Down(c)) return false;
    card = CardAt(c, Size(c) - move.nCard);
  } else if (move.from == kWaste) {
    if (move.nCard != 1 || wasteSize_ == 0) return false;
    card = talon_[wasteSize_ - 1];
  } else if (fromFoundation) {
    const int suit = move.from - kFirstFoundation;
    if (move.nCard != 1 || foundation_[suit] == 0) return false;
    card = suit * 13 + foundation_[suit] - 1;
  } else {
    return false;
  }

  if (toFoundation) {
    const int suit = move.to - kFirstFoundation;
    if (move.nCard != 1 || !Accepts(suit, card)) return false;
    if (fromColumn)
      ColumnToFoundation(move.from - kFirstColumn);
    else
      WasteToFoundation();  // a foundation never gives to another: the suits differ
    return true;
  }
  const int to = move.to - kFirstColumn;
  // An empty column takes a king alone.
  if (Top(to) < 0 ? RankOf(card) != kKing : !FitsOn(card, Top(to))) return false;
  // Push does not check for room, so a full column is refused here.
  if (Size(to) + move.nCard > kColumnCapacity) return false;
  if (fromColumn) {
    const int c = move.from - kFirstColumn;
    ColumnToColumn(c, Size(c) - move.nCard, to);
  } else if (move.from == kWaste) {
    WasteToColumn(to);
  } else {
    FoundationToColumn(move.from - kFirstFoundation, to);
  }
  return true;
}

// The talon's cards fill bits 0 to 51, so the waste size from bit 56 up cannot touch them.
// Foundations need no key of their own: within one deal, they hold whatever the columns and talon
// lack.
std::uint64_t Position::Fingerprint() const {
  const std::uint64_t waste = OnRound() ? 0 : wasteSize_;
  const std::uint64_t key = Mix(columnsKey_ ^ Mix(talonCards_ | waste << 56));
  // Zero is never returned; it becomes 1.
  return key ? key : 1;
}

// Leaves the waste size out in every case, so positions that differ only in how far the stock is
// drawn match.
std::uint64_t Position::RoundFingerprint() const {
  const std::uint64_t key = Mix(columnsKey_ ^ Mix(talonCards_));
  return key ? key : 1;
}

}  // namespace klondike::solver
