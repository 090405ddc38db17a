// The game's keys: each does what its button does, on the scene where it makes sense, and
// nothing while a dialog has the keys or the table takes no taps.
#include "engine/core/node.h"
#include "framework/dialog_controller.h"
#include "stats/status_bar.h"
#include "table/hint_stack.h"
#include "tests/screens/screens_fixture.h"

namespace klondike::testing {
namespace {

using engine::Key;
using engine::KeyMod;

class Shortcuts : public ScreensTest {
 protected:
  void Press(Key key, KeyMod mods = KeyMod::None) {
    h.Key(key, mods);
    h.Step();
  }
  void CloseDialog() {
    DialogController::instance->CloseCurrentDialog();
    h.Frames(2);
  }
};

TEST_F(Shortcuts, EachKeyPressesItsButtonWithItsSound) {
  OpenHome();
  Play();
  struct Case {
    const char* what;
    Key key;
    KeyMod mods;
    DialogType opens;  // Ok: none
  };
  const Case dialogs[] = {
      {"F2", Key::F2, KeyMod::None, DialogType::NewDeal},
      {"Ctrl+N", Key::N, KeyMod::Ctrl, DialogType::NewDeal},
      {"A: the solution's question", Key::A, KeyMod::None, DialogType::YesNo},
  };
  for (const Case& c : dialogs) {
    const int clicks = Clicks();
    Press(c.key, c.mods);
    EXPECT_TRUE(Showing(c.opens)) << c.what;
    EXPECT_EQ(Clicks(), clicks + 1) << c.what;
    CloseDialog();
  }
  // Space and D tap the stock: a draw, as a tap on it makes.
  for (Key key : {Key::Space, Key::D}) {
    const int waste = game().shownUpStock->Count();
    Press(key);
    Settle();
    EXPECT_EQ(game().shownUpStock->Count(), waste + 1);
  }
  // Ctrl+Z and Backspace undo, with the button's click.
  for (auto [key, mods] :
       {std::pair{Key::Z, KeyMod::Ctrl}, std::pair{Key::Backspace, KeyMod::None}}) {
    const int waste = game().shownUpStock->Count(), clicks = Clicks();
    Press(key, mods);
    Settle();
    EXPECT_EQ(game().shownUpStock->Count(), waste - 1);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
  // H shows a hint; a plain Z or N does nothing.
  Press(Key::H);
  EXPECT_TRUE(game().hintStack->IsShowing());
  Settle();
  const int moves = game().statusBar->GetMove();
  Press(Key::Z);
  Press(Key::N);
  h.Frames(2);
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
  EXPECT_EQ(game().statusBar->GetMove(), moves);
}

TEST_F(Shortcuts, KeysWaitWhileADialogIsOpenOrTheTableIsBusy) {
  OpenHome();
  Play();
  Press(Key::F2);
  ASSERT_TRUE(Showing(DialogType::NewDeal));
  // The new-deal choice is open: the table's keys are not the dialog's.
  const int waste = game().shownUpStock->Count();
  Press(Key::Space);
  Press(Key::A);
  Settle();
  EXPECT_EQ(game().shownUpStock->Count(), waste);
  EXPECT_TRUE(Showing(DialogType::NewDeal));
  CloseDialog();
  // A draw under way: the next Space is not taken.
  Press(Key::Space);
  ASSERT_TRUE(game().stock->drawing);
  Press(Key::Space);
  Settle();
  EXPECT_EQ(game().shownUpStock->Count(), waste + 1);
}

TEST_F(Shortcuts, CtrlQAsksToQuitOnTheHomeScreen) {
  OpenHome();
  Press(Key::Q, KeyMod::Ctrl);
  EXPECT_TRUE(Showing(DialogType::QuitGame));
  CloseDialog();
  Press(Key::Q);
  EXPECT_FALSE(DialogController::instance->IsDialogShowing()) << "a plain Q is nothing";
  // In a game Ctrl+Q is not a key.
  Play();
  Press(Key::Q, KeyMod::Ctrl);
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
}

}  // namespace
}  // namespace klondike::testing
