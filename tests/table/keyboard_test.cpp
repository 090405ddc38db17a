// Playing by keyboard on the real table: the focus, a deal won with keys alone, picking a
// run up and putting it down, and when keys are not taken.
#include "engine/core/node.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "stats/status_bar.h"
#include "table/keyboard_play.h"
#include "tests/table/table_fixture.h"

namespace klondike::testing {
namespace {

using engine::Key;
using engine::KeyMod;

class KeyboardTest : public TableTest {
 protected:
  KeyboardPlay& Keys() { return *h.world().FindBehaviour<KeyboardPlay>(); }
  void Press(Key key, KeyMod mods = KeyMod::None) {
    h.Key(key, mods);
    Step();
  }
  // Arrows until the focus rests on `card`, or on `pile` when no card is given.
  void FocusOn(const CardStack& pile, const Card* card = nullptr) {
    if (!Keys().IsShown()) Press(Key::Right);
    for (int i = 0; i < 14 && Keys().FocusedPile() != &pile; ++i) Press(Key::Right);
    ASSERT_EQ(Keys().FocusedPile(), &pile);
    for (int i = 0; i < 20 && card && Keys().FocusedCard() != card; ++i) Press(Key::Up);
    if (card) ASSERT_EQ(Keys().FocusedCard(), card);
  }
};

TEST_F(KeyboardTest, AWholeDealIsWonWithKeysAlone) {
  Open();
  const auto list = h.world().resources().ReadText("Deal/draw1");
  ASSERT_TRUE(list);
  Deal(CUtils::BuildListFromString<int>(CUtils::SeparateLines(*list).at(0), ' '));
  // The player reads the table as the hint would, and makes every move with the keys.
  for (int turn = 0; turn < 400 && game().status != MainController::COMPLETE; ++turn) {
    const UsefulMove move = game().FindUsefulMove();
    ASSERT_NE(move.kind, UsefulMove::Kind::None) << "stuck at turn " << turn;
    if (move.kind == UsefulMove::Kind::Card)
      FocusOn(*move.from, move.card);
    else
      FocusOn(TheStock());
    Press(Key::Enter);
    Settle();
    // The offer of an automatic finish is declined: the back key closes it and brings the
    // pause, which Enter continues.
    if (DialogController::instance->IsDialogShowing(DialogType::YesNo)) Press(Key::Escape);
    if (DialogController::instance->IsDialogShowing(DialogType::Pause)) Press(Key::Enter);
  }
  EXPECT_EQ(game().status, MainController::COMPLETE);
  EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Complete));
}

TEST_F(KeyboardTest, ARunIsPickedUpCarriedAndPutDownOnlyWhereItFits) {
  Open();
  // Column 1: a face-down card under the 8 of spades and the 7 of hearts; column 2 ends
  // in the 9 of hearts, column 3 in the 9 of clubs.
  Arrangement table;
  table.down[1] = {30}, table.up[1] = {7, 45}, table.up[2] = {47}, table.up[3] = {21};
  Arrange(table);
  FocusOn(Column(1), &CardOf(7));
  Press(Key::Enter, KeyMod::Shift);
  ASSERT_TRUE(Keys().IsHolding());
  // Over the nine of clubs: not there. The run stays in hand, no move is made.
  Press(Key::Right);
  Press(Key::Right);
  ASSERT_EQ(Keys().FocusedPile(), &Column(3));
  h.audio().Clear();
  Press(Key::Enter);
  EXPECT_TRUE(Keys().IsHolding());
  EXPECT_EQ(h.audio().Heard("MoveError"), 1);
  // Escape puts it back, and is not the back key this time.
  Press(Key::Escape);
  Settle();
  EXPECT_FALSE(Keys().IsHolding());
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
  EXPECT_EQ(Indices(Column(1)), (std::vector<int>{30, 7, 45}));
  EXPECT_EQ(Moves(), 0);
  // Picked up again and put on the nine of hearts: a move as a drop makes it.
  FocusOn(Column(1), &CardOf(7));
  Press(Key::Enter, KeyMod::Shift);
  Press(Key::Right);
  ASSERT_EQ(Keys().FocusedPile(), &Column(2));
  Press(Key::Enter);
  Settle();
  EXPECT_EQ(Indices(Column(2)), (std::vector<int>{47, 7, 45}));
  EXPECT_TRUE(CardOf(30).IsShown());
  EXPECT_EQ(game().steps.back(), (MovingStep{5, 6, 2, true}));
  EXPECT_EQ(Moves(), 1);
}

TEST_F(KeyboardTest, TheFocusHidesWhenThePointerIsUsedAndKeysWaitForTheTable) {
  Open();
  Press(Key::Left);
  ASSERT_TRUE(Keys().IsShown());
  CardStack* focused = Keys().FocusedPile();
  Tap(TheStock().Position().xy() + engine::Vec2{0, 3});  // a tap on the felt
  EXPECT_FALSE(Keys().IsShown());
  Press(Key::Left);
  EXPECT_TRUE(Keys().IsShown());
  EXPECT_EQ(Keys().FocusedPile(), focused) << "back where it was";

  // While a dialog is open the table's keys are the dialog's.
  FocusOn(TheStock());
  game().StartHowToWin();
  ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::YesNo));
  Press(Key::Right);
  EXPECT_EQ(Keys().FocusedPile(), &TheStock());
  Press(Key::Escape);  // the dialog closes (and the back key asks for the pause)
  EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::YesNo));
  EXPECT_EQ(game().playMode, MainController::NORMAL_MODE);
  DialogController::instance->CloseCurrentDialog();
  Step();
  // Enter is the dialog's yes, and only that: the stock in focus behind it draws nothing.
  game().StartHowToWin();
  Press(Key::Enter);
  EXPECT_EQ(game().playMode, MainController::AUTO_MODE);
  EXPECT_TRUE(Waste().children.empty());
  game().ResetNewDeal(false, false);
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  Settle();
  // While a card flies, no key is taken.
  Press(Key::Enter);
  ASSERT_TRUE(TheStock().drawing);
  const int moves = Moves();
  Press(Key::Enter);
  EXPECT_EQ(Moves(), moves);
}

TEST_F(KeyboardTest, AResizeWhileARunIsHeldPutsItBack) {
  Open(540, 960);
  Arrangement table;
  table.down[1] = {30}, table.up[1] = {7, 45}, table.up[2] = {47};
  Arrange(table);
  FocusOn(Column(1), &CardOf(7));
  Press(Key::Enter, KeyMod::Shift);
  ASSERT_TRUE(Keys().IsHolding());
  h.SetScreenSize(1280, 720);
  Step();
  EXPECT_FALSE(Keys().IsHolding());
  Settle();
  EXPECT_EQ(Indices(Column(1)), (std::vector<int>{30, 7, 45}));
  EXPECT_EQ(CardOf(45).node().parent(), &Column(1).node());
}

}  // namespace
}  // namespace klondike::testing
