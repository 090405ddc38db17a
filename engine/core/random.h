#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's pseudo-random generator. Seeded from the system unless a seed is given, so
// tests can replay a run.
class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
