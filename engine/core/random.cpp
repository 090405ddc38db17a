/*
 * Seeds the generator from the system and turns raw engine output into uniform integers and
 * floats.
 */
#include "engine/core/random.h"

namespace engine {

namespace {

std::uint64_t SystemSeed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace

Random::Random() : Random(SystemSeed()) {}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both its ends, hence the - 1: Range(0, 52) picks from 0 to 51.
  std::uniform_int_distribution<long long> pick(minInclusive, (long long)maxExclusive - 1);
  return static_cast<int>(pick(engine_));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // A 32-bit draw spread over [0, 1] with both ends reachable.
  const std::uint32_t bits = static_cast<std::uint32_t>(engine_() >> 32);
  const double unit = bits / 4294967295.0;
  const float value = static_cast<float>(min + (double(max) - min) * unit);
  // Rounding to float can land just above max, so the result is capped.
  return value > max ? max : value;
}

}  // namespace engine
