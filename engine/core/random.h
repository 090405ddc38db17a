#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's pseudo-random generator, one per world: deals, the competitor's pace and
// anything else that rolls dice draw from it, so a run started from the same seed plays the
// same again. Unless given a seed it takes one from the system, and says which.
class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}
  void Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  // The seed the numbers drawn since the last seeding come from: log it to replay a run.
  std::uint64_t seed() const { return seed_; }

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace engine
