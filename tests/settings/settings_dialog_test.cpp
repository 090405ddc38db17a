// The settings dialog: music, sound and the draw mode, stored only by its confirm button and
// followed at once.
#include <filesystem>
#include <memory>

#include "engine/core/controls.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "framework/music.h"
#include "tests/settings/settings_fixture.h"

namespace klondike::testing {
namespace {

// A missing toggle fails the running test here and reads as off, so a check that expects a switch
// to be off cannot pass on a wrong name.
class SettingsDialogTest : public SettingsTest {
 protected:
  bool SwitchOn(const std::string& name) {
    engine::Node* n = Find(name + "/Switch");
    const auto* toggle = n ? n->Get<engine::Toggle>() : nullptr;
    EXPECT_NE(toggle, nullptr) << name;
    return toggle && toggle->IsOn();
  }
  // Counts over the whole log, including the start from opening the scene, so tests compare two
  // counts rather than expect a fixed one.
  int MusicStarts() {
    int starts = 0;
    for (const auto& e : h.audio().entries())
      if (e.kind == engine::headless::RecordingAudio::Kind::Play && e.name == "MainMusic") ++starts;
    return starts;
  }
  // One tap on the stock of a table dealt in order; the number of cards it turns up.
  int CardsDrawn() {
    // Cards still in flight from a deal or an earlier draw must land before the count, or they
    // would blur the difference. The stock must hold a card: back() has no meaning on an empty
    // one.
    Settle();
    const std::size_t before = Waste().children.size();
    TapCard(TheStock().children.back()->cardIndex);
    Settle();
    return static_cast<int>(Waste().children.size() - before);
  }
};

TEST_F(SettingsDialogTest, CancelStoresNothingAndChangesNothing) {
  Deal(DealWith({}));
  // Emptied after the deal, so any of the three keys found at the end can only have been stored
  // since.
  prefs().DeleteAll();
  ASSERT_TRUE(MusicPlaying());
  Show(DialogType::Settings);
  EXPECT_TRUE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
  EXPECT_EQ(Highlighted("DrawMode"), 0);
  const int clicks = Clicks();
  Click("Music/Switch");
  Click("Sound/Switch");
  Click("DrawMode/DrawThree");
  EXPECT_EQ(Clicks(), clicks + 2) << "each switch clicks, the options do not";
  Click("NoButton");
  EXPECT_EQ(Current(), nullptr);
  for (const char* key : {"draw_mode", "music_endabled", "sound_enabled"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  EXPECT_TRUE(MusicPlaying());
  // The pick of three was cancelled, so the tap still turns up one card.
  EXPECT_EQ(CardsDrawn(), 1);
}

TEST_F(SettingsDialogTest, ConfirmingDrawThreeTakesThreeAtTheNextDrawOfTheGameOnTheTable) {
  Deal(DealWith({}), false);
  // Drawn before the dialog opens, to show that the same table goes from one card to three and
  // back to one without a new deal.
  EXPECT_EQ(CardsDrawn(), 1);
  Show(DialogType::Settings);
  Click("DrawMode/DrawThree");
  Click("YesButton");
  // The stored value is the option's index, 0 for one card and 1 for three. The fallback of 0
  // makes a key that was never written fail the check.
  EXPECT_EQ(prefs().GetInt("draw_mode", 0), 1);
  EXPECT_EQ(CardsDrawn(), 3);
  Show(DialogType::Settings);
  Click("DrawMode/DrawOne");
  Click("YesButton");
  EXPECT_EQ(CardsDrawn(), 1);
}

TEST_F(SettingsDialogTest, MusicOffStopsAtOnceAndStaysOffInTheStoreAndAtTheNextStart) {
  ASSERT_TRUE(MusicPlaying());
  Show(DialogType::Settings);
  Click("Music/Switch");
  EXPECT_TRUE(MusicPlaying()) << "the switch alone changes nothing";
  Click("YesButton");
  EXPECT_FALSE(MusicPlaying());
  // What the next run of the program reads: the store on disk, written by the confirm.
  EXPECT_EQ(engine::Prefs(prefs().folder()).GetInt("music_endabled", 1), 0);
  h.world().LoadScene(1);
  Step();  // the switch comes at the end of the frame
  // Without the frame above, the old scene's controller could meet this condition at once and the
  // checks would run against it.
  ASSERT_TRUE(RunUntil([&] { return game().status == MainController::READY; }));
  EXPECT_FALSE(MusicPlaying());
  Show(DialogType::Settings);
  EXPECT_FALSE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
}

TEST_F(SettingsDialogTest, ConfirmingWithMusicOnRestartsTheTrack) {
  const int starts = MusicStarts();
  Show(DialogType::Settings);
  Click("YesButton");
  // Nothing was switched, yet the confirm plays the track once more: the count goes up by exactly
  // one.
  EXPECT_EQ(MusicStarts(), starts + 1);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(SettingsDialogTest, SoundOffSilencesAtOnceFromItsOwnConfirmClickOnAndLeavesTheMusic) {
  Deal(DealWith({}));
  Show(DialogType::Settings);
  Click("Sound/Switch");
  // Counted after the switch was tapped, because that tap is still heard; the confirm must then
  // add nothing.
  const int clicks = Clicks();
  Click("YesButton");
  EXPECT_EQ(Clicks(), clicks) << "the confirm's own click already falls silent";
  EXPECT_EQ(prefs().GetInt("sound_enabled", 1), 0);
  // Sounds heard before the confirm, such as the switch's click, would fail the loop below if they
  // stayed in the log.
  h.audio().Clear();
  CardsDrawn();
  // Silenced sounds may still be logged, so an entry counts against the test only if it is both
  // audible and a one-shot.
  for (const auto& e : h.audio().entries())
    EXPECT_FALSE(e.audible && e.kind == engine::headless::RecordingAudio::Kind::OneShot)
        << e.name << " was heard";
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(SettingsDialogTest, ReopeningShowsTheConfirmedChoicesNotTheCancelledOnes) {
  Show(DialogType::Settings);
  Click("Music/Switch");
  Click("DrawMode/DrawThree");
  Click("YesButton");
  Show(DialogType::Settings);
  EXPECT_FALSE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
  EXPECT_EQ(Highlighted("DrawMode"), 1);
  // Both picks are the opposite of what was confirmed, sound on to off and option 1 to 0, so a
  // cancelled choice that leaked through would show.
  Click("Sound/Switch");
  Click("DrawMode/DrawOne");
  Back();  // the back key cancels like the cancel button
  EXPECT_EQ(Current(), nullptr);
  Show(DialogType::Settings);
  EXPECT_FALSE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
  EXPECT_EQ(Highlighted("DrawMode"), 1);
}

}  // namespace
}  // namespace klondike::testing
