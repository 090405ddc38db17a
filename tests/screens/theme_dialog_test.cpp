// The theme dialog of the home screen, and the backgrounds that follow it.
#include <algorithm>
#include <string>

#include "art/art.h"
#include "engine/core/node.h"
#include "screens/background_changer.h"
#include "tests/log_capture.h"
#include "tests/screens/settings_fixture.h"

namespace klondike::testing {
namespace {

class ThemeDialogTest : public SettingsTest {
 protected:
  // The checks compare ids from separate calls, so they rely on getting the same ids each time for
  // one world.
  const art::Sprites& sprites() { return art::RegisterSprites(h.world()); }
  // Picks the canvas by the current scene, so one check serves before and after Play.
  engine::SpriteId Background() {
    return Sprite(h.world().CurrentScene() == 0 ? "HomeCanvas/Background"
                                                : "GameCanvas/Background");
  }
  // Reads the picture a card really carries on one side. The side must exist and be an image, as
  // nothing here tests for null.
  static engine::SpriteId Shows(const Card& card, const char* side) {
    return card.node().Find(side)->As<engine::Image>()->sprite;
  }
  // Leaves the dialog open with the options tapped; the caller decides between confirm and cancel.
  void Choose(int face, int back, int table) {
    Open("Theme");
    Click("Faces/Faces" + std::to_string(face));
    Click("Backs/Backs" + std::to_string(back));
    Click("Tables/Tables" + std::to_string(table));
  }
};

TEST_F(ThemeDialogTest, ConfirmStoresAllThreeTheScreenChangesAtOnceAndTheCardsFollow) {
  ASSERT_EQ(Background(), sprites().backgrounds[0]);
  Choose(2, 3, 2);
  EXPECT_EQ(Background(), sprites().backgrounds[0]) << "nothing shows before the confirm";
  Click("YesButton");
  EXPECT_EQ(prefs().GetInt("front_pref", 0), 2);
  EXPECT_EQ(prefs().GetInt("back_pref", 0), 3);
  EXPECT_EQ(prefs().GetInt("background_pref", 0), 2);
  EXPECT_EQ(Background(), sprites().backgrounds[2]);
  Play();
  EXPECT_EQ(Background(), sprites().backgrounds[2]);
  // The seventh column of a fresh deal has face-down cards under a face-up one, so its last card
  // shows the face theme and its first card the back.
  const CardStack& column = *game().startStacks[6].Get();
  const Card& top = *column.children.back().Get();
  // The faces lie theme after theme, 52 to each. Theme 2 begins at 104, so a card with index 5 has
  // its picture at 109.
  EXPECT_EQ(Shows(top, "front"), sprites().cardImages[2 * 52 + top.cardIndex]);
  EXPECT_EQ(Shows(*column.children.front().Get(), "back"), sprites().backImages[3]);
}

TEST_F(ThemeDialogTest, CancelStoresNothingAndTheScreenStays) {
  Choose(1, 2, 3);
  Click("NoButton");
  EXPECT_EQ(Current(), nullptr);
  for (const char* key : {"front_pref", "back_pref", "background_pref"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  EXPECT_EQ(Background(), sprites().backgrounds[0]);
}

TEST_F(ThemeDialogTest, ReopeningShowsTheLastConfirmedChoices) {
  Choose(1, 2, 3);
  Click("YesButton");
  // All three differ from the confirmed 1, 2 and 3, so a cancelled choice that slipped through
  // would be seen.
  Choose(0, 0, 0);
  Click("NoButton");
  Open("Theme");
  EXPECT_EQ(Highlighted("Faces"), 1);
  EXPECT_EQ(Highlighted("Backs"), 2);
  EXPECT_EQ(Highlighted("Tables"), 3);
}

TEST_F(ThemeDialogTest, EveryOptionShowsWhatItChooses) {
  Open("Theme");
  // One card, in each face theme.
  const auto& faces = sprites().cardImages;
  // Looks only among the first 52 pictures, those of theme 0, for the card used as the sample. If
  // it sits at 12, the same card is at 64 in theme 1 and at 116 in theme 2.
  const auto first = std::find(faces.begin(), faces.begin() + 52, Sprite("Faces/Faces0"));
  ASSERT_NE(first, faces.begin() + 52);
  for (int t = 0; t < art::kFaceThemes; ++t)
    EXPECT_EQ(Sprite("Faces/Faces" + std::to_string(t)), *(first + t * 52));
  for (int b = 0; b < art::kBackThemes; ++b)
    EXPECT_EQ(Sprite("Backs/Backs" + std::to_string(b)), sprites().backImages[b]);
  for (int b = 0; b < art::kBackgrounds; ++b)
    EXPECT_EQ(Sprite("Tables/Tables" + std::to_string(b)), sprites().tableSwatches[b]);
}

TEST_F(ThemeDialogTest, AStoredTableThatDoesNotExistShowsTheFirstAndSaysSo) {
  // There are four tables, 0 to 3: 4 is just past the end, -1 just below the start and 1000 far
  // outside.
  for (int stored : {4, -1, 1000}) {
    SCOPED_TRACE(stored);
    // Starts from table 2, so that showing the first table is a visible change and not what was
    // there already.
    prefs().SetInt("background_pref", 2);
    BackgroundChanger::onBackgroundChanged.Raise();
    ASSERT_EQ(Background(), sprites().backgrounds[2]);
    // Made anew in each round, so a warning from an earlier number cannot satisfy the check.
    LogCapture log;
    prefs().SetInt("background_pref", stored);
    BackgroundChanger::onBackgroundChanged.Raise();
    EXPECT_EQ(Background(), sprites().backgrounds[0]);
    EXPECT_TRUE(log.Warned("background: no table " + std::to_string(stored))) << log.warnings();
  }
}

TEST_F(ThemeDialogTest, AChangerThatHasGoneIsNeverCalled) {
  // The home screen left for the game and back: its first changer has gone with it.
  Play();
  // Home now has a second changer, and the confirm below must reach that one.
  GoHome();
  Choose(0, 0, 1);
  Click("YesButton");
  EXPECT_EQ(Background(), sprites().backgrounds[1]);
  // A changer whose whole world went, which destroys nothing on its way out.
  {
    engine::headless::Harness other;
    other.UsePrefs(folder() / "other");
    engine::Node& n = other.world().CreateNode("Background");
    n.visual = engine::Image{};
    n.Add<BackgroundChanger>().backgrounds = {1, 2};
    // Lets the changer start before its world ends at the closing brace, while the static event
    // lives on.
    other.Step();
  }
  // Raised twice, so that the listeners left after the first call are gone through once more.
  BackgroundChanger::onBackgroundChanged.Raise();
  BackgroundChanger::onBackgroundChanged.Raise();
  // This screen's changer is the only one still listening.
  h.world().Destroy(*Find("HomeCanvas/Background"));
  // The destroyed changer gets a step to go before the listeners are checked.
  h.Step();
  EXPECT_FALSE(BackgroundChanger::onBackgroundChanged.HasListeners());
}

}  // namespace
}  // namespace klondike::testing
