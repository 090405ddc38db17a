/*
 * Computes the coefficients that Filter::Process runs on, sums harmonics into a one-cycle table
 * that At and Nearest read, and scales or fades sample buffers in place. Filter::Set leaves the
 * running outputs alone, so a cutoff can change mid-sound.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>

namespace art::synth {

void Filter::Set(double cutoffHz, double resonance) {
  // The Chamberlin filter is stable while f stays well below 1; clamp for high cut-offs.
  f_ = static_cast<float>(std::min(1.2, 2 * std::sin(M_PI * cutoffHz / kSampleRate)));
  // Damping falls from 2.0 at resonance 0 to 0.1 at 1, never reaching zero.
  q_ = static_cast<float>(2.0 - 1.9 * std::clamp(resonance, 0.0, 1.0));
}

Wavetable::Wavetable(const std::vector<float>& harmonics) : table_(kSize + 1, 0.f) {
  // One sine cycle, shared: partial h at entry i is the sine at h * i round the cycle.
  static const std::vector<float>* sine = [] {
    auto* t = new std::vector<float>(kSize);
    for (int i = 0; i < kSize; ++i) (*t)[i] = static_cast<float>(std::sin(2 * M_PI * i / kSize));
    return t;
  }();
  float peak = 0;
  for (int i = 0; i < kSize; ++i) {
    float v = 0;
    // The mask wraps whole cycles because kSize is a power of two: partial 3 at entry 6000 reads
    // 18000 - 16384 = 1616.
    for (std::size_t h = 0; h < harmonics.size(); ++h)
      v += harmonics[h] * (*sine)[((h + 1) * i) & (kSize - 1)];
    table_[i] = v;
    peak = std::max(peak, std::abs(v));
  }
  if (peak > 0)
    for (float& x : table_) x /= peak;
  // Copied after scaling, so At can interpolate past the last entry without a jump.
  table_[kSize] = table_[0];
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is; dividing by zero would spoil it.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : samples) s *= k;
}

void FadeEdges(std::vector<float>& samples, int fadeIn, int fadeOut) {
  const int n = static_cast<int>(samples.size());
  if (n == 0) return;
  // On short clips the ramps may overlap, and their gains multiply.
  fadeIn = std::clamp(fadeIn, 1, n);
  fadeOut = std::clamp(fadeOut, 1, n);
  for (int i = 0; i < fadeIn; ++i) {
    const double x = static_cast<double>(i) / fadeIn;
    // A fade of 4 gives gains 0, 0.146, 0.5, 0.854.
    samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * x));
  }
  for (int i = 0; i < fadeOut; ++i) {
    const double x = static_cast<double>(i) / fadeOut;
    samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * x));
  }
  samples.front() = 0;
  samples.back() = 0;
}

}  // namespace art::synth
