/*
 * Runs coroutines across frames, each in a slot that records where to resume and what it waits
 * for. Start and both Run phases go through Resume, which sets the thread-local context by which a
 * wait reached inside finds its slot. Cancelled slots stay in the list, only marked, until Sweep
 * removes them. Sweep must not be called from inside a Run phase, because those loops index the
 * list up to a count taken at their start.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Running {
  Scheduler* scheduler = nullptr;
  SequenceSlot* slot = nullptr;
  const Time* time = nullptr;
  bool inEndOfFrame = false;
};
thread_local Running current;

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight so that the clauses below can read its message.
    throw;
  } catch (const std::exception& e) {
    Log::Error("sequence: uncaught exception: ", e.what());
  } catch (...) {
    Log::Error("sequence: uncaught exception");
  }
  std::terminate();
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  Scheduler::SuspendCurrent(h, clock, seconds);
}
void WaitEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  Scheduler::SuspendCurrent(h, WakeOn::EndOfFrame, 0);
}
void SuspendOnPredicate(std::coroutine_handle<> h, void* state, bool (*test)(void*)) {
  Scheduler::SuspendCurrentOn(h, state, test);
}

Scheduler::~Scheduler() {
  CancelAll();
}

void Scheduler::SuspendCurrent(std::coroutine_handle<> h, WakeOn wake, float seconds) {
  SequenceSlot* slot = current.slot;
  if (!slot) {
    Log::Error("sequence: awaited outside a started sequence");
    std::terminate();
  }
  // The handle may be that of an inner sequence, not the root, so resuming goes straight to the
  // innermost one waiting.
  slot->resumePoint = h;
  slot->wake = wake;
  slot->suspendedFrame = current.time->frameCount;
  slot->suspendedAtEndOfFrame = current.inEndOfFrame;
  if (wake == WakeOn::GameTime) slot->deadline = current.time->time + seconds;
  if (wake == WakeOn::RealTime) slot->deadline = current.time->realTime + seconds;
}

void Scheduler::SuspendCurrentOn(std::coroutine_handle<> h, void* state, bool (*test)(void*)) {
  SuspendCurrent(h, WakeOn::Predicate, 0);
  // The call above ends the program when no sequence is running, so current.slot is set here.
  current.slot->predicateState = state;
  current.slot->predicateTest = test;
}

SequenceId Scheduler::Start(const Behaviour* owner, Sequence sequence) {
  auto root = sequence.Release();
  if (!root) return 0;
  auto slot = std::make_unique<SequenceSlot>();
  // Ids begin at 1, which leaves 0 to mean that nothing is running.
  slot->id = ++lastId_;
  slot->owner = owner;
  slot->root = root;
  slot->resumePoint = root;
  SequenceSlot& ref = *slot;
  // Listed before its first run, so the sequence can already be found and cancelled from within.
  // The slot is held by pointer, so ref stays valid if the list grows meanwhile.
  slots_.push_back(std::move(slot));
  Resume(ref);
  return ref.root ? ref.id : 0;
}

void Scheduler::Resume(SequenceSlot& slot) {
  // One sequence may start another, so the outer context is kept and put back for the outer one's
  // next wait.
  const Running saved = current;
  current = {this, &slot, &time_, inEndOfFrame_};
  slot.running = true;
  // Emptied first, because the next wait stores a new point here during the resume.
  auto point = std::exchange(slot.resumePoint, {});
  point.resume();
  slot.running = false;
  current = saved;
  // A sequence cancelled during its own run could not be destroyed then, so it is destroyed now
  // that it has returned.
  if (slot.cancelled || slot.root.done()) Finish(slot);
}

void Scheduler::Finish(SequenceSlot& slot) {
  // Marked before the frame is destroyed, so a cancel issued by a local's destructor skips this
  // slot.
  slot.cancelled = true;
  slot.owner = nullptr;
  if (slot.root) {
    // Destroying the root frame destroys any inner sequence it was awaiting.
    auto root = std::exchange(slot.root, {});
    root.destroy();
  }
}

void Scheduler::Cancel(SequenceId id) {
  for (auto& slot : slots_) {
    if (slot->id != id || slot->cancelled) continue;
    slot->cancelled = true;
    if (!slot->running) Finish(*slot);
  }
}

void Scheduler::CancelOwnedBy(const Behaviour* owner) {
  // Walked by index, since destructors run by Finish may start sequences and so grow the list.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    SequenceSlot& slot = *slots_[i];
    if (slot.owner != owner || slot.cancelled) continue;
    slot.cancelled = true;
    slot.owner = nullptr;
    if (!slot.running) Finish(slot);
  }
}

void Scheduler::CancelAll() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    SequenceSlot& slot = *slots_[i];
    if (slot.cancelled) continue;
    slot.cancelled = true;
    if (!slot.running) Finish(slot);
  }
}

bool Scheduler::IsRunning(SequenceId id) const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [id](const auto& s) { return s->id == id && !s->cancelled; });
}

int Scheduler::CountOwnedBy(const Behaviour* owner) const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [owner](const auto& s) {
    return s->owner == owner && !s->cancelled;
  }));
}

bool Scheduler::Due(const SequenceSlot& slot) const {
  if (slot.cancelled || slot.running || !slot.resumePoint) return false;
  // Even a wait of 0 seconds resumes in the next frame at the earliest.
  if (slot.suspendedFrame == time_.frameCount) return false;
  // Absorbs rounding in the clock: a time of 0.9999999999 still meets a deadline of 1.
  constexpr double kSlack = 1e-9;
  switch (slot.wake) {
    case WakeOn::GameTime:
      return time_.time + kSlack >= slot.deadline;
    case WakeOn::RealTime:
      return time_.realTime + kSlack >= slot.deadline;
    case WakeOn::Predicate:
      return slot.predicateTest(slot.predicateState);
    case WakeOn::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::RunDue() {
  // Sequences started while this runs are not looked at until the next frame.
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceSlot& slot = *slots_[i];
    if (Due(slot)) Resume(slot);
  }
}

void Scheduler::RunEndOfFrame() {
  inEndOfFrame_ = true;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceSlot& slot = *slots_[i];
    if (slot.cancelled || slot.running || !slot.resumePoint || slot.wake != WakeOn::EndOfFrame)
      continue;
    // A sequence that waits for the end of frame again during this phase goes on in the next
    // frame; one that began waiting earlier in this frame goes on now.
    if (slot.suspendedFrame == time_.frameCount && slot.suspendedAtEndOfFrame) continue;
    Resume(slot);
  }
  inEndOfFrame_ = false;
}

void Scheduler::Sweep() {
  // A running slot is kept, as Resume still uses it once the coroutine returns.
  std::erase_if(slots_, [](const auto& s) { return s->cancelled && !s->running; });
}

double Scheduler::SecondsUntilDue() const {
  double best = std::numeric_limits<double>::max();
  for (const auto& slot : slots_) {
    if (slot->cancelled) continue;
    switch (slot->wake) {
      case WakeOn::EndOfFrame:
      // A predicate can only be polled, so it needs the next frame.
      case WakeOn::Predicate:
        return 0;
      case WakeOn::RealTime:
        best = std::min(best, slot->deadline - time_.realTime);
        break;
      case WakeOn::GameTime:
        // Game seconds become real ones: 3 left at a scale of 2 is 1.5. At scale 0 game time
        // stands still, so the wait is left out.
        if (time_.timeScale > 0)
          best = std::min(best, (slot->deadline - time_.time) / time_.timeScale);
        break;
    }
  }
  // An overdue deadline gives 0, not a negative time.
  return std::max(0.0, best);
}

}  // namespace engine
