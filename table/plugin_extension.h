#pragma once

#include <chrono>
#include <random>
#include <utility>
#include <vector>

namespace klondike {

struct PluginExtension {
  // Fisher-Yates from the end, on a fresh generator seeded from the clock for every
  // shuffle, so no two games share a generator's state.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    std::mt19937_64 generator(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::size_t n = list.size();
    while (n > 1) {
      std::uniform_int_distribution<std::size_t> pick(0, n - 1);
      const std::size_t k = pick(generator);
      std::swap(list[k], list[n - 1]);
      --n;
    }
  }
};

}  // namespace klondike
