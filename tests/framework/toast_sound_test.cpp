/*
 * Checks the toast queue and its fades, then the sound and music switches and how they are stored.
 * Toast timing is driven by the harness clock: a message stays for its own duration, fades for one
 * second, and only then does the next queued one begin. The switch tests compare the stored
 * preference with what the audio side actually played.
 */
#include "framework/music.h"
#include "framework/sound.h"
#include "framework/toast.h"
#include "services_fixture.h"

using namespace klondike;

namespace {

struct ToastTest : ServicesTest {
  Toast& toast() { return *Toast::instance; }
  std::vector<std::string> shown;
  // Call this before ShowMessage: the first message begins inside that call, so a later subscriber
  // would miss it.
  void Watch() {
    toast().onBeginShowing.Subscribe([this] { shown.push_back(toast().msg); });
  }
  bool LayerOn() { return toast().canvas->ActiveSelf(); }
};

TEST_F(ToastTest, MessagesOfOneFrameShowOneAfterTheOtherEachForItsTimePlusTheFade) {
  Watch();
  toast().ShowMessage("No useful move!", 1.5f);
  toast().ShowMessage("Second", 0.5f);
  EXPECT_EQ(shown, (std::vector<std::string>{"No useful move!"}));
  EXPECT_TRUE(LayerOn());
  h.RunFor(2.4f);  // 1.5 s on screen + 1 s fading: not over yet
  EXPECT_EQ(shown.size(), 1u);
  // Now at 2.6 s, past the 1.5 + 1 = 2.5 s the first message takes.
  h.RunFor(0.2f);
  EXPECT_EQ(shown, (std::vector<std::string>{"No useful move!", "Second"}));
  // The second message needs 0.5 + 1 = 1.5 s and began at about 2.5 s, so it is over by 4.2 s.
  h.RunFor(1.6f);
  EXPECT_FALSE(LayerOn());
  EXPECT_FALSE(toast().isShowing);
}

TEST_F(ToastTest, AMessageSentDuringTheFadeWaitsForItsEnd) {
  Watch();
  toast().ShowMessage("one", 0.5f);
  h.RunFor(0.7f);  // fading now
  toast().ShowMessage("two", 0.5f);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(toast().queue.size(), 1u);
  // 1.6 s in total, just past the 0.5 + 1 s of the first message.
  h.RunFor(0.9f);
  EXPECT_EQ(shown.back(), "two");
}

TEST_F(ToastTest, PanelFollowsTheTextAndFadesInThenOut) {
  toast().ShowMessage("Hello there", 1);
  engine::Node& panel = *toast().backgroundTransform;
  const auto& label = *toast().message->As<engine::Label>();
  EXPECT_EQ(label.text, "Hello there");
  EXPECT_FLOAT_EQ(panel.rect->sizeDelta.x,
                  h.world().textMetrics().Width("Hello there", label.fontSize, label.bold) + 30);
  auto alpha = [&] { return panel.As<engine::Panel>()->alpha; };
  EXPECT_EQ(alpha(), 0);
  h.RunFor(0.3f);
  EXPECT_GT(alpha(), 0.4f);
  h.RunFor(0.5f);
  EXPECT_EQ(alpha(), 1);
  h.RunFor(0.5f);  // hiding began at 1 s
  EXPECT_LT(alpha(), 0.8f);
  // 1.9 s after the start, so the panel is fully transparent slightly before the one-second fade
  // period ends.
  h.RunFor(0.6f);
  EXPECT_EQ(alpha(), 0);
}

TEST_F(ServicesTest, SoundSwitchMutesEffectsOnlyAndIsStoredUnderItsKey) {
  Sound& sound = *Sound::instance;
  Music& music = *Music::instance;
  music.Play(Music::Type::MainMusic);
  sound.Play(Sound::Others::MoveError);
  sound.PlayButton(Sound::Button::Default);
  sound.SetEnabled(false);
  // The default of -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(h.world().prefs().GetInt("sound_enabled", -1), 0);
  sound.Play(Sound::Others::MoveError);
  sound.PlayButton(Sound::Button::Default);
  EXPECT_EQ(h.audio().Heard("MoveError"), 1);
  EXPECT_EQ(h.audio().Heard("Button"), 1);
  EXPECT_TRUE(music.audioSource->IsPlaying()) << "music is not affected";
  sound.SetEnabled(true);
  sound.Play(Sound::Others::MoveError);
  EXPECT_EQ(h.audio().Heard("MoveError"), 2);
}

TEST_F(ServicesTest, MusicSwitchWithoutUpdateKeepsPlayingUntilTheNextPlay) {
  Music& music = *Music::instance;
  music.Play(Music::Type::MainMusic);
  ASSERT_TRUE(music.audioSource->IsPlaying());
  music.SetEnabled(false, false);
  EXPECT_EQ(h.world().prefs().GetInt("music_endabled", -1), 0);
  EXPECT_TRUE(music.audioSource->IsPlaying());
  music.Play(Music::Type::MainMusic);  // a scene starting with music off
  // Play with music off stops the source but still sets its clip, which is why SetEnabled(true,
  // true) can start it below without another Play.
  EXPECT_FALSE(music.audioSource->IsPlaying());
  EXPECT_EQ(music.audioSource->clip, music.musicClips[0]);
  music.SetEnabled(true, true);
  EXPECT_TRUE(music.audioSource->IsPlaying());
}

TEST_F(ServicesTest, AnyStoredValueOtherThanOneReadsAsOff) {
  // Written straight to the store after the services exist, so IsEnabled has to read the store
  // rather than a value kept from startup.
  h.world().prefs().SetInt("sound_enabled", 2);
  h.world().prefs().SetInt("music_endabled", -1);
  EXPECT_FALSE(Sound::instance->IsEnabled());
  EXPECT_FALSE(Music::instance->IsEnabled());
}

}  // namespace
