#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// One thread for work the frame loop must not wait for. Each Run replaces the work before
// it: a job still running is asked to stop (its flag is set; it is expected to look at it
// often) and its result is dropped. A job's result reaches the main thread through
// `done`, called from Deliver, which the owner calls each frame. Destroying the worker
// stops the running job and waits for its thread.
class Worker {
 public:
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  template <typename Result>
  void Run(std::function<Result(const std::atomic<bool>& stop)> work,
           std::function<void(Result)> done) {
    Post([work = std::move(work),
          done = std::move(done)](const std::atomic<bool>& stop) -> std::function<void()> {
      Result result = work(stop);
      return [done, result = std::move(result)]() mutable { done(std::move(result)); };
    });
  }
  // Asks the running job to stop and drops what is waiting to run or to be delivered.
  void Cancel();
  // On the main thread: hands over the result of the last job run, once it is there.
  void Deliver();
  // A job is waiting, running, or its result waits for Deliver.
  bool Busy() const;

 private:
  using Job = std::function<std::function<void()>(const std::atomic<bool>&)>;
  void Post(Job job);
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  Job next_;                     // to run once the thread is free
  std::function<void()> ready_;  // the finished job's delivery
  std::uint64_t posted_ = 0;     // jobs posted; a result counts only for the last one
  std::uint64_t running_ = 0;    // the job the thread is on (0: none)
  std::atomic<bool> stop_{false};
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace engine
