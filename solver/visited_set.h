#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace klondike::solver {

// The fingerprints of the positions a search has reached, in an open-addressed table that
// doubles as it fills, up to a byte budget. Fingerprints are never 0, which marks a free
// slot.
class VisitedSet {
 public:
  enum class Added { New, Known, Full };

  explicit VisitedSet(std::size_t byteBudget);

  Added Add(std::uint64_t fingerprint);
  std::size_t Count() const { return count_; }
  std::size_t Bytes() const { return slots_.capacity() * sizeof(std::uint64_t); }
  // The most the table held at once, counting the old table beside the new one while it
  // grows.
  std::size_t PeakBytes() const { return peakBytes_; }

 private:
  bool Grow();
  void Insert(std::uint64_t fingerprint);

  std::vector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
  std::size_t byteBudget_;
  std::size_t peakBytes_ = 0;
};

}  // namespace klondike::solver
