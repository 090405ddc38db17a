#include "engine/core/worker.h"

namespace engine {

Worker::Worker() : thread_([this] { Loop(); }) {}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    next_ = nullptr;
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Worker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    ++posted_;
    next_ = std::move(job);
    ready_ = nullptr;
    stop_ = true;  // the job on the thread, if any, is out of date
  }
  wake_.notify_all();
}

void Worker::Cancel() {
  std::lock_guard lock(mutex_);
  ++posted_;
  next_ = nullptr;
  ready_ = nullptr;
  stop_ = true;
}

void Worker::Deliver() {
  std::function<void()> ready;
  {
    std::lock_guard lock(mutex_);
    ready = std::exchange(ready_, nullptr);
  }
  if (ready) ready();
}

bool Worker::Busy() const {
  std::lock_guard lock(mutex_);
  return next_ || ready_ || running_ != 0;
}

void Worker::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return quit_ || next_; });
    if (quit_) return;
    Job job = std::exchange(next_, nullptr);
    const std::uint64_t ticket = posted_;
    running_ = ticket;
    stop_ = false;
    lock.unlock();
    std::function<void()> delivery = job(stop_);
    lock.lock();
    running_ = 0;
    // Only the last job posted is delivered; an older one finished too late.
    if (ticket == posted_ && !quit_) ready_ = std::move(delivery);
  }
}

}  // namespace engine
