#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

class Behaviour;
using SequenceId = std::uint64_t;

struct SequenceSlot {
  SequenceId id = 0;
  const Behaviour* owner = nullptr;  // cleared by CancelOwnedBy before the owner goes
  std::coroutine_handle<> root;
  std::coroutine_handle<> resumePoint;
  WakeOn wake = WakeOn::GameTime;
  double deadline = 0;
  std::uint64_t suspendedFrame = 0;
  bool suspendedAtEndOfFrame = false;
  void* predicateState = nullptr;
  bool (*predicateTest)(void*) = nullptr;
  bool running = false;
  bool cancelled = false;
};

// Runs the timed sequences of one world. Slots are kept in a stable list and only swept
// between phases, so starting or cancelling sequences from inside a sequence is safe.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `sequence` at once up to its first wait; 0 when it already ended.
  SequenceId Start(const Behaviour* owner, Sequence sequence);
  void Cancel(SequenceId id);
  void CancelOwnedBy(const Behaviour* owner);
  void CancelAll();
  bool IsRunning(SequenceId id) const;
  int CountOwnedBy(const Behaviour* owner) const;

  void RunDue();
  void RunEndOfFrame();
  void Sweep();

  // Real seconds until some sequence is due: 0 when one needs the next frame, a large
  // number when none waits.
  double SecondsUntilDue() const;
  std::size_t size() const { return slots_.size(); }

  // Used by the awaitables of the running sequence.
  static void SuspendCurrent(std::coroutine_handle<> h, WakeOn wake, float seconds);
  static void SuspendCurrentOn(std::coroutine_handle<> h, void* state, bool (*test)(void*));

 private:
  void Resume(SequenceSlot& slot);
  void Finish(SequenceSlot& slot);
  bool Due(const SequenceSlot& slot) const;

  const Time& time_;
  std::vector<std::unique_ptr<SequenceSlot>> slots_;
  SequenceId lastId_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
