#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace klondike {

struct PluginExtension {
  // Fisher-Yates from the end, drawing on the world's generator, so a run started from the
  // same seed deals the same cards.
  template <typename T>
  static void Shuffle(std::vector<T>& list, engine::Random& random) {
    for (std::size_t n = list.size(); n > 1; --n) {
      const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }
};

}  // namespace klondike
