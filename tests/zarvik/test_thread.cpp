#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Waits until `done` holds, at most a few seconds (tests stay bounded).
template <typename Pred>
bool Eventually(Pred done) {
  auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

unsigned AddOne(void* record) { return ++*static_cast<unsigned*>(record); }

}  // namespace

TEST(ZarvikThread, StartJoinAndReuseHandle) {
  ZpThreadHandle handle = nullptr;
  ASSERT_EQ(ZpThreadHandleAlloc(&handle), Z_MSG_TRUE);
  unsigned record = 41;
  ASSERT_EQ(ZpThreadCreate(handle, &record, AddOne), Z_MSG_TRUE);
  unsigned exit_value = 0;
  ASSERT_EQ(ZpThreadJoin(handle, &exit_value), Z_MSG_TRUE);
  EXPECT_EQ(exit_value, 42u);
  EXPECT_EQ(ZpThreadJoin(handle, nullptr), Z_ERR_THREAD);  // joined already

  EXPECT_EQ(ZpThreadClear(handle), Z_MSG_TRUE);
  ASSERT_EQ(ZpThreadCreate(handle, &record, AddOne), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadCreate(handle, &record, AddOne), Z_ERR_THREAD);  // still running or unjoined
  ASSERT_EQ(ZpThreadJoin(handle, &exit_value), Z_MSG_TRUE);
  EXPECT_EQ(exit_value, 43u);
  EXPECT_EQ(ZpThreadClear(handle), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadHandleFree(handle), Z_MSG_TRUE);
}

TEST(ZarvikThread, RefusesMissingPieces) {
  ZpThreadHandle handle = nullptr;
  ASSERT_EQ(ZpThreadHandleAlloc(&handle), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadCreate(handle, nullptr, nullptr), Z_ERR_THREAD);
  EXPECT_EQ(ZpThreadJoin(handle, nullptr), Z_ERR_THREAD);  // never started
  EXPECT_EQ(ZpThreadCreate(nullptr, nullptr, AddOne), Z_ERR_THREAD);
  EXPECT_EQ(ZpThreadHandleAlloc(nullptr), Z_ERR_THREAD);
  EXPECT_EQ(ZpThreadHandleFree(handle), Z_MSG_TRUE);
}

TEST(ZarvikMutex, ExcludesOtherThreads) {
  ZpMutex mutex;
  ASSERT_EQ(ZpMutexInit(&mutex), Z_MSG_TRUE);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        ZpMutexLock(&mutex);
        ++counter;
        ZpMutexUnlock(&mutex);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8000);
  EXPECT_EQ(ZpMutexDestroy(&mutex), Z_MSG_TRUE);
}

TEST(ZarvikMutex, MisuseIsReportedNotUndefined) {
  ZpMutex mutex;
  ASSERT_EQ(ZpMutexInit(&mutex), Z_MSG_TRUE);
  EXPECT_EQ(ZpMutexUnlock(&mutex), Z_ERR_MUTEX);  // not held
  ASSERT_EQ(ZpMutexLock(&mutex), Z_MSG_TRUE);
  EXPECT_EQ(ZpMutexLock(&mutex), Z_ERR_MUTEX);  // not recursive
  Zerror foreign_unlock = 0;
  std::thread([&] { foreign_unlock = ZpMutexUnlock(&mutex); }).join();
  EXPECT_EQ(foreign_unlock, Z_ERR_MUTEX);
  EXPECT_EQ(ZpMutexDestroy(&mutex), Z_ERR_MUTEX);  // held
  EXPECT_EQ(ZpMutexUnlock(&mutex), Z_MSG_TRUE);
  EXPECT_EQ(ZpMutexDestroy(&mutex), Z_MSG_TRUE);
  EXPECT_EQ(mutex, nullptr);
  EXPECT_EQ(ZpMutexLock(&mutex), Z_ERR_MUTEX);  // destroyed
  EXPECT_EQ(ZpMutexDestroy(&mutex), Z_ERR_MUTEX);
  EXPECT_EQ(ZpMutexInit(nullptr), Z_ERR_MUTEX);
}

class ZarvikCondition : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ZpMutexInit(&mutex_), Z_MSG_TRUE);
    ASSERT_EQ(ZpConditionInit(&cond_), Z_MSG_TRUE);
  }
  void TearDown() override {
    EXPECT_EQ(ZpConditionDestroy(&cond_), Z_MSG_TRUE);
    EXPECT_EQ(ZpMutexDestroy(&mutex_), Z_MSG_TRUE);
  }
  ZpMutex mutex_ = nullptr;
  ZpCondition cond_ = nullptr;
};

TEST_F(ZarvikCondition, TimedWaitRunsOut) {
  ZpMutexLock(&mutex_);
  auto start = Clock::now();
  Zerror err = ZpConditionTimedWait(&cond_, &mutex_, 0.05);
  double waited = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(err, Z_TIMEOUT);
  EXPECT_GE(waited, 0.045);
  EXPECT_EQ(ZpMutexUnlock(&mutex_), Z_MSG_TRUE);  // held again after the wait
}

TEST_F(ZarvikCondition, ZeroOrNegativeTimePolls) {
  ZpMutexLock(&mutex_);
  for (double seconds : {0.0, -1.0, std::nan("")}) EXPECT_EQ(ZpConditionTimedWait(&cond_, &mutex_, seconds), Z_TIMEOUT);
  ZpMutexUnlock(&mutex_);
}

TEST_F(ZarvikCondition, SignalEndsTheWait) {
  bool open = false;  // guarded by mutex_
  std::atomic<bool> waiting{false};
  Zerror last = 0;
  std::thread waiter([&] {
    ZpMutexLock(&mutex_);
    waiting = true;
    while (!open) {
      last = ZpConditionTimedWait(&cond_, &mutex_, 10.0);
      if (last == Z_TIMEOUT) break;
    }
    ZpMutexUnlock(&mutex_);
  });
  ASSERT_TRUE(Eventually([&] { return waiting.load(); }));
  auto start = Clock::now();
  ZpMutexLock(&mutex_);
  open = true;
  ZpConditionSignal(&cond_);
  ZpMutexUnlock(&mutex_);
  waiter.join();
  EXPECT_EQ(last, Z_MSG_TRUE);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);
}

TEST_F(ZarvikCondition, WaitNeedsTheMutexHeld) {
  EXPECT_EQ(ZpConditionWait(&cond_, &mutex_), Z_ERR_MUTEX);
  EXPECT_EQ(ZpConditionTimedWait(&cond_, &mutex_, 0.01), Z_ERR_MUTEX);
  ZpCondition none = nullptr;
  EXPECT_EQ(ZpConditionSignal(&none), Z_ERR_MUTEX);
}

class ZarvikRWMutex : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ZpThreadRWMutexInit(&rw_), Z_MSG_TRUE); }
  void TearDown() override { EXPECT_EQ(ZpThreadRWMutexDestroy(&rw_), Z_MSG_TRUE); }
  ZpRWMutex rw_ = nullptr;
};

TEST_F(ZarvikRWMutex, ReadersShareAndAWriterWaitsForThem) {
  std::atomic<int> inside{0};
  std::atomic<bool> release{false};
  auto reader = [&] {
    ZpThreadRWMutexReadLock(&rw_);
    ++inside;
    Eventually([&] { return release.load(); });
    --inside;
    ZpThreadRWMutexReadUnlock(&rw_);
  };
  std::thread r1(reader), r2(reader);
  ASSERT_TRUE(Eventually([&] { return inside.load() == 2; }));  // both at once

  std::atomic<bool> writing{false};
  std::thread writer([&] {
    ZpThreadRWMutexWriteLock(&rw_);
    writing = true;
    EXPECT_EQ(inside.load(), 0);
    ZpThreadRWMutexWriteUnlock(&rw_);
  });
  Pause();
  EXPECT_FALSE(writing.load());
  release = true;
  r1.join();
  r2.join();
  writer.join();
  EXPECT_TRUE(writing.load());
}

// A waiting writer goes before readers that arrive after it.
TEST_F(ZarvikRWMutex, WaitingWriterGoesBeforeNewReaders) {
  ASSERT_EQ(ZpThreadRWMutexReadLock(&rw_), Z_MSG_TRUE);
  std::atomic<int> order{0};
  std::atomic<int> writer_turn{0}, reader_turn{0};
  std::thread writer([&] {
    ZpThreadRWMutexWriteLock(&rw_);
    writer_turn = ++order;
    ZpThreadRWMutexWriteUnlock(&rw_);
  });
  Pause();  // the writer is waiting now
  std::thread reader([&] {
    ZpThreadRWMutexReadLock(&rw_);
    reader_turn = ++order;
    ZpThreadRWMutexReadUnlock(&rw_);
  });
  Pause();
  EXPECT_EQ(order.load(), 0);  // neither got in while the first reader holds
  // The holder may read again although a writer waits (no self-deadlock).
  EXPECT_EQ(ZpThreadRWMutexReadLock(&rw_), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadRWMutexReadUnlock(&rw_), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadRWMutexReadUnlock(&rw_), Z_MSG_TRUE);
  writer.join();
  reader.join();
  EXPECT_EQ(writer_turn.load(), 1);
  EXPECT_EQ(reader_turn.load(), 2);
}

TEST_F(ZarvikRWMutex, ReaderWaitsForTheWriter) {
  ASSERT_EQ(ZpThreadRWMutexWriteLock(&rw_), Z_MSG_TRUE);
  std::atomic<bool> reading{false};
  std::thread reader([&] {
    ZpThreadRWMutexReadLock(&rw_);
    reading = true;
    ZpThreadRWMutexReadUnlock(&rw_);
  });
  Pause();
  EXPECT_FALSE(reading.load());
  ZpThreadRWMutexWriteUnlock(&rw_);
  reader.join();
  EXPECT_TRUE(reading.load());
}

TEST_F(ZarvikRWMutex, MisuseIsReportedNotUndefined) {
  EXPECT_EQ(ZpThreadRWMutexReadUnlock(&rw_), Z_ERR_MUTEX);
  EXPECT_EQ(ZpThreadRWMutexWriteUnlock(&rw_), Z_ERR_MUTEX);

  ASSERT_EQ(ZpThreadRWMutexReadLock(&rw_), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadRWMutexWriteLock(&rw_), Z_ERR_MUTEX);  // upgrade would deadlock
  EXPECT_EQ(ZpThreadRWMutexDestroy(&rw_), Z_ERR_MUTEX);    // held
  Zerror foreign = 0;
  std::thread([&] { foreign = ZpThreadRWMutexReadUnlock(&rw_); }).join();
  EXPECT_EQ(foreign, Z_ERR_MUTEX);
  ASSERT_EQ(ZpThreadRWMutexReadUnlock(&rw_), Z_MSG_TRUE);

  ASSERT_EQ(ZpThreadRWMutexWriteLock(&rw_), Z_MSG_TRUE);
  EXPECT_EQ(ZpThreadRWMutexWriteLock(&rw_), Z_ERR_MUTEX);
  EXPECT_EQ(ZpThreadRWMutexReadLock(&rw_), Z_ERR_MUTEX);
  std::thread([&] { foreign = ZpThreadRWMutexWriteUnlock(&rw_); }).join();
  EXPECT_EQ(foreign, Z_ERR_MUTEX);
  ASSERT_EQ(ZpThreadRWMutexWriteUnlock(&rw_), Z_MSG_TRUE);

  ZpRWMutex destroyed = nullptr;
  EXPECT_EQ(ZpThreadRWMutexReadLock(&destroyed), Z_ERR_MUTEX);
}
