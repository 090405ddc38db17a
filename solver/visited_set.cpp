#include "solver/visited_set.h"

#include <algorithm>

namespace klondike::solver {
namespace {

// Small enough that a quick search costs next to nothing to set up.
constexpr std::size_t kFirstSlots = std::size_t{1} << 14;

}  // namespace

VisitedSet::VisitedSet(std::size_t byteBudget) : byteBudget_(byteBudget) {
  if (kFirstSlots * sizeof(std::uint64_t) <= byteBudget_) {
    slots_.assign(kFirstSlots, 0);
    mask_ = kFirstSlots - 1;
  }
  peakBytes_ = Bytes();
}

VisitedSet::Added VisitedSet::Add(std::uint64_t fingerprint) {
  if (slots_.empty()) return Added::Full;
  // Linear probing from the fingerprint's high bits; the low ones have mixed as well.
  for (std::size_t i = (fingerprint >> 20) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == fingerprint) return Added::Known;
    if (slots_[i] == 0) break;
  }
  // Kept at most three quarters full, so that probes stay short.
  if ((count_ + 1) * 4 > slots_.size() * 3 && !Grow()) return Added::Full;
  Insert(fingerprint);
  ++count_;
  return Added::New;
}

void VisitedSet::Insert(std::uint64_t fingerprint) {
  std::size_t i = (fingerprint >> 20) & mask_;
  while (slots_[i] != 0) i = (i + 1) & mask_;
  slots_[i] = fingerprint;
}

bool VisitedSet::Grow() {
  const std::size_t size = slots_.size() * 2;
  const std::size_t bytes = (size + slots_.size()) * sizeof(std::uint64_t);
  if (bytes > byteBudget_) return false;
  std::vector<std::uint64_t> old(size, 0);
  old.swap(slots_);
  mask_ = size - 1;
  for (std::uint64_t fingerprint : old)
    if (fingerprint) Insert(fingerprint);
  peakBytes_ = std::max(peakBytes_, bytes);
  return true;
}

}  // namespace klondike::solver
