#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class Scheduler;
struct SequenceSlot;

// A timed sequence: a coroutine that runs across frames. Start it with
// Behaviour::StartSequence, which runs it at once up to its first wait; it then belongs to
// that behaviour and ends, its locals destroyed, when the behaviour's node is destroyed or
// deactivated. Inside, co_await Wait(s), WaitRealtime(s), EndOfFrame(), Until(pred), or
// another Sequence (which runs to its end before this one goes on).
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        if (auto next = h.promise().continuation) return next;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  // Awaiting a sequence runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  void await_resume() const noexcept {}

  // For the scheduler: hands over the coroutine.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended sequence waits for.
enum class WakeOn : std::uint8_t { GameTime, RealTime, EndOfFrame, Predicate };

struct WaitSeconds {
  float seconds;
  WakeOn clock;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

template <typename Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() { return predicate(); }
  void await_suspend(std::coroutine_handle<> h) {
    SuspendOnPredicate(h, &predicate, [](void* p) { return (*static_cast<Predicate*>(p))(); });
  }
  void await_resume() const noexcept {}
};
void SuspendOnPredicate(std::coroutine_handle<> h, void* state, bool (*test)(void*));

// Waits `seconds` of game time: the sequence goes on in the first frame whose game time
// has reached the deadline, and never in the frame the wait began.
inline WaitSeconds Wait(float seconds) {
  return {seconds, WakeOn::GameTime};
}
// The same on real time, which a time scale of 0 does not stop.
inline WaitSeconds WaitRealtime(float seconds) {
  return {seconds, WakeOn::RealTime};
}
// Goes on at the end of the current frame, after tweens and animations.
inline WaitEndOfFrame EndOfFrame() {
  return {};
}
// Goes on in the first later frame in which the predicate holds (at once if it holds now).
template <typename Predicate>
WaitUntil<Predicate> Until(Predicate predicate) {
  return {std::move(predicate)};
}

}  // namespace engine
