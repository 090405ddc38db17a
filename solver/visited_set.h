#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace klondike::solver {

// The fingerprints of the positions a search has reached, in an open-addressed table that
// grows as it fills, up to a byte budget. Fingerprints are never 0, which marks a free slot.
class VisitedSet {
 public:
  enum class Added { New, Known, Full };

  explicit VisitedSet(std::size_t byteBudget);

  Added Add(std::uint64_t fingerprint);
  // What the table may grow to, the old table and the new one together.
  void SetBudget(std::size_t bytes) { byteBudget_ = bytes; }
  // Asks for the fingerprint's slot ahead of an Add, which then waits less for memory.
  void Prefetch(std::uint64_t fingerprint) const {
    if (size_) __builtin_prefetch(&slots_[Home(fingerprint)]);
  }
  std::size_t Count() const { return count_; }
  std::size_t Bytes() const { return size_ * sizeof(std::uint64_t); }

 private:
  // The table need not be a power of two in size: the fingerprint's high bits, scaled.
  std::size_t Home(std::uint64_t fingerprint) const {
    return static_cast<std::size_t>((static_cast<unsigned __int128>(fingerprint) * size_) >> 64);
  }
  std::size_t Next(std::size_t slot) const { return slot + 1 == size_ ? 0 : slot + 1; }
  bool Grow();
  void Insert(std::uint64_t fingerprint);

  struct Free {
    void operator()(std::uint64_t* slots) const { std::free(slots); }
  };
  using Slots = std::unique_ptr<std::uint64_t[], Free>;
  // `size` free slots; none when the memory cannot be had.
  static Slots Allocate(std::size_t size);

  Slots slots_;
  std::size_t size_ = 0;
  std::size_t count_ = 0;
  std::size_t byteBudget_;
};

}  // namespace klondike::solver
