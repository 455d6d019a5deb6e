// The fair lock: a thread that lets go and asks again queues behind the
// threads already waiting, sleeping or spinning; nesting; mutual exclusion
// under load.
#include "infra/threads/ZbFairMutex.h"
#include "infra_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using zeph_test::WaitUntil;

class FairMutexHandOver : public ::testing::TestWithParam<int> {};

// An ordinary mutex gives the lock back to the thread that just released
// it, long before a woken waiter runs.
TEST_P(FairMutexHandOver, AskingAgainQueuesBehindTheWaiter) {
  ZbFairMutex mutex;
  std::atomic<bool> waiterHadIt{false};
  mutex.lock();
  std::thread waiter([&] {
    std::lock_guard<ZbFairMutex> guard(mutex);
    waiterHadIt = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return mutex.HasWaiters(); }));
  // Long enough for the waiter to stop spinning and sleep.
  std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
  mutex.unlock();
  mutex.lock();
  EXPECT_TRUE(waiterHadIt.load());
  EXPECT_FALSE(mutex.HasWaiters());
  mutex.unlock();
  waiter.join();
}

INSTANTIATE_TEST_SUITE_P(SpinningOrSleeping, FairMutexHandOver, ::testing::Values(0, 50));

TEST(ZbFairMutex, NestedLockingHoldsUntilTheLastUnlock) {
  ZbFairMutex mutex;
  std::atomic<bool> otherIn{false};
  mutex.lock();
  mutex.lock();
  std::thread other([&] {
    std::lock_guard<ZbFairMutex> guard(mutex);
    otherIn = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return mutex.HasWaiters(); }));
  mutex.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(otherIn.load());
  mutex.unlock();
  other.join();
  EXPECT_TRUE(otherIn.load());
}

// Threads that lock and unlock in tight loops, as interpreter threads do:
// every increment counts, and every thread gets through.
TEST(ZbFairMutex, TightLoopsExcludeEachOther) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 5000;
  ZbFairMutex mutex;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        std::lock_guard<ZbFairMutex> guard(mutex);
        ++counter;
      }
    });
  for (std::thread &thread : threads)
    thread.join();
  EXPECT_EQ(counter, 1L * kThreads * kRounds);
  EXPECT_FALSE(mutex.HasWaiters());
}

} // namespace
