#pragma once

// Seeded random deals for the solver's tests and benchmarks: the same seed gives the same
// deal on every machine and standard library.

#include <cstdint>
#include <random>
#include <vector>

namespace klondike::testing {

// The 52 card indices in the game's deal order, shuffled by a Fisher-Yates pass over a
// Mersenne twister (whose output the standard fixes) with unbiased bounded draws.
inline std::vector<int> SeededDeal(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<int> deal(52);
  for (int i = 0; i < 52; ++i) deal[i] = i;
  for (std::uint32_t i = 51; i > 0; --i) {
    const std::uint32_t bound = i + 1;
    const std::uint32_t limit = std::uint32_t(-1) - std::uint32_t(-1) % bound;
    std::uint32_t draw;
    do draw = static_cast<std::uint32_t>(random());
    while (draw >= limit);
    std::swap(deal[i], deal[draw % bound]);
  }
  return deal;
}

}  // namespace klondike::testing
