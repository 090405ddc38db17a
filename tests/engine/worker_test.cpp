// The worker thread: results come back on the caller's thread, the newest job replaces an
// older one, which is asked to stop and whose result is dropped.
#include "engine/core/worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

template <typename Predicate>
bool WaitFor(Predicate done) {
  for (int i = 0; i < 2000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

TEST(Worker, HandsTheResultOverOnlyThroughDeliver) {
  Worker worker;
  const auto caller = std::this_thread::get_id();
  std::thread::id ranOn, deliveredOn;
  int got = 0;
  worker.Run<int>(
      [&](const std::atomic<bool>&) {
        ranOn = std::this_thread::get_id();
        return 42;
      },
      [&](int value) {
        deliveredOn = std::this_thread::get_id();
        got = value;
      });
  ASSERT_TRUE(WaitFor([&] { return ranOn != std::thread::id{}; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(got, 0) << "nothing is handed over until Deliver";
  ASSERT_TRUE(WaitFor([&] {
    worker.Deliver();
    return got != 0;
  }));
  EXPECT_EQ(got, 42);
  EXPECT_NE(ranOn, caller);
  EXPECT_EQ(deliveredOn, caller);
  EXPECT_FALSE(worker.Busy());
}

TEST(Worker, ANewJobStopsTheOldOneAndOnlyTheNewResultArrives) {
  Worker worker;
  std::atomic<bool> started{false}, sawStop{false};
  std::vector<int> delivered;
  worker.Run<int>(
      [&](const std::atomic<bool>& stop) {
        started = true;
        while (!stop) std::this_thread::yield();
        sawStop = true;
        return 1;
      },
      [&](int v) { delivered.push_back(v); });
  ASSERT_TRUE(WaitFor([&] { return started.load(); }));
  worker.Run<int>([](const std::atomic<bool>&) { return 2; },
                  [&](int v) { delivered.push_back(v); });
  ASSERT_TRUE(WaitFor([&] {
    worker.Deliver();
    return !worker.Busy();
  }));
  EXPECT_TRUE(sawStop);
  EXPECT_EQ(delivered, std::vector<int>{2});

  // Cancelled, a job's result is never delivered, and the worker goes idle.
  worker.Run<int>([](const std::atomic<bool>&) { return 3; },
                  [&](int v) { delivered.push_back(v); });
  worker.Cancel();
  ASSERT_TRUE(WaitFor([&] { return !worker.Busy(); }));
  worker.Deliver();
  EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(Worker, IsDestroyedWhileAJobRunsWithoutWaitingForItToFinishByItself) {
  std::atomic<bool> started{false};
  {
    Worker worker;
    worker.Run<int>(
        [&](const std::atomic<bool>& stop) {
          started = true;
          while (!stop) std::this_thread::yield();
          return 0;
        },
        [](int) {});
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
  }  // the job is told to stop and the thread joined: a worker that waited for the job to
     // end by itself would hang here
}

}  // namespace
}  // namespace engine
