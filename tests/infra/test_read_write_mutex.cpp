#include "infra/threads/ZbReadLockGuard.h"
#include "infra/threads/ZbWriteLockGuard.h"
#include "infra_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using zeph_test::WaitUntil;

TEST(ZbReadWriteMutex, ReadersShareWriterWaitsForAll) {
  ZbReadWriteMutex mutex;
  std::atomic<int> readersIn{0};
  std::atomic<bool> releaseReaders{false};
  std::atomic<bool> writerIn{false};
  auto reader = [&] {
    ZbReadLockGuard guard(&mutex);
    ++readersIn;
    WaitUntil([&] { return releaseReaders.load(); });
  };
  std::thread r1(reader), r2(reader);
  // Both inside at once: neither waits for the other.
  ASSERT_TRUE(WaitUntil([&] { return readersIn.load() == 2; }));
  std::thread writer([&] {
    ZbWriteLockGuard guard(&mutex);
    writerIn = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(writerIn.load());
  releaseReaders = true;
  r1.join();
  r2.join();
  writer.join();
  EXPECT_TRUE(writerIn.load());
}

TEST(ZbReadWriteMutex, ReaderWaitsForWriter) {
  ZbReadWriteMutex mutex;
  std::atomic<bool> readerIn{false};
  int shared = 0;
  EXPECT_EQ(mutex.WriteLock(), 2);
  std::thread reader([&] {
    ZbReadLockGuard guard(&mutex);
    readerIn = true;
    EXPECT_EQ(shared, 1);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(readerIn.load());
  shared = 1;
  EXPECT_EQ(mutex.WriteUnlock(), 2);
  reader.join();
  EXPECT_TRUE(readerIn.load());
}

TEST(ZbReadWriteMutex, NullGuardsDoNothing) {
  ZbReadLockGuard read(nullptr);
  ZbWriteLockGuard write(nullptr);
}

} // namespace
