#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace klondike::solver {

namespace visited_detail {
struct Free {
  void operator()(std::uint64_t* slots) const { std::free(slots); }
};
using Slots = std::unique_ptr<std::uint64_t[], Free>;
// `size` free slots, on huge pages where the system has them; none when the memory cannot
// be had.
Slots Allocate(std::size_t size);
// Where a fingerprint's probe starts: a table need not be a power of two in size, so the
// fingerprint's high bits, scaled.
inline std::size_t Home(std::uint64_t fingerprint, std::size_t size) {
  return static_cast<std::size_t>((static_cast<unsigned __int128>(fingerprint) * size) >> 64);
}
}  // namespace visited_detail

// The fingerprints of the positions a search has reached, in an open-addressed table that
// grows as it fills, up to a byte budget. Fingerprints are never 0, which marks a free slot.
class VisitedSet {
 public:
  enum class Added { New, Known, Full };

  explicit VisitedSet(std::size_t byteBudget);

  Added Add(std::uint64_t fingerprint);
  bool Contains(std::uint64_t fingerprint) const;
  // What the table may grow to, the old table and the new one together.
  void SetBudget(std::size_t bytes) { byteBudget_ = bytes; }
  // Asks for the fingerprint's slot ahead of an Add, which then waits less for memory.
  void Prefetch(std::uint64_t fingerprint) const {
    if (size_) __builtin_prefetch(&slots_[Home(fingerprint)]);
  }
  std::size_t Count() const { return count_; }
  std::size_t Bytes() const { return size_ * sizeof(std::uint64_t); }

 private:
  std::size_t Home(std::uint64_t fingerprint) const {
    return visited_detail::Home(fingerprint, size_);
  }
  std::size_t Next(std::size_t slot) const { return slot + 1 == size_ ? 0 : slot + 1; }
  bool Grow();
  void Insert(std::uint64_t fingerprint);

  visited_detail::Slots slots_;
  std::size_t size_ = 0;
  std::size_t count_ = 0;
  std::size_t byteBudget_;
};

// The same for one search on several threads: a table of a fixed size, had whole at the
// start, that every thread adds to at once. An entry also tells whether its position has
// been searched to the end, by whichever thread, or is still being searched.
class SharedVisitedSet {
 public:
  enum class Added { New, Searching, Searched, Full };

  // The largest table the bytes hold; none (Bytes() 0) when the memory cannot be had.
  explicit SharedVisitedSet(std::size_t bytes);

  // Adds a position as being searched, or, when `searched`, as needing no search.
  Added Add(std::uint64_t fingerprint, bool searched = false);
  // Searching or Searched when it is there, else New.
  Added Find(std::uint64_t fingerprint) const;
  void MarkSearched(std::uint64_t fingerprint);
  void Prefetch(std::uint64_t fingerprint) const {
    if (size_) __builtin_prefetch(&slots_[visited_detail::Home(Key(fingerprint), size_)]);
  }
  // Empties the table for another search.
  void Clear();
  std::size_t Count() const { return count_.load(std::memory_order_relaxed); }
  std::size_t Bytes() const { return size_ * sizeof(std::uint64_t); }

 private:
  // An entry's lowest bit is the "searched" mark, the others the fingerprint's.
  static std::uint64_t Key(std::uint64_t fingerprint) {
    const std::uint64_t key = fingerprint & ~std::uint64_t{1};
    return key ? key : 2;
  }
  std::size_t Next(std::size_t slot) const { return slot + 1 == size_ ? 0 : slot + 1; }

  visited_detail::Slots slots_;
  std::size_t size_ = 0;
  std::atomic<std::size_t> count_{0};
};

}  // namespace klondike::solver
