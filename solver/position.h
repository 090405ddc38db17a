#pragma once

#include <cstdint>

#include "solver/card.h"
#include "solver/table.h"

namespace klondike::solver {

// The table as the search keeps it: small and flat, so that a node is a plain copy, with a
// fingerprint that is kept up to date as cards move.
//
// The stock and the waste are one talon: the waste's cards bottom to top, then the stock's
// from top to bottom. A draw only moves the boundary between the two, and a recycle puts it
// back to the start, which is why the next pass through the stock brings the cards in the
// same order. Cards only ever leave the talon, so within one search the cards it still
// holds name it.
class Position {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kColumnCapacity = 32;

  Position() = default;  // no cards at all, until one is assigned
  // The table must be sound (TableFault is empty).
  explicit Position(const Table& soundTable);
  Table ToTable(bool draw3) const;
  Table ToTable() const { return ToTable(drawCount_ == 3); }

  // A move in the game's terms, checked against the rules; false, unchanged, when the rules
  // do not allow it.
  bool Play(const Move& move);

  // The same moves unchecked, for a search that only makes legal ones. Columns are 0..6.
  // Draws and recycles until the waste holds `wasteSize` cards, which they must come to.
  void DrawTo(int wasteSize) { wasteSize_ = static_cast<std::uint8_t>(wasteSize); }
  void ColumnToColumn(int from, int start, int to);
  void ColumnToFoundation(int column);
  void WasteToColumn(int column);
  void WasteToFoundation();
  void FoundationToColumn(int suit, int column);

  int Size(int column) const { return columns_[column].size; }
  // The face-down cards lie at 0 .. Down - 1, the face-up run from Down to the top.
  int Down(int column) const { return columns_[column].down; }
  int CardAt(int column, int i) const { return columns_[column].cards[i]; }
  int Top(int column) const { return Size(column) ? CardAt(column, Size(column) - 1) : -1; }
  int Height(int suit) const { return foundation_[suit]; }
  int OnFoundations() const {
    return foundation_[0] + foundation_[1] + foundation_[2] + foundation_[3];
  }
  bool Won() const { return OnFoundations() == kCardCount; }
  bool Accepts(int suit, int card) const {
    return SuitOf(card) == suit && RankOf(card) == foundation_[suit];
  }

  int DrawCount() const { return drawCount_; }
  int TalonSize() const { return talonSize_; }
  int WasteSize() const { return wasteSize_; }
  int TalonCard(int i) const { return talon_[i]; }
  int StockSize() const { return talonSize_ - wasteSize_; }
  bool InTalon(int card) const { return talonCards_ & Bit(card); }
  // Sets of cards, a bit for each card index.
  Cards TalonCards() const { return talonCards_; }
  Cards FaceDownCards() const { return faceDown_; }
  Cards FoundationCards() const {
    Cards cards = 0;
    for (int suit = 0; suit < 4; ++suit) cards |= (Bit(foundation_[suit]) - 1) << (13 * suit);
    return cards;
  }
  Cards FoundationTops() const {
    Cards cards = 0;
    for (int suit = 0; suit < 4; ++suit)
      if (foundation_[suit] > 0) cards |= Bit(suit * 13 + foundation_[suit] - 1);
    return cards;
  }
  // The waste size a draw or a recycle leads to.
  int NextWasteSize(int wasteSize) const {
    if (wasteSize == talonSize_) return 0;
    return wasteSize + drawCount_ < talonSize_ ? wasteSize + drawCount_ : talonSize_;
  }

  // Equal for positions that differ only in the order of the columns or in where the waste
  // stands within the round of waste sizes that draws and recycles go through without end
  // (every size when drawing one): such positions are won or lost together.
  std::uint64_t Fingerprint() const;
  // Is the waste's size one of the round that draws from an empty waste go through? When
  // it is not, the position can reach everything the same position with its waste on the
  // round can (draw to the end and recycle), and more.
  bool OnRound() const { return wasteSize_ % drawCount_ == 0 || wasteSize_ == talonSize_; }
  // The fingerprint of the same position with its waste on the round.
  std::uint64_t RoundFingerprint() const;

 private:
  struct Column {
    std::uint8_t size = 0, down = 0;
    std::uint8_t cards[kColumnCapacity] = {};
  };
  void Push(int column, int card);
  // Brings the column's share of the fingerprint up to date after it changed.
  void Rekey(int column);
  // Cuts the column down to `size` cards and turns its new top card face up.
  void CutTo(int column, int size);
  void TakeWasteTop();
  bool PlayCardMove(const Move& move);

  Column columns_[kColumns];
  std::uint64_t columnKey_[kColumns] = {};
  std::uint64_t mixedKey_[kColumns] = {};  // each column's key mixed, and their sum, which
  std::uint64_t columnsKey_ = 0;           // does not depend on the order of the columns
  std::uint8_t foundation_[4] = {};
  std::uint8_t talon_[kCardCount] = {};
  std::uint8_t talonSize_ = 0, wasteSize_ = 0;
  std::uint8_t drawCount_ = 1;
  Cards talonCards_ = 0;
  Cards faceDown_ = 0;
};

}  // namespace klondike::solver
