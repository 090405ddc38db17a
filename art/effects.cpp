// The table's sound effects. Card sounds are shaped noise (paper on felt), the chimes are
// bell-like sums of partials; each effect is a fraction of a second and sits over the music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/sounds.h"
#include "art/synth.h"

namespace art {
namespace {

using synth::kSampleRate;
using Buffer = std::vector<float>;

struct Shape {
  double attack = 0.002;  // seconds to full level
  double decay = 0.05;    // seconds for the level to fall to 1/e
};

// Adds a sine from `start` for `length` seconds, optionally gliding from `hz` to `hzEnd`. The
// tone stops once it has died away to nothing; levels and pitch advance by a factor a
// sample, so no exponential is taken per sample.
void AddTone(Buffer& b, double start, double length, double hz, double amp, Shape shape,
             double hzEnd = 0) {
  if (hzEnd <= 0) hzEnd = hz;
  const int first = synth::Samples(start);
  const int audible = synth::Samples(shape.attack + shape.decay * 9.2);  // down to 1e-4
  const int count = std::min({synth::Samples(length), audible, static_cast<int>(b.size()) - first});
  const int attack = std::max(1, synth::Samples(shape.attack));
  const double glide = std::pow(hzEnd / hz, 1.0 / std::max(1, synth::Samples(length)));
  const double fall = std::exp(-1.0 / (shape.decay * kSampleRate));
  // Never destroyed: the effects are made on a thread of their own, which may still be at
  // work when a program that ends early (a bad option) runs its static destructors.
  static const synth::Wavetable& sine = *new synth::Wavetable({1.f});
  std::uint32_t phase = 0;
  double step = synth::Wavetable::Increment(hz), level = 0;
  for (int i = 0; i < count; ++i) {
    level = i < attack ? amp * (i + 1) / attack : level * fall;
    phase += static_cast<std::uint32_t>(step);
    step *= glide;
    b[first + i] += static_cast<float>(level) * sine.At(phase);
  }
}

// A struck bell or glass: a few inharmonic partials, the higher ones dying sooner.
void AddBell(Buffer& b, double start, double hz, double amp, double decay) {
  static const double kRatio[4] = {1.0, 2.0, 3.01, 4.2};
  static const double kLevel[4] = {1.0, 0.35, 0.14, 0.07};
  const double length = std::min(decay * 6, b.size() / double(kSampleRate) - start);
  for (int p = 0; p < 4; ++p)
    AddTone(b, start, length, hz * kRatio[p], amp * kLevel[p], {0.002, decay / (1 + 1.6 * p)});
}

enum class Pass { Low, Band, High };

// Filtered noise with its cut-off gliding from `fromHz` to `toHz`.
void AddNoise(Buffer& b, double start, double length, double amp, Shape shape, Pass pass,
              double fromHz, double toHz, double resonance, unsigned seed) {
  synth::Noise noise(seed);
  synth::Filter filter;
  const int first = synth::Samples(start);
  const int count = std::min(synth::Samples(length), static_cast<int>(b.size()) - first);
  const int attack = std::max(1, synth::Samples(shape.attack));
  const double fall = std::exp(-1.0 / (shape.decay * kSampleRate));
  double level = 0;
  for (int i = 0; i < count; ++i) {
    if (i % 32 == 0) filter.Set(fromHz * std::pow(toHz / fromHz, double(i) / count), resonance);
    filter.Process(noise.Next());
    const float v = pass == Pass::Low    ? filter.low()
                    : pass == Pass::Band ? filter.band()
                                         : filter.high();
    level = i < attack ? amp * (i + 1) / attack : level * fall;
    b[first + i] += static_cast<float>(level) * v;
  }
}

Buffer Finish(Buffer b, float peak) {
  synth::Normalize(b, peak);
  synth::FadeEdges(b, synth::Samples(0.001), synth::Samples(0.012));
  return b;
}

Buffer Make(double seconds) {
  return Buffer(synth::Samples(seconds), 0.f);
}

Buffer DealCard() {
  Buffer b = Make(0.12);
  AddNoise(b, 0, 0.11, 1, {0.002, 0.026}, Pass::Band, 5200, 2000, 0.35, 11);
  AddTone(b, 0, 0.06, 420, 0.12, {0.001, 0.012}, 300);
  return Finish(b, 0.5f);
}

Buffer Draw() {
  Buffer b = Make(0.22);
  AddNoise(b, 0, 0.16, 1, {0.02, 0.045}, Pass::Band, 1600, 4200, 0.3, 23);
  AddNoise(b, 0.07, 0.14, 0.7, {0.004, 0.03}, Pass::Band, 4200, 2000, 0.3, 29);
  return Finish(b, 0.5f);
}

Buffer MoveCard() {
  Buffer b = Make(0.15);
  AddNoise(b, 0, 0.14, 1, {0.012, 0.04}, Pass::Band, 1200, 2600, 0.2, 37);
  return Finish(b, 0.38f);
}

Buffer Place() {
  // A card settling on felt: a soft tap with a little body under it.
  Buffer b = Make(0.12);
  AddNoise(b, 0, 0.1, 1, {0.001, 0.014}, Pass::Low, 2600, 1200, 0.15, 41);
  AddTone(b, 0, 0.08, 190, 0.3, {0.001, 0.016}, 140);
  AddNoise(b, 0, 0.01, 0.3, {0.0005, 0.002}, Pass::High, 4000, 4000, 0.1, 43);
  return Finish(b, 0.6f);
}

Buffer Flip() {
  Buffer b = Make(0.11);
  AddNoise(b, 0, 0.04, 1, {0.001, 0.008}, Pass::Band, 3500, 2800, 0.3, 53);
  AddNoise(b, 0.032, 0.06, 0.8, {0.001, 0.01}, Pass::Band, 3000, 2200, 0.3, 59);
  AddTone(b, 0.03, 0.05, 900, 0.08, {0.001, 0.01});
  return Finish(b, 0.5f);
}

Buffer Ace() {
  Buffer b = Make(0.95);
  AddBell(b, 0, synth::MidiToHz(88), 1, 0.3);        // E6
  AddBell(b, 0.07, synth::MidiToHz(95), 0.7, 0.32);  // B6
  return Finish(b, 0.6f);
}

Buffer MoveError() {
  Buffer b = Make(0.34);
  // Two dull tones falling a minor third: "no".
  for (auto [start, note] : {std::pair{0.0, 58.0}, std::pair{0.13, 55.0}}) {
    const double hz = synth::MidiToHz(note);
    AddTone(b, start, 0.2, hz, 1, {0.005, 0.07});
    AddTone(b, start, 0.2, 2 * hz, 0.25, {0.005, 0.05});
    AddTone(b, start, 0.2, 3 * hz, 0.12, {0.005, 0.03});
  }
  return Finish(b, 0.55f);
}

Buffer Win() {
  Buffer b = Make(2.2);
  const double run[4] = {72, 76, 79, 84};  // C5 E5 G5 C6, rising
  for (int i = 0; i < 4; ++i) AddBell(b, 0.11 * i, synth::MidiToHz(run[i]), 0.8, 0.35);
  for (double note : {72.0, 76.0, 79.0, 84.0, 88.0})
    AddBell(b, 0.48, synth::MidiToHz(note), 0.5, 0.3);
  AddBell(b, 0.62, synth::MidiToHz(91), 0.3, 0.25);  // a sparkle on top
  AddBell(b, 0.74, synth::MidiToHz(96), 0.25, 0.25);
  return Finish(b, 0.75f);
}

Buffer Button() {
  Buffer b = Make(0.07);
  AddTone(b, 0, 0.07, 1500, 1, {0.0008, 0.012});
  AddTone(b, 0, 0.07, 750, 0.5, {0.0008, 0.02});
  return Finish(b, 0.4f);
}

}  // namespace

std::vector<float> SynthesizeEffect(Effect effect) {
  switch (effect) {
    case Effect::DealCard:
      return DealCard();
    case Effect::Win:
      return Win();
    case Effect::MoveError:
      return MoveError();
    case Effect::Ace:
      return Ace();
    case Effect::Flip:
      return Flip();
    case Effect::Place:
      return Place();
    case Effect::MoveCard:
      return MoveCard();
    case Effect::Draw:
      return Draw();
    case Effect::Button:
      return Button();
  }
  return Button();
}

}  // namespace art
