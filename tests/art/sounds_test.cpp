/*
 * Registers the game's sounds in a fresh headless world and examines the raw samples, without
 * playing anything. Effects are held to limits on length, level and silent ends, and are measured
 * against the music they play over. The music is checked for level, jumps between samples, silent
 * seconds and repetition of its opening. A last test registers twice in one world and expects the
 * same table and no new clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "engine/headless/harness.h"

namespace {

// Uses the absolute value, so a negative swing counts like a positive one; an empty clip gives 0.
float Peak(const engine::AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// The loudest jump between neighbouring samples: a click shows as a jump far above what
// the clip's own waveform makes.
float LargestStep(const engine::AudioClip& clip) {
  // Starts at the second sample, so a clip of fewer than two samples gives 0.
  float step = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i)
    step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
  return step;
}

TEST(ArtSoundsTest, EveryEffectIsShortCleanAndLoudEnoughToSitOverTheMusic) {
  engine::headless::Harness h;
  const art::Sounds& s = art::RegisterSounds(h.world());
  // In the order of `s.others`: entry i must be the clip called names[i].
  const char* names[8] = {"DealCard", "Win",   "MoveError", "Ace",
                          "Flip",     "Place", "MoveCard",  "Draw"};
  const engine::AudioClip* music = h.world().clips().Get(s.mainMusic);
  ASSERT_NE(music, nullptr);
  // A fatal assertion in here leaves just the lambda, so the remaining clips are still checked.
  auto check = [&](engine::ClipId id, const std::string& name) {
    const engine::AudioClip* clip = h.world().clips().Get(id);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(h.world().clips().Find(name), id);
    EXPECT_EQ(clip->sampleRate, 44100);
    // Must come before front() and back(), which need a clip that is not empty.
    ASSERT_GT(clip->samples.size(), 100u) << name;
    EXPECT_LT(clip->Seconds(), 2.5f) << name;
    // Starting and ending at zero avoids a jump from or to silence, which would be heard as a
    // click.
    EXPECT_EQ(clip->samples.front(), 0.f) << name;
    EXPECT_EQ(clip->samples.back(), 0.f) << name;
    const float peak = Peak(*clip);
    EXPECT_GE(peak, 0.1f) << name;
    EXPECT_LE(peak, 0.8f) << name;
    // Usually the stricter floor: the music test wants a peak of at least 0.2, so an effect at
    // 0.15 passes the 0.1 limit and fails here.
    EXPECT_GT(peak, Peak(*music)) << name << " must sit over the music";
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float x) {
      return std::isfinite(x);
    })) << name;
  };
  for (int i = 0; i < 8; ++i) check(s.others[i], names[i]);
  check(s.button, "Button");
}

TEST(ArtSoundsTest, MainMusicIsAQuietLoopOfHalfAMinuteOrMoreWithoutClicks) {
  engine::headless::Harness h;
  const art::Sounds& s = art::RegisterSounds(h.world());
  const engine::AudioClip* music = h.world().clips().Get(s.mainMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->name, "MainMusic");
  EXPECT_GE(music->Seconds(), 30.f);
  EXPECT_EQ(music->samples.front(), 0.f);
  EXPECT_EQ(music->samples.back(), 0.f);
  const float peak = Peak(*music);
  EXPECT_GE(peak, 0.2f);
  EXPECT_LE(peak, 0.36f);
  // Leaves room for ordinary tones: a 440 Hz sine at peak 0.36 and 44100 samples a second moves by
  // about 0.023 a sample.
  EXPECT_LT(LargestStep(*music), 0.05f) << "a jump between samples is a click";
  // Sound all the way through: no second of the loop is silent.
  const int second = music->sampleRate;
  // Steps through whole seconds; a remainder shorter than one second at the end is not looked at.
  for (std::size_t at = 0; at + second <= music->samples.size(); at += second) {
    float loudest = 0;
    for (int i = 0; i < second; ++i) loudest = std::max(loudest, std::abs(music->samples[at + i]));
    EXPECT_GT(loudest, 0.02f) << "silent at " << at / second << " s";
  }
}

TEST(ArtSoundsTest, MainMusicChangesAcrossTheLoopRatherThanRepeatingOneBar) {
  engine::headless::Harness h;
  const engine::AudioClip* music = h.world().clips().Get(art::RegisterSounds(h.world()).mainMusic);
  ASSERT_NE(music, nullptr);
  // Compare each four-second stretch with the first: a loop of one repeated phrase would
  // match itself closely somewhere.
  const int len = 4 * music->sampleRate;
  const int n = static_cast<int>(music->samples.size());
  // The sum of squared samples; `at + len` must not pass the end of the clip.
  auto energy = [&](int at) {
    double e = 0;
    for (int i = 0; i < len; ++i) e += double(music->samples[at + i]) * music->samples[at + i];
    return e;
  };
  const double base = energy(0);
  for (int at = len; at + len <= n; at += len) {
    double diff = 0;
    for (int i = 0; i < len; ++i) {
      const double d = music->samples[i] - music->samples[at + i];
      diff += d * d;
    }
    // An exact repeat gives a difference of 0, while unrelated stretches give about the sum of
    // both energies. With energies of 1 and 1 the difference must exceed 0.4. Scaling by the
    // energies makes the test independent of volume.
    EXPECT_GT(diff, 0.2 * (base + energy(at)))
        << "stretch at " << at / music->sampleRate << " s repeats the opening";
  }
}

TEST(ArtSoundsTest, RegisteringTwiceGivesTheSameClips) {
  engine::headless::Harness h;
  const art::Sounds& first = art::RegisterSounds(h.world());
  const std::size_t count = h.world().clips().size();
  const art::Sounds& second = art::RegisterSounds(h.world());
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(h.world().clips().size(), count);
  // Eight effects, the button and the music.
  EXPECT_EQ(count, 10u);
}

}  // namespace
