#include "solver/visited_set.h"

namespace klondike::solver {
namespace {

// Small enough that a quick search costs next to nothing to set up.
constexpr std::size_t kFirstSlots = std::size_t{1} << 14;
constexpr std::size_t kSlotBytes = sizeof(std::uint64_t);

}  // namespace

VisitedSet::VisitedSet(std::size_t byteBudget) : byteBudget_(byteBudget) {
  if (kFirstSlots * kSlotBytes <= byteBudget_) slots_.assign(kFirstSlots, 0);
}

VisitedSet::Added VisitedSet::Add(std::uint64_t fingerprint) {
  if (slots_.empty()) return Added::Full;
  for (std::size_t i = Home(fingerprint);; i = Next(i)) {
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
  std::size_t i = Home(fingerprint);
  while (slots_[i] != 0) i = Next(i);
  slots_[i] = fingerprint;
}

bool VisitedSet::Grow() {
  // The old table and the new one are both held while it grows. Double while a table of
  // twice the size could still be doubled once more; then take the largest table the
  // budget leaves room for beside the old one.
  const std::size_t slots = slots_.size();
  const std::size_t budgetSlots = byteBudget_ / kSlotBytes;
  std::size_t size = slots * 2;
  if (slots + size + 2 * size > budgetSlots) size = budgetSlots > slots ? budgetSlots - slots : 0;
  if (size <= slots) return false;
  std::vector<std::uint64_t> old(size, 0);
  old.swap(slots_);
  for (std::uint64_t fingerprint : old)
    if (fingerprint) Insert(fingerprint);
  return true;
}

}  // namespace klondike::solver
