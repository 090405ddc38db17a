#pragma once

// A small synthesizer for the game's sounds: noise, filters, wavetable tones and envelopes,
// all mono float at kSampleRate.

#include <cmath>
#include <cstdint>
#include <vector>

namespace art::synth {

inline constexpr int kSampleRate = 44100;

inline int Samples(double seconds) {
  return static_cast<int>(seconds * kSampleRate + 0.5);
}
inline double MidiToHz(double note) {
  return 440.0 * std::exp2((note - 69.0) / 12.0);
}

// Deterministic noise, so every run of the game sounds the same.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
  float Next() {  // -1..1
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xffffff) / 8388607.5f - 1.f;
  }

 private:
  std::uint32_t s_;
};

// A state-variable filter (low, band and high outputs at once).
class Filter {
 public:
  void Set(double cutoffHz, double resonance);  // resonance 0..1: 0 is gentle
  void Process(float in) {
    low_ += f_ * band_;
    high_ = in - low_ - q_ * band_;
    band_ += f_ * high_;
  }
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float f_ = 0.1f, q_ = 1.4f;
  float low_ = 0, band_ = 0, high_ = 0;
};

// One cycle of a tone made of harmonics, read with linear interpolation.
class Wavetable {
 public:
  // Large enough that reading the nearest entry, without interpolating, keeps the error
  // below -65 dB: the music reads millions of samples and takes the cheap way.
  static constexpr int kBits = 14, kSize = 1 << kBits;
  explicit Wavetable(const std::vector<float>& harmonics);  // amplitude of partial 1, 2, ...
  float At(std::uint32_t phase) const {
    const std::uint32_t i = phase >> (32 - kBits);
    const float frac = static_cast<float>(phase & ((1u << (32 - kBits)) - 1)) *
                       (1.f / static_cast<float>(1u << (32 - kBits)));
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
  }
  float Nearest(std::uint32_t phase) const { return table_[phase >> (32 - kBits)]; }
  static std::uint32_t Increment(double hz) {
    return static_cast<std::uint32_t>(hz / kSampleRate * 4294967296.0);
  }

 private:
  std::vector<float> table_;  // kSize + 1 entries, the last repeating the first
};

// Brings the loudest sample to `peak`.
void Normalize(std::vector<float>& samples, float peak);
// Smooth ramps at both ends that leave the first and last samples at exactly zero, so a clip
// never starts or stops with a click.
void FadeEdges(std::vector<float>& samples, int fadeIn, int fadeOut);

}  // namespace art::synth
