// The score table row by row, through real moves and their undos.
#include "stats/status_bar.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

// A card's index is suit * 13 + rank, with the ace as rank 0, so 46 = 3 * 13 + 7 is the eight of
// hearts and 15 = 13 + 2 the three of clubs.
constexpr int kAceHearts = 39, kTwoHearts = 40, kEightHearts = 46, kNineSpades = 8;
constexpr int kTenHearts = 48, kThreeClubs = 15, kAceSpades = 0;

class ScoreAndUndo : public TableTest {};

TEST_F(ScoreAndUndo, EveryMoveAndUndoScoresByTheTable) {
  Open();
  // Column tops: A♥ 9♠ 10♥ 3♣ ...; under the 9♠ lies the A♠; the stock gives 2♥ then 8♥.
  Deal(DealWith({{TopOf(0), kAceHearts},
                 {TopOf(1), kNineSpades},
                 {TopOf(2), kTenHearts},
                 {TopOf(3), kThreeClubs},
                 {kStockTop, kTwoHearts},
                 {kStockTop - 1, kEightHearts}}));
  // The five-second penalty is the clock's business; keep it out of this table.
  game().statusBar->countDown = 1 << 20;
  // DealWith hands the lowest unused index to the first free position. Position 0 is taken by the
  // ace of hearts, so card 0 lands at position 1, the bottom of column 1.
  ASSERT_EQ(Column(1).CardAt(0)->cardIndex, kAceSpades);

  auto tap = [this](int card) { return [this, card] { TapCard(card); }; };
  // The top card is looked up when the row runs, not when the table is built, so the second draw
  // taps the card that is on top by then.
  auto drawCard = [this] { TapCard(TheStock().GetTopCardIndex()); };
  auto undo = [this] { game().Undo(); };
  struct Row {
    const char* what;
    std::function<void()> act;
    int score, moves;
  };
  // Rows build on each other, and score and moves are running totals. Taking the two off its
  // foundation costs 10 (25 to 15) and its undo leaves 15, while undoing waste to column takes its
  // 5 back (15 to 10). Undos add to the move count too.
  const Row rows[] = {
      {"a column card to its foundation", tap(kAceHearts), 10, 1},
      {"a draw", drawCard, 10, 2},
      {"the waste's card to a foundation", tap(kTwoHearts), 20, 3},
      {"another draw", drawCard, 20, 4},
      {"the waste's card to a column", tap(kEightHearts), 25, 5},
      {"a foundation's card to a column", tap(kTwoHearts), 15, 6},
      {"undo of that: the card goes back, no points back", undo, 15, 7},
      {"undo of waste to column", undo, 10, 8},
      {"undo of the draw", undo, 10, 9},
      {"undo of waste to foundation", undo, 0, 10},
      {"column to column, uncovering a face-down card", tap(kNineSpades), 5, 11},
      {"undo of that turns the card face down again", undo, 0, 12},
  };
  for (const Row& row : rows) {
    row.act();
    Settle();
    EXPECT_EQ(Score(), row.score) << row.what;
    EXPECT_EQ(Moves(), row.moves) << row.what;
  }
  EXPECT_FALSE(CardOf(kAceSpades).IsShown());
  EXPECT_EQ(CardOf(kNineSpades).Pile(), &Column(1));
  EXPECT_EQ(CardOf(kTwoHearts).Pile(), &Waste());
  EXPECT_EQ(CardOf(kEightHearts).Pile(), &TheStock());
  EXPECT_FALSE(CardOf(kEightHearts).IsShown());
  EXPECT_EQ(LabelText(game().statusBar->scoreText.Get()), "0");
  EXPECT_EQ(LabelText(game().statusBar->moveText.Get()), "12");

  // Undo never takes the score below 0.
  TapCard(kTwoHearts);
  Settle();
  // Undoing waste to foundation takes 10 points, so starting from 3 the sum would be -7 without
  // the clamp.
  game().statusBar->SetStatus(game().statusBar->GetTime(), Moves(), 3);
  game().Undo();
  Settle();
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(CardOf(kTwoHearts).Pile(), &Waste());
}

TEST_F(ScoreAndUndo, RecordingDerivesTheUncoveringFromTheRunThatMoved) {
  Open();
  Deal(DealWith({}));
  game().statusBar->countDown = 1 << 20;
  // The expected showTop is true just where a column gives up as many cards as nShowTop counts: 1
  // of 1 from pile 4, but not 1 of 2. Equal counts from foundation 0 or waste 12 still give false.
  struct Case {
    int from, to, nCard, nShowTop;
    bool showTop;
    int score;
  };
  // From an untouched table: columns are 4..10, the stock 11, the waste 12.
  for (const Case& c :
       {Case{4, 5, 1, 1, true, 0}, Case{4, 5, 1, 2, false, 0}, Case{4, 0, 1, 1, true, 10},
        Case{12, 5, 1, 1, false, 5}, Case{0, 5, 1, 1, false, -10}, Case{11, 12, 3, 0, false, 0},
        Case{12, 11, 9, 0, false, 0}, Case{12, 0, 1, 1, false, 10}}) {
    // Starting each case from 50 keeps the -10 case clear of the clamp at 0, and zeroing the moves
    // lets every case expect exactly 1.
    game().statusBar->SetStatus(0, 0, 50);
    game().TrackMoving(c.from, c.to, c.nCard, c.nShowTop);
    EXPECT_EQ(game().steps.back(), (MovingStep{c.from, c.to, c.nCard, c.showTop}))
        << c.from << " -> " << c.to;
    EXPECT_EQ(Score(), 50 + c.score) << c.from << " -> " << c.to;
    EXPECT_EQ(Moves(), 1);
  }
  const std::size_t steps = game().steps.size();
  game().TrackMoving(5, 5, 1, 1);
  EXPECT_EQ(game().steps.size(), steps) << "a move onto its own pile is no move";
  EXPECT_EQ(Moves(), 1);
  game().steps.clear();
  game().Undo();
  EXPECT_EQ(Moves(), 1) << "undo with no history does nothing";
}

}  // namespace
}  // namespace klondike::testing
