// The settings dialog of the home screen: music, sound and the draw mode, stored only by its
// confirm button and followed at once.
#include "engine/prefs/prefs.h"
#include "scenes/scenes.h"
#include "tests/screens/settings_fixture.h"

namespace klondike::testing {
namespace {

using engine::headless::RecordingAudio;

class SettingsDialogTest : public SettingsTest {
 protected:
  // Counts starts over the whole record, which tells a restarted track from one that simply played
  // on; MusicPlaying is true for both. The number is cumulative, so compare it with one taken
  // earlier, and not across a Clear of the record.
  int MusicStarts() {
    int starts = 0;
    for (const auto& e : h.audio().entries())
      if (e.kind == RecordingAudio::Kind::Play && e.name == "MainMusic") ++starts;
    return starts;
  }
};

TEST_F(SettingsDialogTest, TheHomeScreensButtonsOpenTheSettingsAndTheThemesWithOneClick) {
  const struct {
    const char* button;
    DialogType type;
  } cases[] = {{"Settings", DialogType::Settings}, {"Theme", DialogType::Theme}};
  for (const auto& c : cases) {
    // Taken afresh for each case, since the clicks of the case before are still in the record.
    const int clicks = Clicks();
    Open(c.button);
    EXPECT_TRUE(Showing(c.type)) << c.button;
    EXPECT_EQ(Clicks(), clicks + 1) << c.button;
    Click("NoButton");
  }
}

TEST_F(SettingsDialogTest, CancelStoresNothingAndChangesNothing) {
  ASSERT_TRUE(MusicPlaying());
  Open("Settings");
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
  // Asks whether the key exists rather than what it holds: a default value written by mistake
  // would read the same as no value.
  for (const char* key : {"draw_mode", "music_endabled", "sound_enabled"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  EXPECT_TRUE(MusicPlaying());
  Play();
  // The cancelled choice was three cards, so a single one shows that the draw did not pick it up.
  EXPECT_EQ(CardsDrawn(), 1);
}

TEST_F(SettingsDialogTest, ConfirmingDrawThreeTakesThreeAtTheNextDrawOfAResumedAndANewGame) {
  Play();
  // This draw also leaves one card on the waste, and finding that one card after the return proves
  // the game was resumed and not dealt again.
  EXPECT_EQ(CardsDrawn(), 1);
  GoHome();
  Open("Settings");
  Click("DrawMode/DrawThree");
  Click("YesButton");
  EXPECT_EQ(prefs().GetInt("draw_mode", 0), 1);
  Play();
  ASSERT_EQ(game().shownUpStock->children.size(), 1u) << "the game left is resumed";
  // The resumed game was begun with single draws, so the mode cannot be fixed when a game is
  // dealt. The waste goes from 1 card to 4 here.
  EXPECT_EQ(CardsDrawn(), 3);
  Click("Menu/New");
  h.Frames(2);
  Click("Random");
  Settle();
  EXPECT_EQ(CardsDrawn(), 3);
}

TEST_F(SettingsDialogTest, MusicOffStopsAtOnceAndStaysOffInTheStoreAndAtEveryStart) {
  Open("Settings");
  Click("Music/Switch");
  EXPECT_TRUE(MusicPlaying()) << "the switch alone changes nothing";
  Click("YesButton");
  EXPECT_FALSE(MusicPlaying());
  // What the next run of the program reads: the store on disk, written by the confirm.
  EXPECT_EQ(engine::Prefs(prefs().folder()).GetInt("music_endabled", 1), 0);
  // Passes through both scenes, because each scene start is a chance for the music to come back
  // on.
  Play();
  EXPECT_FALSE(MusicPlaying());
  GoHome();
  EXPECT_FALSE(MusicPlaying());
  Open("Settings");
  EXPECT_FALSE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
}

TEST_F(SettingsDialogTest, ConfirmingWithMusicOnRestartsTheTrack) {
  // Music is on by default, so confirming without touching a switch is enough to restart it.
  const int starts = MusicStarts();
  Open("Settings");
  Click("YesButton");
  EXPECT_EQ(MusicStarts(), starts + 1);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(SettingsDialogTest, SoundOffSilencesEverythingFromItsOwnConfirmClickOnButNotTheMusic) {
  Open("Settings");
  Click("Sound/Switch");
  // Counted after the switch was tapped, as that tap comes before the setting is stored. Only the
  // confirm lies between this number and the check.
  const int clicks = Clicks();
  Click("YesButton");
  EXPECT_EQ(Clicks(), clicks) << "the confirm's own click already falls silent";
  EXPECT_EQ(prefs().GetInt("sound_enabled", 1), 0);
  Play();
  // Drops what was heard up to here, so that the loop judges only the draw and the undo.
  h.audio().Clear();
  CardsDrawn();
  Click("Menu/Undo");
  Settle();
  // Silenced sounds may still be recorded, so an entry counts against the test only when it was
  // audible. Music is left out by its kind.
  for (const auto& e : h.audio().entries())
    EXPECT_FALSE(e.audible && e.kind == RecordingAudio::Kind::OneShot) << e.name << " was heard";
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(SettingsDialogTest, ReopeningShowsTheConfirmedChoicesNotTheCancelledOnes) {
  Open("Settings");
  Click("Music/Switch");
  Click("DrawMode/DrawThree");
  Click("YesButton");
  Open("Settings");
  EXPECT_FALSE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
  EXPECT_EQ(Highlighted("DrawMode"), 1);
  // Both taps move away from the confirmed state, sound on and draw three, so a leak of either
  // would show on reopening.
  Click("Sound/Switch");
  Click("DrawMode/DrawOne");
  Back();  // the quit question takes the dialog's place; nothing is stored
  EXPECT_TRUE(Showing(DialogType::QuitGame));
  // Answering no leaves no dialog over the home screen, and its Settings button can be tapped
  // again.
  Click("NoButton");
  Open("Settings");
  EXPECT_FALSE(SwitchOn("Music"));
  EXPECT_TRUE(SwitchOn("Sound"));
  EXPECT_EQ(Highlighted("DrawMode"), 1);
}

}  // namespace
}  // namespace klondike::testing
