#include "infra/threads/ZbWaitCondition.h"
#include "infra/threads/ZbWaitConditionEval.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(ZbWaitCondition, StaysOpenAfterSignalUntilClosed) {
  ZbWaitCondition gate;
  gate.Signal();
  gate.Wait();
  gate.Wait();
  EXPECT_TRUE(gate.TimedWait(0.01));
  gate.SetState(true);
  EXPECT_FALSE(gate.TimedWait(0.01));
}

TEST(ZbWaitCondition, TimedWaitRunsOutOnClosedGate) {
  ZbWaitCondition gate;
  auto start = Clock::now();
  EXPECT_FALSE(gate.TimedWait(0.05));
  double elapsed = SecondsSince(start);
  EXPECT_GE(elapsed, 0.045);
  EXPECT_LT(elapsed, 2.0);
}

TEST(ZbWaitCondition, SignalDuringTimedWaitOpens) {
  ZbWaitCondition gate;
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    gate.Signal();
  });
  EXPECT_TRUE(gate.TimedWait(5.0));
  signaller.join();
}

TEST(ZbWaitCondition, WaitBlocksUntilSignal) {
  ZbWaitCondition gate;
  std::atomic<bool> passed{false};
  std::thread waiter([&] {
    gate.Wait();
    passed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(passed.load());
  gate.Signal();
  waiter.join();
  EXPECT_TRUE(passed.load());
}

struct Flag {
  std::atomic<bool> busy{true};
  bool IsBusy() { return busy.load(); }
};

TEST(ZbWaitConditionEval, WaitsWhilePredicateHolds) {
  Flag flag;
  ZbWaitConditionEval condition(new ZbConditionObjMethod<Flag>(&flag, &Flag::IsBusy));
  EXPECT_FALSE(condition.TimedWait(0.02));
  // A signal alone does not open it: the predicate decides.
  condition.Signal();
  EXPECT_FALSE(condition.TimedWait(0.02));
  std::thread changer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    flag.busy = false;
    condition.Signal();
  });
  condition.Wait();
  changer.join();
  EXPECT_TRUE(condition.TimedWait(0.01));
}

TEST(ZbWaitConditionEval, WithoutPredicateNeverBlocks) {
  ZbWaitConditionEval condition(nullptr);
  condition.Wait();
  EXPECT_TRUE(condition.TimedWait(0.0));
}

} // namespace
