#include "solver/visited_set.h"

#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace klondike::solver {
namespace {

// Small enough that a quick search costs next to nothing to set up.
constexpr std::size_t kFirstSlots = std::size_t{1} << 14;
constexpr std::size_t kSlotBytes = sizeof(std::uint64_t);
// A large table lies on pages of this size where the system has them: every look-up lands
// on a page of its own, and with small pages nearly each one missed the address cache.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

namespace visited_detail {

Slots Allocate(std::size_t size) {
  const std::size_t bytes = size * kSlotBytes;
  const bool huge = bytes % kHugePage == 0;
  void* memory = huge ? std::aligned_alloc(kHugePage, bytes) : std::malloc(bytes);
  if (!memory) return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (huge) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  std::memset(memory, 0, bytes);
  return Slots(static_cast<std::uint64_t*>(memory));
}

}  // namespace visited_detail

VisitedSet::VisitedSet(std::size_t byteBudget) : byteBudget_(byteBudget) {
  if (kFirstSlots * kSlotBytes > byteBudget_) return;
  slots_ = visited_detail::Allocate(kFirstSlots);
  if (slots_) size_ = kFirstSlots;
}

VisitedSet::Added VisitedSet::Add(std::uint64_t fingerprint) {
  if (!size_) return Added::Full;
  for (std::size_t i = Home(fingerprint);; i = Next(i)) {
    if (slots_[i] == fingerprint) return Added::Known;
    if (slots_[i] == 0) break;
  }
  // Kept at most three quarters full, so that probes stay short.
  if ((count_ + 1) * 4 > size_ * 3 && !Grow()) return Added::Full;
  Insert(fingerprint);
  ++count_;
  return Added::New;
}

bool VisitedSet::Contains(std::uint64_t fingerprint) const {
  if (!size_) return false;
  for (std::size_t i = Home(fingerprint);; i = Next(i)) {
    if (slots_[i] == fingerprint) return true;
    if (slots_[i] == 0) return false;
  }
}

void VisitedSet::Insert(std::uint64_t fingerprint) {
  std::size_t i = Home(fingerprint);
  while (slots_[i] != 0) i = Next(i);
  slots_[i] = fingerprint;
}

bool VisitedSet::Grow() {
  // The old table and the new one are both held while it grows. Double while a table of
  // twice the size could still be doubled once more; then take the largest table the
  // budget leaves room for beside the old one. A table of huge pages or more is a whole
  // number of them.
  const std::size_t slots = size_;
  const std::size_t budgetSlots = byteBudget_ / kSlotBytes;
  std::size_t size = slots * 2;
  if (slots + size + 2 * size > budgetSlots) size = budgetSlots > slots ? budgetSlots - slots : 0;
  if (size * kSlotBytes >= kHugePage) size -= size % (kHugePage / kSlotBytes);
  if (size <= slots) return false;
  visited_detail::Slots grown = visited_detail::Allocate(size);
  if (!grown) return false;
  visited_detail::Slots old = std::move(slots_);
  slots_ = std::move(grown);
  size_ = size;
  for (std::size_t i = 0; i < slots; ++i)
    if (old[i]) Insert(old[i]);
  return true;
}

SharedVisitedSet::SharedVisitedSet(std::size_t bytes) {
  std::size_t size = bytes / kSlotBytes;
  if (size * kSlotBytes >= kHugePage) size -= size % (kHugePage / kSlotBytes);
  if (size == 0) return;
  slots_ = visited_detail::Allocate(size);
  if (slots_) size_ = size;
}

SharedVisitedSet::Added SharedVisitedSet::Add(std::uint64_t fingerprint, bool searched) {
  if (!size_) return Added::Full;
  const std::uint64_t key = Key(fingerprint);
  for (std::size_t i = visited_detail::Home(key, size_);; i = Next(i)) {
    std::atomic_ref<std::uint64_t> slot(slots_[i]);
    std::uint64_t seen = slot.load(std::memory_order_relaxed);
    while (seen == 0) {
      // A table that never grows may fill further: its probes stay short at four fifths.
      if (count_.load(std::memory_order_relaxed) * 5 >= size_ * 4) return Added::Full;
      if (slot.compare_exchange_weak(seen, key | searched, std::memory_order_relaxed)) {
        count_.fetch_add(1, std::memory_order_relaxed);
        return Added::New;
      }
    }
    if ((seen & ~std::uint64_t{1}) != key) continue;
    if (seen & 1) return Added::Searched;
    if (searched) slot.fetch_or(1, std::memory_order_relaxed);
    return Added::Searching;
  }
}

SharedVisitedSet::Added SharedVisitedSet::Find(std::uint64_t fingerprint) const {
  if (!size_) return Added::New;
  const std::uint64_t key = Key(fingerprint);
  for (std::size_t i = visited_detail::Home(key, size_);; i = Next(i)) {
    const std::uint64_t seen =
        std::atomic_ref<std::uint64_t>(slots_[i]).load(std::memory_order_relaxed);
    if (seen == 0) return Added::New;
    if ((seen & ~std::uint64_t{1}) == key) return seen & 1 ? Added::Searched : Added::Searching;
  }
}

void SharedVisitedSet::MarkSearched(std::uint64_t fingerprint) {
  if (!size_) return;
  const std::uint64_t key = Key(fingerprint);
  for (std::size_t i = visited_detail::Home(key, size_);; i = Next(i)) {
    std::atomic_ref<std::uint64_t> slot(slots_[i]);
    const std::uint64_t seen = slot.load(std::memory_order_relaxed);
    if (seen == 0) return;
    if ((seen & ~std::uint64_t{1}) == key) {
      slot.fetch_or(1, std::memory_order_relaxed);
      return;
    }
  }
}

void SharedVisitedSet::Clear() {
  if (size_) std::memset(slots_.get(), 0, Bytes());
  count_.store(0, std::memory_order_relaxed);
}

}  // namespace klondike::solver
