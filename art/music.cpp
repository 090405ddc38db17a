// The main music: sixteen bars at 72 beats a minute in F major, a soft pad under a plucked
// arpeggio, a bass and a music-box melody that comes and goes. Four four-bar phrases with
// their own chords and arpeggio figures keep it from repeating itself within the loop, and
// every note is written around the loop's end into its start, so it runs on without a seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/sounds.h"
#include "art/synth.h"

namespace art {
namespace {

using synth::Wavetable;

constexpr int kBeat = 36750;  // 72 beats a minute at 44100 Hz
constexpr int kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr int kLoop = kBars * kBar;

struct Chord {
  int bass;
  int tones[4];
};

// Fmaj7 Dm7 Bbmaj7 C | Am7 Dm7 Gm7 C | Bbmaj7 Am7 Gm7 Fmaj7 | Dm7 Bbmaj7 Gm7 C9sus4
constexpr Chord kChords[kBars] = {
    {41, {53, 57, 60, 64}}, {38, {53, 57, 60, 62}}, {46, {50, 53, 57, 62}}, {48, {52, 55, 60, 62}},
    {45, {52, 55, 57, 60}}, {38, {53, 57, 60, 62}}, {43, {50, 53, 55, 58}}, {48, {52, 55, 60, 64}},
    {46, {50, 53, 57, 62}}, {45, {52, 55, 57, 60}}, {43, {50, 53, 55, 58}}, {41, {53, 57, 60, 64}},
    {38, {53, 57, 60, 62}}, {46, {50, 53, 57, 62}}, {43, {50, 53, 55, 58}}, {48, {53, 55, 60, 62}}};

// Arpeggio figures, one per phrase: indices into the chord's tones (4 = the lowest an
// octave up), -1 a rest.
constexpr int kFigures[4][8] = {{0, 1, 2, 3, 4, 3, 2, 1},
                                {0, 2, 1, 3, 2, 4, 3, 1},
                                {0, -1, 2, -1, 1, -1, 3, 4},
                                {3, 2, 1, 0, 1, 2, 3, 4}};

struct Note {
  int bar;
  double beat, beats;
  int pitch;
};

// The melody: answers in the second and fourth phrases, a slow falling line in the third.
constexpr Note kMelody[] = {
    {4, 0, 2, 76},  {4, 2, 1, 72},  {4, 3, 1, 74},  {5, 0, 3, 77},  {5, 3, 1, 81},  {6, 0, 2, 79},
    {6, 2, 1, 77},  {6, 3, 1, 74},  {7, 0, 4, 76},  {8, 0, 4, 74},  {9, 0, 4, 72},  {10, 0, 4, 70},
    {11, 0, 4, 69}, {12, 0, 2, 81}, {12, 2, 1, 79}, {12, 3, 1, 77}, {13, 0, 2, 74}, {13, 2, 2, 77},
    {14, 0, 3, 79}, {14, 3, 1, 77}, {15, 0, 2, 79}, {15, 2, 2, 76}};

struct Envelope {
  int attack;   // samples rising to full level
  float decay;  // per-sample factor while it sounds
  int release;  // samples falling to silence at the end
};

// Adds one note to `bus`, wrapping round the loop's end into its start.
void RenderNote(std::vector<float>& bus, const Wavetable& table, int start, int length, double hz,
                float amp, const Envelope& env) {
  const int n = static_cast<int>(bus.size());
  start %= n;
  if (start < 0) start += n;
  const std::uint32_t inc = Wavetable::Increment(hz);
  std::uint32_t phase = 0;
  int at = start;
  auto emit = [&](float level) {
    bus[at] += level * table.At(phase);
    phase += inc;
    if (++at == n) at = 0;
  };
  const int attack = std::min(env.attack, length);
  const int release = std::min(env.release, length - attack);
  const int body = length - attack - release;
  float level = 0;
  const float rise = amp / std::max(1, attack);
  for (int i = 0; i < attack; ++i) emit(level += rise);
  level = amp;
  for (int i = 0; i < body; ++i) emit(level *= env.decay);
  const float fall = level / std::max(1, release);
  for (int i = 0; i < release; ++i) emit(level -= fall);
}

float DecayFactor(double seconds) {
  return static_cast<float>(std::exp(-1.0 / (seconds * synth::kSampleRate)));
}

// A one-pole low-pass whose cut-off breathes slowly, so the pad swells and darkens.
void BreathingLowPass(std::vector<float>& bus) {
  const int n = static_cast<int>(bus.size());
  float state = 0;
  // Start from the loop's last moments, so the filter is settled when it wraps.
  for (int i = n - 2048; i < n; ++i) state += 0.1f * (bus[i] - state);
  float k = 0.1f;
  for (int i = 0; i < n; ++i) {
    if (i % 256 == 0) {
      const double swell = 0.5 - 0.5 * std::cos(2 * M_PI * i / (2.0 * kBar));
      const double hz = 700 + 1500 * swell;
      k = static_cast<float>(1 - std::exp(-2 * M_PI * hz / synth::kSampleRate));
    }
    state += k * (bus[i] - state);
    bus[i] = state;
  }
}

// A feedback echo round the loop: y[n] = x[n] + g * y[n - d], the loop run twice so the
// echoes of the last bars are heard over the first.
void LoopEcho(std::vector<float>& bus, int delay, float feedback) {
  const int n = static_cast<int>(bus.size());
  std::vector<float> dry = bus;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      const int from = i >= delay ? i - delay : i - delay + n;
      bus[i] = dry[i] + feedback * bus[from];
    }
}

}  // namespace

std::vector<float> SynthesizeMusic() {
  const Wavetable padTone({1.f, 0.3f, 0.12f, 0.06f, 0.03f});
  const Wavetable pluckTone({1.f, 0.45f, 0.2f, 0.1f, 0.05f});
  const Wavetable boxTone({1.f, 0.5f, 0.f, 0.2f});
  const Wavetable bassTone({1.f, 0.3f, 0.08f});
  std::vector<float> pad(kLoop, 0.f), bright(kLoop, 0.f), bass(kLoop, 0.f);
  synth::Noise humanize(0x5eed);

  const int second = synth::kSampleRate;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const int at = bar * kBar;
    for (int tone : c.tones)
      RenderNote(pad, padTone, at, kBar + second * 7 / 5, synth::MidiToHz(tone), 0.1f,
                 {second * 9 / 10, DecayFactor(8), second * 7 / 5});
    RenderNote(bass, bassTone, at, kBeat * 7 / 2, synth::MidiToHz(c.bass), 0.5f,
               {second / 60, DecayFactor(1.6), second * 3 / 10});
    const int phrase = bar / 4;
    if (phrase % 2 == 1)  // the answering phrases walk up to the fifth
      RenderNote(bass, bassTone, at + 2 * kBeat, kBeat * 2, synth::MidiToHz(c.bass + 7), 0.3f,
                 {second / 60, DecayFactor(1.2), second / 4});
    for (int step = 0; step < 8; ++step) {
      const int index = kFigures[phrase][step];
      if (index < 0) continue;
      const int pitch = (index == 4 ? c.tones[0] + 12 : c.tones[index]) + 12;
      const float velocity = (step == 0       ? 1.f
                              : step % 2 == 0 ? 0.78f
                                              : 0.64f) +
                             0.1f * humanize.Next();
      const int nudge = static_cast<int>(humanize.Next() * 180);  // about 4 ms either way
      RenderNote(bright, pluckTone, at + step * kBeat / 2 + nudge, second * 8 / 5,
                 synth::MidiToHz(pitch), 0.06f * velocity,
                 {second / 200, DecayFactor(0.42), second / 5});
    }
  }
  for (const Note& m : kMelody) {
    const int start = m.bar * kBar + static_cast<int>(m.beat * kBeat);
    const int length = static_cast<int>(m.beats * kBeat) + second;
    RenderNote(bright, boxTone, start, length, synth::MidiToHz(m.pitch), 0.085f,
               {second / 150, DecayFactor(1.1), second / 2});
  }

  BreathingLowPass(pad);
  LoopEcho(bright, kBeat * 3 / 4, 0.3f);
  std::vector<float> mix(kLoop);
  for (int i = 0; i < kLoop; ++i) mix[i] = pad[i] + bright[i] + 0.6f * bass[i];
  synth::Normalize(mix, 0.3f);
  // The loop point itself must be silent; a few milliseconds keep the dip inaudible.
  synth::FadeEdges(mix, synth::Samples(0.004), synth::Samples(0.004));
  return mix;
}

}  // namespace art
