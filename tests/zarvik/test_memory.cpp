#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Memory, AllocFreeAndNull) {
  void* p = nullptr;
  ASSERT_EQ(ZXAlloc(16, &p), Z_MSG_TRUE);
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, 16);
  EXPECT_EQ(ZXFree(p), Z_MSG_TRUE);
  EXPECT_EQ(ZXFree(nullptr), Z_MSG_TRUE);
  EXPECT_EQ(ZXFreeMemCheck(nullptr, __FILE__, __LINE__), Z_MSG_TRUE);
  EXPECT_EQ(ZXFreeGeneral(nullptr, nullptr), Z_MSG_TRUE);
  // Zero bytes still give a block that can be freed.
  ASSERT_EQ(ZXAlloc(0, &p), Z_MSG_TRUE);
  EXPECT_NE(p, nullptr);
  ZXFree(p);
}

TEST(Memory, GeneralAllocationWritesTheSlot) {
  char* slot = nullptr;
  ASSERT_EQ(ZXAllocGeneral(ZTSProcHandle(), Z_ALLOC_TUPLE, 8, &slot, __FILE__, __LINE__), Z_MSG_TRUE);
  ASSERT_NE(slot, nullptr);
  std::strcpy(slot, "1234567");
  EXPECT_EQ(ZXFreeGeneral(ZTSProcHandle(), slot), Z_MSG_TRUE);
}

TEST(Memory, CheckingVariantsRecordLiveBlocks) {
  const int64_t before = ZMemCheckLiveBlocks();
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(ZXAllocMemCheck(10, &a, __FILE__, __LINE__, -112), Z_MSG_TRUE);
  ASSERT_EQ(ZXAllocMemCheck(20, &b, __FILE__, __LINE__, -112), Z_MSG_TRUE);
  EXPECT_EQ(ZMemCheckLiveBlocks(), before + 2);
  std::memcpy(a, "123456789", 10);
  void* grown = nullptr;
  ASSERT_EQ(ZXRealloc(a, 1000, &grown, __FILE__, __LINE__), Z_MSG_TRUE);
  EXPECT_STREQ(static_cast<char*>(grown), "123456789");
  EXPECT_EQ(ZMemCheckLiveBlocks(), before + 2);
  EXPECT_EQ(ZXFreeMemCheck(grown, __FILE__, __LINE__), Z_MSG_TRUE);
  EXPECT_EQ(ZXFree(b), Z_MSG_TRUE);  // a plain free of a recorded block drops the record too
  EXPECT_EQ(ZMemCheckLiveBlocks(), before);

  ZTraceMemory = 1;
  void* c = nullptr;
  ASSERT_EQ(ZXAllocGeneral(nullptr, Z_ALLOC_TUPLE, 5, &c, __FILE__, __LINE__), Z_MSG_TRUE);
  EXPECT_EQ(ZMemCheckLiveBlocks(), before + 1);
  ZXFreeGeneralMemCheck(nullptr, c, __FILE__, __LINE__);
  ZTraceMemory = 0;
  EXPECT_EQ(ZMemCheckLiveBlocks(), before);
}

TEST(Memory, InjectedFailures) {
  void* p = reinterpret_cast<void*>(0x1);
  ZMemFailNextAllocations(2);
  EXPECT_EQ(ZXAlloc(8, &p), Z_ERR_NO_MEMORY);
  EXPECT_EQ(p, reinterpret_cast<void*>(0x1));
  EXPECT_EQ(ZXAllocGeneral(nullptr, Z_ALLOC_TUPLE, 8, &p, __FILE__, __LINE__), Z_ERR_NO_MEMORY);
  ASSERT_EQ(ZXAlloc(8, &p), Z_MSG_TRUE);

  // A failed reallocation keeps the old block and its contents.
  std::memcpy(p, "abcdefg", 8);
  void* q = nullptr;
  ZMemFailAllocationsAfter(1, 1);
  void* other = nullptr;
  ASSERT_EQ(ZXAlloc(4, &other), Z_MSG_TRUE);
  EXPECT_EQ(ZXRealloc(p, 64, &q, __FILE__, __LINE__), Z_ERR_NO_MEMORY);
  EXPECT_EQ(q, nullptr);
  EXPECT_STREQ(static_cast<char*>(p), "abcdefg");
  ZXFree(other);
  ZXFree(p);

  ZMemFailNextAllocations(-3);
  ASSERT_EQ(ZXAlloc(8, &p), Z_MSG_TRUE);
  ZXFree(p);
}

}  // namespace
