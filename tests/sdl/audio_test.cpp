#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/sdl_audio.h"

using namespace engine;
using engine::sdl::SdlAudio;

namespace {

AudioClip Tone(const std::string& name, float seconds) {
  constexpr int kRate = 22050;  // not the mixer's rate: the clip is read between its samples
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(i * 0.05f);
  return AudioClip::Of(name, kRate, std::move(samples));
}

struct LogCapture {
  std::vector<std::string> lines;
  Log::Sink previous;
  LogCapture() {
    previous = Log::SetSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() { Log::SetSink(previous); }
};

TEST(SdlAudio, PlaysLoopsOnTheSourceChannelAndStops) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioBank bank;
  const ClipId music = bank.Add(Tone("music", 2));
  const ClipId click = bank.Add(Tone("click", 0.1f));
  const ClipId empty = bank.Add(AudioClip::Of("empty", 44100, {}));
  SdlAudio audio(bank);
  ASSERT_TRUE(audio.Open());
  ASSERT_TRUE(audio.IsOpen());

  audio.Play(1, music, true, 0.8f);
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_FALSE(audio.IsPlaying(2));
  audio.PlayOneShot(2, click, 1);  // a one-shot is not the source's own clip
  EXPECT_FALSE(audio.IsPlaying(2));

  audio.SetMuted(1, true);  // muted keeps its place, silently
  EXPECT_TRUE(audio.IsPlaying(1));
  audio.SetMuted(1, false);
  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));

  // Another source can take a channel while the first is stopped; then both play at once.
  audio.Play(3, music, true, 1);
  audio.Play(1, music, true, 1);
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_TRUE(audio.IsPlaying(3));

  // Nothing to play is no play at all.
  audio.Play(4, empty, false, 1);
  audio.Play(5, 999, false, 1);
  EXPECT_FALSE(audio.IsPlaying(4));
  EXPECT_FALSE(audio.IsPlaying(5));
}

TEST(SdlAudio, MoreOneShotsThanChannelsAndMoreSourcesThanReservedDoNotBreakIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioBank bank;
  const ClipId clip = bank.Add(Tone("long", 3));
  SdlAudio audio(bank);
  ASSERT_TRUE(audio.Open());
  for (int i = 0; i < SdlAudio::kEffectChannels * 2; ++i) audio.PlayOneShot(7, clip, 1);
  for (int s = 100; s < 100 + SdlAudio::kSourceChannels; ++s) audio.Play(s, clip, true, 1);
  LogCapture log;
  audio.Play(99, clip, true, 1);  // every reserved channel is busy
  EXPECT_FALSE(audio.IsPlaying(99));
  EXPECT_EQ(log.lines.size(), 1u);
  for (int s = 100; s < 100 + SdlAudio::kSourceChannels; ++s) EXPECT_TRUE(audio.IsPlaying(s));
  audio.Stop(100);
  audio.Play(99, clip, true, 1);  // the freed channel serves the next source
  EXPECT_TRUE(audio.IsPlaying(99));
  EXPECT_FALSE(audio.IsPlaying(100));
}

TEST(SdlAudio, WithoutADeviceItLogsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioBank bank;
  const ClipId clip = bank.Add(Tone("music", 1));
  LogCapture log;
  SdlAudio audio(bank);
  audio.Play(1, clip, true, 1);  // asked for before the device: dropped when none opens
  EXPECT_FALSE(audio.Open());
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_FALSE(audio.Open()) << "tried once";
  audio.Play(1, clip, true, 1);
  audio.PlayOneShot(1, clip, 1);
  audio.SetMuted(1, true);
  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("silently"), std::string::npos) << log.lines[0];
}

// The mix as the device takes it: a ramp clip read at the mix's rate, at half speed, muted,
// looped, and two voices added and clipped.
TEST(SdlAudio, MixesTheClipsStraightFromTheirSamples) {
  AudioBank bank;
  const ClipId ramp = bank.Add(AudioClip::Of("ramp", SdlAudio::kRate, {0.1f, 0.2f, 0.3f, 0.4f}));
  const ClipId slow = bank.Add(AudioClip::Of("slow", SdlAudio::kRate / 2, {0.f, 0.4f}));
  const ClipId loud = bank.Add(AudioClip::Of("loud", SdlAudio::kRate, {0.9f, 0.9f, 0.9f}));
  SdlAudio audio(bank);  // never opened: the mix runs all the same
  auto left = [&audio](int frames) {
    std::vector<float> out(2 * frames);
    audio.Render(out.data(), frames);
    std::vector<float> l;
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "mono on both sides";
      l.push_back(out[2 * f]);
    }
    return l;
  };
  auto near = [](std::vector<float> got, std::vector<float> want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
  };

  audio.Play(1, ramp, false, 0.5f);
  near(left(6), {0.05f, 0.1f, 0.15f, 0.2f, 0, 0});  // at half volume, then ended
  EXPECT_FALSE(audio.IsPlaying(1));

  audio.Play(1, ramp, true, 1);
  near(left(6), {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f});
  audio.SetMuted(1, true);
  near(left(2), {0, 0});
  EXPECT_TRUE(audio.IsPlaying(1)) << "muted keeps its place";
  audio.SetMuted(1, false);
  near(left(2), {0.1f, 0.2f});
  audio.Stop(1);

  audio.Play(2, slow, false, 1);  // half the rate: every other frame lies between samples
  near(left(4), {0, 0.2f, 0.4f, 0.2f});

  audio.Play(3, loud, false, 1);
  audio.PlayOneShot(4, loud, 1);
  near(left(4), {1, 1, 1, 0});  // added, then clipped
  audio.SetMuted(5, true);
  audio.PlayOneShot(5, loud, 1);  // a muted source's one-shots are skipped
  near(left(1), {0});
}

}  // namespace
