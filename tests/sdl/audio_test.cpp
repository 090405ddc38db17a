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
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = 22050;  // not the mixer's rate: the clip has to be converted
  clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = 0.5f * std::sin(i * 0.05f);
  return clip;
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
  const ClipId empty = bank.Add(AudioClip{"empty", 44100, {}});
  SdlAudio audio(bank);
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
  ASSERT_TRUE(audio.IsOpen());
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
  EXPECT_FALSE(audio.IsOpen());
  audio.Play(1, clip, true, 1);
  audio.PlayOneShot(1, clip, 1);
  audio.SetMuted(1, true);
  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("silently"), std::string::npos) << log.lines[0];
}

}  // namespace
