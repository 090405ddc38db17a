// The main music: sixteen bars at 72 beats a minute in F major, a soft pad under a plucked
// arpeggio, a bass and a music-box melody that comes and goes. Four four-bar phrases with
// their own chords and arpeggio figures keep it from repeating itself within the loop, and
// every note is written around the loop's end into its start, so it runs on without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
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
    {14, 0, 3, 79}, {14, 3, 1, 77}, {15, 0, 2, 79}, {15, 2, 2, 74}};

// In seconds.
struct Envelope {
  double attack;   // rising to full level
  double decay;    // to fall to 1/e while it sounds
  double release;  // falling to silence at the end
};

// One loop's worth of samples at the full rate divided by `divisor`. The pad and the bass
// are soft below a couple of kilohertz, so they are made at half the rate and stretched.
struct Bus {
  int divisor;
  std::vector<float> samples;
  explicit Bus(int div) : divisor(div), samples(kLoop / div, 0.f) {}
  int rate() const { return synth::kSampleRate / divisor; }
};

// The inner loop of a note: `count` samples of `Voices` table readings summed, scaled by a
// level that moves by level = level * mul + add each sample (a ramp or a decay). Templated
// on the number of voices so the phases stay in registers. The level is worked out a block
// at a time from powers of `mul`, so successive samples do not wait on each other.
template <int Voices>
void Sound(float* out, int count, const Wavetable& table, std::uint32_t* phase,
           const std::uint32_t* inc, float& level, float mul, float add) {
  constexpr int kBlock = 16;
  float power[kBlock + 1], sum[kBlock + 1];  // mul^j and 1 + mul + ... + mul^(j-1)
  power[0] = 1, sum[0] = 0;
  for (int j = 0; j < kBlock; ++j) power[j + 1] = power[j] * mul, sum[j + 1] = sum[j] * mul + 1;
  std::uint32_t p[Voices];
  for (int k = 0; k < Voices; ++k) p[k] = phase[k];
  float l = level;
  for (int b = 0; b < count; b += kBlock) {
    const int len = std::min(kBlock, count - b);
    for (int j = 0; j < len; ++j) {
      float v = 0;
      for (int k = 0; k < Voices; ++k) {
        v += table.Nearest(p[k]);
        p[k] += inc[k];
      }
      out[b + j] += (power[j] * l + sum[j] * add) * v;
    }
    l = power[len] * l + sum[len] * add;
  }
  for (int k = 0; k < Voices; ++k) phase[k] = p[k];
  level = l;
}

// Adds a note, or a chord of four notes sharing one envelope, to `bus`, wrapping round the
// loop's end into its start. `start` and `length` count full-rate samples.
void RenderNotes(Bus& bus, const Wavetable& table, int start, int length,
                 std::initializer_list<double> hz, float amp, const Envelope& env) {
  const int n = static_cast<int>(bus.samples.size());
  start = (start / bus.divisor) % n;
  if (start < 0) start += n;
  length /= bus.divisor;
  if (n == 0 || length <= 0) return;
  std::uint32_t phase[4] = {0, 0, 0, 0}, inc[4] = {0, 0, 0, 0};
  int voices = 0;
  for (double f : hz)
    if (voices < 4) inc[voices++] = Wavetable::Increment(f * bus.divisor);
  const int attack = std::min(static_cast<int>(env.attack * bus.rate()), length);
  const int release = std::min(static_cast<int>(env.release * bus.rate()), length - attack);
  const int body = length - attack - release;
  const float decay = static_cast<float>(std::exp(-1.0 / (env.decay * bus.rate())));
  float level = 0;
  int at = start;
  // One stretch of the envelope, split where it crosses the loop's end.
  auto stretch = [&](int count, float mul, float add) {
    while (count > 0) {
      const int run = std::min(count, n - at);
      if (voices == 4) {
        Sound<4>(bus.samples.data() + at, run, table, phase, inc, level, mul, add);
      } else {
        Sound<1>(bus.samples.data() + at, run, table, phase, inc, level, mul, add);
      }
      count -= run;
      at = (at + run) % n;
    }
  };
  stretch(attack, 1, amp / std::max(1, attack));
  level = amp;
  stretch(body, decay, 0);
  stretch(release, 1, -level / std::max(1, release));
}

// A one-pole low-pass whose cut-off breathes slowly, so the pad swells and darkens. The
// filter forgets within a few hundred samples, so the loop is cut into four stretches that
// are filtered side by side (each starting from the samples just before it, round the
// loop): four independent chains instead of one long serial one.
void BreathingLowPass(Bus& bus) {
  constexpr int kChains = 4, kWarmUp = 512;
  std::vector<float>& x = bus.samples;
  const int n = static_cast<int>(x.size());
  if (n < kChains * kWarmUp) return;
  const int len = n / kChains;
  std::vector<float> edges(kChains * kWarmUp);  // the input just before each stretch
  for (int c = 0; c < kChains; ++c)
    for (int i = 0; i < kWarmUp; ++i) edges[c * kWarmUp + i] = x[(c * len - kWarmUp + i + n) % n];
  const double barSamples = static_cast<double>(kBar) / bus.divisor;
  auto coefficient = [&](int at) {
    const double swell = 0.5 - 0.5 * std::cos(M_PI * at / barSamples);  // two bars a breath
    const double hz = 700 + 1500 * swell;
    return static_cast<float>(1 - std::exp(-2 * M_PI * hz / bus.rate()));
  };
  float state[kChains] = {}, k[kChains] = {};
  for (int c = 0; c < kChains; ++c) {
    const float kc = coefficient(c * len);
    for (int i = 0; i < kWarmUp; ++i) state[c] += kc * (edges[c * kWarmUp + i] - state[c]);
  }
  const int last = n - (kChains - 1) * len;  // the final stretch takes the remainder
  for (int i = 0; i < last; ++i) {
    if (i % 128 == 0)
      for (int c = 0; c < kChains; ++c) k[c] = coefficient(c * len + i);
    for (int c = 0; c < kChains; ++c) {
      if (c < kChains - 1 && i >= len) continue;
      float& v = x[c * len + i];
      state[c] += k[c] * (v - state[c]);
      v = state[c];
    }
  }
}

// A feedback echo round the loop, y[i] = x[i] + g * y[i - d] with i - d taken round the
// loop, so the echoes of the last bars are heard over the first. Worked in place: the echoes
// arriving at the start are first found by running the recursion over the loop's last few
// delays (anything older has died away).
void LoopEcho(std::vector<float>& bus, int delay, float feedback) {
  const int n = static_cast<int>(bus.size());
  if (delay <= 0 || delay > n) return;
  const int span = std::min(n, 6 * delay);
  std::vector<float> tail(span);
  for (int i = 0; i < span; ++i)
    tail[i] = bus[n - span + i] + (i >= delay ? feedback * tail[i - delay] : 0.f);
  const float* wrapped = tail.data() + span - delay;
  for (int i = 0; i < n; ++i) bus[i] += feedback * (i >= delay ? bus[i - delay] : wrapped[i]);
}

}  // namespace

std::vector<float> SynthesizeMusic() {
  const Wavetable padTone({1.f, 0.3f, 0.12f, 0.06f, 0.03f});
  const Wavetable pluckTone({1.f, 0.45f, 0.2f, 0.1f, 0.05f});
  const Wavetable boxTone({1.f, 0.5f, 0.f, 0.2f});
  const Wavetable bassTone({1.f, 0.3f, 0.08f});
  // Two buses: the warm one (pad and bass) breathes through a low-pass, the bright one
  // (arpeggio and melody) gets the echo.
  Bus warm(2), bright(1);
  synth::Noise humanize(0x5eed);
  auto hz = [](int note) { return synth::MidiToHz(note); };
  const int second = synth::kSampleRate;

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const int at = bar * kBar;
    RenderNotes(warm, padTone, at, kBar + second * 7 / 5,
                {hz(c.tones[0]), hz(c.tones[1]), hz(c.tones[2]), hz(c.tones[3])}, 0.1f,
                {0.9, 8, 1.4});
    RenderNotes(warm, bassTone, at, kBeat * 7 / 2, {hz(c.bass)}, 0.3f, {1 / 60.0, 1.6, 0.3});
    const int phrase = bar / 4;
    if (phrase % 2 == 1)  // the answering phrases walk up to the fifth
      RenderNotes(warm, bassTone, at + 2 * kBeat, kBeat * 2, {hz(c.bass + 7)}, 0.18f,
                  {1 / 60.0, 1.2, 0.25});
    for (int step = 0; step < 8; ++step) {
      const int index = kFigures[phrase][step];
      if (index < 0) continue;
      const int pitch = (index == 4 ? c.tones[0] + 12 : c.tones[index]) + 12;
      const float velocity = (step == 0       ? 1.f
                              : step % 2 == 0 ? 0.78f
                                              : 0.64f) +
                             0.1f * humanize.Next();
      const int nudge = static_cast<int>(humanize.Next() * 180);  // about 4 ms either way
      RenderNotes(bright, pluckTone, at + step * kBeat / 2 + nudge, second * 5 / 4, {hz(pitch)},
                  0.06f * velocity, {0.005, 0.42, 0.2});
    }
  }
  for (const Note& m : kMelody) {
    const int start = m.bar * kBar + static_cast<int>(m.beat * kBeat);
    const int length = static_cast<int>(m.beats * kBeat) + second;
    RenderNotes(bright, boxTone, start, length, {hz(m.pitch)}, 0.085f, {1 / 150.0, 1.1, 0.5});
  }

  BreathingLowPass(warm);
  LoopEcho(bright.samples, kBeat * 3 / 4, 0.3f);
  // Stretch the warm bus to the full rate (linearly, round the loop) over the bright one.
  std::vector<float>& mix = bright.samples;
  const std::vector<float>& low = warm.samples;
  const int half = static_cast<int>(low.size());
  for (int j = 0; j < half; ++j) {
    const float a = low[j], b = low[j + 1 < half ? j + 1 : 0];
    mix[2 * j] += a;
    mix[2 * j + 1] += 0.5f * (a + b);
  }
  synth::Normalize(mix, 0.3f);
  // The loop point itself must be silent; a few milliseconds keep the dip inaudible.
  synth::FadeEdges(mix, synth::Samples(0.004), synth::Samples(0.004));
  return std::move(mix);
}

}  // namespace art
