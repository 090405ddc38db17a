// The game scene's menu and its dialogs: a new deal as chosen, the pause that stops time
// and nothing else, and the way home that saves the game.
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "framework/cutils.h"
#include "framework/dialog_controller.h"
#include "framework/music.h"
#include "framework/sound.h"
#include "scenes/scenes.h"
#include "stats/status_bar.h"
#include "table/deal_controller.h"
#include "table/game_state.h"
#include "table/saved_game_progress.h"
#include "tests/screens/screens_fixture.h"

namespace klondike::testing {
namespace {

// The deal of each list, so a deal is known to be this one: a winnable one, a hard one.
std::vector<int> Multiples(int step) {
  std::vector<int> deal(52);
  // A step that shares no factor with 52 reaches each card once: with 7 the deal runs 0, 7, 14 and
  // so on to 49, then 4, since 8 * 7 = 56 wraps round. A step such as 13 or an even one would
  // repeat cards and give no full deal.
  for (int i = 0; i < 52; ++i) deal[i] = (i * step) % 52;
  return deal;
}
const std::vector<int> kWinnable = Multiples(7), kHard = Multiples(5);

class GameMenus : public ScreensTest {
 public:
  // Each list file holds a single deal, so whichever line is picked the result is known, and the
  // one-card and three-card lists share it, so the draw mode does not matter. The files are
  // written and the resource root is set before the game scene opens. Each stream is a temporary
  // that closes at the end of its statement, so the text is on disk by then.
  void SetUp() override {
    ScreensTest::SetUp();
    resources_ = folder() / "resources";
    std::filesystem::create_directories(resources_ / "Deal");
    for (const char* list : {"draw1", "draw3"})
      std::ofstream(resources_ / "Deal" / list)
          << CUtils::BuildStringFromCollection(kWinnable, ' ') << "\n";
    for (const char* list : {"hard1", "hard3"})
      std::ofstream(resources_ / "Deal" / list)
          << CUtils::BuildStringFromCollection(kHard, ' ') << "\n";
    h.world().resources().SetRoot(resources_);
    OpenHome();
    Play();
  }
  // Each pile's cards, in pile-number order.
  std::vector<std::vector<int>> Piles() {
    // The snapshot holds card indexes, not card pointers, so it can still be compared after the
    // scene has been left and built again.
    std::vector<std::vector<int>> piles;
    for (const CardStack* pile : game().AllStacks()) {
      auto& cards = piles.emplace_back();
      for (auto& c : pile->children) cards.push_back(c->cardIndex);
    }
    return piles;
  }
  // The deal on the table, in dealing order.
  std::vector<int> DealtCards() {
    std::vector<int> deal;
    for (auto& c : game().cards) deal.push_back(c->cardIndex);
    return deal;
  }
  // Needs a card on the stock, because the top card is dereferenced without a check.
  void DrawACard() {
    h.Tap(game().stock->GetTopCard()->Position().xy());
    Settle();
  }
  int Seconds() { return game().statusBar->GetTime(); }
  float TimeScale() { return h.world().TimeScale(); }
  // Counts the manager's whole list, not just the dialog on top, so a replaced dialog that was
  // left behind shows up here.
  int OpenDialogs() { return static_cast<int>(DialogController::instance->dialogs.size()); }

 private:
  std::filesystem::path resources_;
};

TEST_F(GameMenus, NewDealDealsAsChosenAndCloses) {
  const std::vector<int> first = DealtCards();
  // The draw changes the table first, so Replay has to deal again to pass: the stock must be back
  // at 24, which is 52 less the 28 cards of the seven columns.
  DrawACard();
  Click("New");
  ASSERT_TRUE(Showing(DialogType::NewDeal));
  Click("Replay");
  EXPECT_EQ(Current(), nullptr);
  Settle();
  EXPECT_EQ(DealtCards(), first) << "the same 52 cards again";
  EXPECT_EQ(game().stock->Count(), 24);

  Click("New");
  Click("Winnable");
  Settle();
  EXPECT_EQ(DealtCards(), kWinnable);
  EXPECT_TRUE(DealController::IsWinnableLastDeal(h.world()));
  Click("New");
  Click("Hard");
  Settle();
  EXPECT_EQ(DealtCards(), kHard);
  // A deal from the hard list is recorded as winnable too; of the choices tried here, only Random
  // clears the mark.
  EXPECT_TRUE(DealController::IsWinnableLastDeal(h.world()));
  Click("New");
  Click("Random");
  Settle();
  EXPECT_FALSE(DealController::IsWinnableLastDeal(h.world()));
  EXPECT_NE(DealtCards(), kWinnable);
  // Closing the dialog without a choice must leave the cards exactly as the random deal put them.
  const std::vector<int> last = DealtCards();
  Click("New");
  Click("Close");
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(DealtCards(), last);
}

TEST_F(GameMenus, UndoTakesBackTheLastMove) {
  DrawACard();
  ASSERT_EQ(game().shownUpStock->Count(), 1);
  Click("Undo");
  Settle();
  EXPECT_EQ(game().shownUpStock->Count(), 0);
  EXPECT_EQ(game().stock->Count(), 24);
}

TEST_F(GameMenus, ThePauseStopsTheGameUntilContinueAndStoresTheSwitches) {
  DrawACard();
  h.RunFor(1.5f);
  Click("Pause");
  ASSERT_TRUE(Showing(DialogType::Pause));
  h.Step();
  EXPECT_EQ(TimeScale(), 0);
  const int seconds = Seconds();
  // The harness goes on running frames while game time is stopped, and the switch and buttons used
  // below must still answer in that state.
  h.RunFor(3);
  EXPECT_EQ(Seconds(), seconds) << "the clock stands still";

  auto* musicSwitch = Find("Music/Switch")->Get<engine::Toggle>();
  ASSERT_TRUE(musicSwitch->IsOn());
  const int clicks = Clicks();
  Click("Music/Switch");
  EXPECT_FALSE(musicSwitch->IsOn());
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(prefs().GetInt("music_endabled", 1), 1) << "stored only when the dialog is left";
  Click("YesButton");
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(TimeScale(), 1);
  // The fallback is 1, so a 0 can only come from a stored value. The key must be spelled exactly
  // as the game stores it, or this read would return the fallback.
  EXPECT_EQ(prefs().GetInt("music_endabled", 1), 0);
  EXPECT_FALSE(Music::instance->audioSource->IsPlaying());
  EXPECT_EQ(prefs().GetInt("sound_enabled", 1), 1);
  // The extra 0.05 s is a margin over two whole seconds, so the clock has time for its second
  // tick. It must go on from the value it had when paused, without the 3 s spent in the dialog.
  h.RunFor(2.05f);
  EXPECT_EQ(Seconds(), seconds + 2);
}

TEST_F(GameMenus, HomeFromThePauseSavesTheGameAndPlayResumesIt) {
  DrawACard();
  DrawACard();
  const std::vector<std::vector<int>> table = Piles();
  const int moves = game().statusBar->GetMove();
  Click("Pause");
  h.Step();
  // In the pause dialog the no button is the way home and the yes button continues the game. Time
  // must run again at once, before the frames that bring up the home scene.
  Click("NoButton");
  EXPECT_EQ(TimeScale(), 1);
  h.Frames(2);
  ASSERT_EQ(h.world().CurrentScene(), kHomeScene);
  EXPECT_EQ(Current(), nullptr);
  // The home screen writes the store as it starts.
  const engine::Prefs onDisk(folder());
  // This second store is read from the folder, so it proves the save reached the disk and not just
  // the running game's memory.
  EXPECT_TRUE(onDisk.HasKey(SavedGameProgress::SAVE_KEY));

  Play();
  EXPECT_EQ(game().status, MainController::READY);
  EXPECT_EQ(game().statusBar->GetMove(), moves);
  EXPECT_EQ(Piles(), table);
}

// However the pause dialog goes, game time runs again after it; only a fresh pause dialog
// in its place keeps the game stopped.
struct Departure {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::function<void(GameMenus&)> leave;
  // Expected both of the time scale, 0 when true and 1 when false, and of whether a pause dialog
  // is on top.
  bool stillPaused;
};

class PauseDeparture : public GameMenus, public ::testing::WithParamInterface<Departure> {};

TEST_P(PauseDeparture, LeavesGameTimeRunningUnlessAnotherPauseTookItsPlace) {
  Click("Pause");
  h.Step();
  // Without this check the ways that end with time running would pass even if the pause had never
  // stopped it.
  ASSERT_EQ(TimeScale(), 0);
  GetParam().leave(*this);
  h.Frames(2);
  EXPECT_EQ(TimeScale(), GetParam().stillPaused ? 0 : 1);
  EXPECT_EQ(Showing(DialogType::Pause), GetParam().stillPaused);
  // At most one rather than exactly one, because some ways leave no dialog at all while a
  // replacement leaves its own.
  EXPECT_LE(OpenDialogs(), 1);
}

// The back key counts as still paused because it puts up a pause dialog even over another one. A
// question in its place is a dialog as well, but it must not keep time stopped.
INSTANTIATE_TEST_SUITE_P(
    Ways, PauseDeparture,
    ::testing::Values(
        Departure{"BackKey", [](GameMenus& t) { t.Back(); }, true},
        Departure{"ReplacedByAnotherPause",
                  [](GameMenus&) {
                    DialogController::instance->ShowDialog(DialogType::Pause,
                                                           DialogShow::REPLACE_CURRENT);
                  },
                  true},
        Departure{"ClosedByTheManager",
                  [](GameMenus&) { DialogController::instance->CloseCurrentDialog(); }, false},
        Departure{"ReplacedByAQuestion",
                  [](GameMenus&) {
                    DialogController::instance->ShowYesNoDialog("", "?", {}, {},
                                                                DialogShow::REPLACE_CURRENT);
                  },
                  false},
        Departure{"SceneLeft", [](GameMenus& t) { CUtils::LoadLevel(t.h.world(), kHomeScene); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMenus, InARaceThePauseLetsTimeRun) {
  // The flag is set before the scene is loaded again, because the game that SetUp opened was
  // started as an ordinary one.
  GameState::isMultiplayer = true;
  h.world().LoadScene(kGameScene);
  h.Frames(2);
  Click("Pause");
  h.Step();
  EXPECT_TRUE(Showing(DialogType::Pause));
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(GameMenus, TheBackKeyPutsThePauseInPlaceOfAnyDialog) {
  Click("New");
  ASSERT_TRUE(Showing(DialogType::NewDeal));
  Back();
  EXPECT_TRUE(Showing(DialogType::Pause));
  h.Step();
  // One dialog means the pause replaced the new-deal dialog instead of being stacked on it.
  EXPECT_EQ(OpenDialogs(), 1);
}

}  // namespace
}  // namespace klondike::testing
