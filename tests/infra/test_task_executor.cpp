#include "infra/threads/ZbTaskExecutor.h"
#include "infra/ZenException.h"
#include "infra_test_support.h"
#include "utilities/events/ZenEventLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

using zeph_test::WaitUntil;

TEST(ZbTaskExecutor, SingleWorkerRunsTasksInPostingOrder) {
  std::vector<int> order;
  std::mutex orderLock;
  {
    ZbTaskExecutor executor(1, 1);
    EXPECT_EQ(executor.CountWorkers(), 1);
    for (int i = 0; i < 50; ++i)
      executor.Post([&, i] {
        std::lock_guard<std::mutex> lock(orderLock);
        order.push_back(i);
      });
    EXPECT_EQ(executor.CountWorkers(), 1);
  } // destruction runs what is queued before stopping
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(order[i], i);
}

TEST(ZbTaskExecutor, GrowsWhileEveryWorkerIsBusyUpToItsLimit) {
  ZbWaitCondition release;
  std::atomic<int> finished{0};
  auto blocking = [&] {
    release.Wait();
    ++finished;
  };
  {
    ZbTaskExecutor executor(3, 0);
    EXPECT_EQ(executor.CountWorkers(), 0);
    for (int i = 1; i <= 3; ++i) {
      executor.Post(blocking);
      EXPECT_EQ(executor.CountWorkers(), i);
      ASSERT_TRUE(WaitUntil([&] { return executor.GetActiveTasks() == i; }));
    }
    executor.Post(blocking);
    executor.Post(blocking);
    EXPECT_EQ(executor.CountWorkers(), 3) << "never beyond the maximum";
    // One Signal wakes one waiter; the open gate lets the later tasks through.
    EXPECT_TRUE(WaitUntil([&] {
      release.Signal();
      return finished.load() == 5;
    }));
  }
  EXPECT_EQ(finished.load(), 5);
}

TEST(ZbTaskExecutor, IdlePoolGrowsToTwoAndNoFurther) {
  std::atomic<int> done{0};
  ZbTaskExecutor executor(65, 0);
  executor.Post([&] { ++done; });
  EXPECT_EQ(executor.CountWorkers(), 1);
  executor.Post([&] { ++done; });
  EXPECT_EQ(executor.CountWorkers(), 2);
  ASSERT_TRUE(WaitUntil([&] { return done.load() == 2 && executor.GetActiveTasks() == 0; }));
  for (int i = 0; i < 5; ++i) {
    executor.Post([&] { ++done; });
    ASSERT_TRUE(WaitUntil([&] { return done.load() == 3 + i && executor.GetActiveTasks() == 0; }));
  }
  EXPECT_EQ(executor.CountWorkers(), 2);
}

TEST(ZbTaskExecutor, ThrowingTaskIsLoggedAndWorkerGoesOn) {
  auto consumer = zeph_test::MakeConsumer(true);
  std::atomic<int> after{0};
  {
    ZbTaskExecutor executor(1, 1);
    executor.Post([] { throw std::runtime_error("task exploded"); });
    executor.Post([&] { ++after; });
    ASSERT_TRUE(WaitUntil([&] { return after.load() == 1; }));
    EXPECT_EQ(executor.GetActiveTasks(), 0);
  }
  EXPECT_TRUE(WaitUntil([&] {
    for (const ZenEventLogEntry &e : consumer->AllEntries())
      if (e.category == ZenEventLogEntry::InternalError && e.title == "Internal Error" &&
          e.description.find("task exploded") != std::string::npos)
        return true;
    return false;
  }));
  ZenEventLogger::Instance()->RemoveConsumer(consumer);
}

TEST(ZbTaskExecutor, PostWithoutAnyWorkerRaisesThreadCreationFailed) {
  ZenEventLogger::Instance(); // its thread must not be the one that fails
  std::atomic<int> ran{0};
  ZbTaskExecutor executor(2, 1);
  {
    zeph_test::ThreadCreateFailure failure;
    ZbTaskExecutor starved(65, 1);
    EXPECT_EQ(starved.CountWorkers(), 0);
    try {
      starved.Post([&] { ++ran; });
      FAIL() << "queued a task that no thread would run";
    } catch (const ZenException &e) {
      EXPECT_EQ(e.GetCode(), 21051);
      EXPECT_EQ(e.GetMessage(), "Thread creation failed");
    }
    // With one worker alive a failed growth still queues the task.
    executor.Post([&] { ++ran; });
    EXPECT_EQ(executor.CountWorkers(), 1);
  }
  ASSERT_TRUE(WaitUntil([&] { return ran.load() == 1; }));
  // The failed worker was not kept: growth is tried again.
  executor.Post([&] { ++ran; });
  EXPECT_EQ(executor.CountWorkers(), 2);
  ASSERT_TRUE(WaitUntil([&] { return ran.load() == 2; }));
}

} // namespace
