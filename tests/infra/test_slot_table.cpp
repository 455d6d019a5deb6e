//===- test_slot_table.cpp - Indexed pointers read without a lock ---------===//

#include "infra/ZbSlotTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(SlotTable, AppendSetAndRemoveAsAList) {
  int values[6] = {};
  ZbSlotTable<int> table;
  EXPECT_EQ(table.Get(0), nullptr);
  for (int &value : values)
    table.Append(&value); // grows past its first block
  EXPECT_EQ(table.Size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(table.Get(i), &values[i]);
  EXPECT_EQ(table.Get(6), nullptr);
  table.Set(2, nullptr);
  EXPECT_EQ(table.Get(2), nullptr);
  table.Set(9, &values[0]); // past the end: nothing
  EXPECT_EQ(table.Get(9), nullptr);
  table.RemoveLast();
  EXPECT_EQ(table.Get(5), nullptr);
  EXPECT_EQ(table.Size(), 5u);
  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table.Get(0), nullptr);
  table.RemoveLast(); // empty: nothing
  table.Append(&values[3]);
  EXPECT_EQ(table.Get(0), &values[3]);
}

// Readers on other threads see either nothing or the pointer stored at an
// index, never a torn or freed block, while the writer grows and shrinks
// the table under its lock (checked under the thread sanitizer too).
TEST(SlotTable, ReadersNeverSeeAWrongPointer) {
  constexpr int kCount = 4000;
  std::vector<int> values(kCount);
  ZbSlotTable<int> table;
  std::mutex writerLock;
  std::atomic<bool> done{false};
  std::atomic<long> wrong{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r)
    readers.emplace_back([&] {
      while (!done.load())
        for (uint64_t i = 0; i < kCount; i += 7)
          if (int *found = table.Get(i))
            if (found != &values[i])
              wrong.fetch_add(1);
    });
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kCount; ++i) {
      std::lock_guard<std::mutex> guard(writerLock);
      table.Append(&values[table.Size()]);
    }
    for (int i = 0; i < kCount / 2; ++i) {
      std::lock_guard<std::mutex> guard(writerLock);
      table.RemoveLast();
    }
    std::lock_guard<std::mutex> guard(writerLock);
    table.Clear();
  }
  done.store(true);
  for (std::thread &reader : readers)
    reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

} // namespace
