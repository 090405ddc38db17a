// The home screen: where the program opens, its buttons, and the question before quitting.
#include "engine/core/node.h"
#include "framework/dialog_controller.h"
#include "framework/links.h"
#include "framework/music.h"
#include "scenes/scenes.h"
#include "screens/first_scene_controller.h"
#include "screens/home_controller.h"
#include "table/game_state.h"
#include "tests/screens/screens_fixture.h"

namespace klondike::testing {
namespace {

class HomeScreen : public ScreensTest {};

TEST_F(HomeScreen, OpensWithItsMusicAtSixtyFramesASecond) {
  OpenHome();
  EXPECT_TRUE(FirstSceneController::instance);
  EXPECT_EQ(h.world().TargetFrameRate(), 60);
  EXPECT_EQ(h.audio().Heard("MainMusic"), 1);
  EXPECT_TRUE(Music::instance->audioSource->IsPlaying());
  EXPECT_FALSE(prefs().HasUnsavedChanges()) << "the store is written as the scene starts";
}

TEST_F(HomeScreen, StartsSilentWhenTheMusicIsOff) {
  // The choice has to be in the store before the scene loads, because the music starts, or stays
  // silent, as the home screen opens.
  prefs().SetInt("music_endabled", 0);
  OpenHome();
  EXPECT_EQ(h.audio().Heard("MainMusic"), 0);
  EXPECT_FALSE(Music::instance->audioSource->IsPlaying());
}

TEST_F(HomeScreen, PlayEntersANormalGameEvenAfterARace) {
  OpenHome();
  // These flags are static and outlive a scene, so they stand here as a race would leave them.
  // Entering through Play has to clear both, and the controller of the new table has to agree.
  GameState::isMultiplayer = true;
  GameState::isUsingBot = true;
  Play();
  EXPECT_FALSE(GameState::isMultiplayer);
  EXPECT_FALSE(GameState::isUsingBot);
  EXPECT_FALSE(game().isMultiplayer);
  EXPECT_EQ(game().playMode, MainController::NORMAL_MODE);
  // The count runs from the start of the test, so it also shows that entering and dealing the
  // table adds no button click of its own.
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(HomeScreen, MultiplayerOpensTheCompetitorSearch) {
  OpenHome();
  Click("Multiplayer");
  h.Frames(2);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(Showing(DialogType::WaitCompetitor));
  // The search is a dialog over the home screen: no scene is loaded and no link is asked for.
  EXPECT_EQ(h.world().CurrentScene(), kHomeScene);
  EXPECT_TRUE(opened.empty());
}

TEST_F(HomeScreen, TheLeaderboardShowsThePlayersOwnStatistics) {
  OpenHome();
  const int before = Clicks();
  Click("Leaderboard");
  h.Frames(2);
  EXPECT_EQ(Clicks(), before + 1);
  // Stops here when no dialog opened, since the next line reads through the pointer.
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->dialogType, DialogType::Statistics);
  EXPECT_FALSE(prefs().HasUnsavedChanges()) << "it only reads the store";
}

TEST_F(HomeScreen, RateOpensTheStorePageAndRemembersOnlyAnOpenedOne) {
  OpenHome();
  // The opener now answers false but still records the link, so a refused tap adds to the list
  // without setting the key. After the second, accepted tap the list holds both requests, hence 2.
  opensLinks = false;
  Click("Rate");
  EXPECT_EQ(opened, std::vector<std::string>{links::StorePage()});
  EXPECT_FALSE(prefs().HasKey(HomeController::RATE_KEY)) << "the page never opened";
  opensLinks = true;
  Click("Rate");
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(prefs().GetInt(HomeController::RATE_KEY), 1);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(HomeScreen, TheBackKeyAlwaysAsksAndOnlyYesQuits) {
  OpenHome();
  Back();
  ASSERT_TRUE(Showing(DialogType::QuitGame));
  // Kept only to compare addresses. The second Back replaces this dialog, so the pointer must not
  // be read through afterwards.
  const Dialog* first = Current();
  Back();
  ASSERT_TRUE(Showing(DialogType::QuitGame)) << "asked again, in place of the first question";
  EXPECT_NE(Current(), first);
  // The replaced question has one more step to leave the list before the dialogs are counted.
  h.Step();
  EXPECT_EQ(DialogController::instance->dialogs.size(), 1u);

  Click("NoButton");
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(h.world().QuitRequested());
  Back();
  h.Step();
  Click("YesButton");
  EXPECT_TRUE(h.world().QuitRequested());
}

}  // namespace
}  // namespace klondike::testing
