#include "infra/ZbException.h"
#include "infra/ZbMemory.h"

#include <zarvik/zmemory.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

template <class F> ZbException Caught(F action) {
  try {
    action();
  } catch (const ZbException &e) {
    return e;
  }
  return ZbException(__FILE__, __LINE__, 0, 0);
}

TEST(ZbMemoryWrappers, AllocReallocFree) {
  void *p = nullptr;
  ZbAlloc(16, &p);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "0123456789abcdef", 16);
  ZbRealloc(4096, p, &p);
  EXPECT_EQ(std::memcmp(p, "0123456789abcdef", 16), 0);
  ZbFree(p);
}

TEST(ZbMemoryWrappers, NullResultAddressRaises20020) {
  ZbException e = Caught([] { ZbAlloc(8, nullptr); });
  EXPECT_EQ(e.GetCode(), 20020);
  EXPECT_EQ(e.GetMessage().rfind("ZAlloc err=", 0), 0u);
}

TEST(ZbMemoryWrappers, LibraryFailuresRaiseAndChangeNothing) {
  void *p = nullptr;
  ZMemFailNextAllocations(1);
  ZbException alloc = Caught([&] { ZbAlloc(8, &p); });
  EXPECT_EQ(alloc.GetCode(), 20020);
  EXPECT_EQ(p, nullptr);

  ZbAlloc(8, &p);
  std::memcpy(p, "kept!!!", 8);
  void *moved = p;
  ZMemFailNextAllocations(1);
  ZbException realloc = Caught([&] { ZbRealloc(1 << 20, p, &moved); });
  ZMemFailNextAllocations(-1);
  EXPECT_EQ(realloc.GetCode(), 20022);
  EXPECT_EQ(realloc.GetMessage().rfind("ZRealloc err=", 0), 0u);
  EXPECT_STREQ(static_cast<char *>(p), "kept!!!");
  ZbFree(p);
}

TEST(ZbMemoryWrappers, TracedBlocksAreCounted) {
  int saved = ZTraceMemory;
  ZTraceMemory = 1;
  int64_t before = ZMemCheckLiveBlocks();
  void *p = nullptr;
  ZbAlloc(32, &p);
  EXPECT_EQ(ZMemCheckLiveBlocks(), before + 1);
  ZbFree(p);
  EXPECT_EQ(ZMemCheckLiveBlocks(), before);
  ZTraceMemory = saved;
}

} // namespace
