#include "tuple_test_util.h"

#include <set>
#include <thread>
#include <vector>

namespace {

TEST(Handle, ReferencesAndDestruction) {
  int destroyed = 0;
  Zphandle h = ztest::NewCounted(&destroyed);
  EXPECT_EQ(ZHandleRefCount(h), 1);
  EXPECT_EQ(ZHandleType(h), &ztest::kCounted);
  EXPECT_EQ(ZHandlePayload(h), &destroyed);
  EXPECT_TRUE(ZHandleIsValid(h));
  EXPECT_EQ(ZHandleCopy(h), h);
  EXPECT_EQ(ZHandleRefCount(h), 2);
  EXPECT_EQ(ZHandleClear(nullptr, h), Z_MSG_TRUE);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(ZHandleClear(nullptr, h), Z_MSG_TRUE);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(ZHandleIsValid(h));  // only compared, never read
}

TEST(Handle, NullHandle) {
  EXPECT_EQ(ZHandleClear(nullptr, nullptr), Z_MSG_TRUE);
  EXPECT_EQ(ZHandleCopy(nullptr), nullptr);
  EXPECT_EQ(ZHandleRefCount(nullptr), 0);
  EXPECT_FALSE(ZHandleIsValid(nullptr));
  EXPECT_EQ(ZHandleToLong(nullptr, nullptr), 0);
  Zphandle h = nullptr;
  EXPECT_EQ(ZHandleCreate(nullptr, nullptr, &h), Z_ERR_BAD_HANDLE);
}

TEST(Handle, IdsAreUnique) {
  std::set<Zhandle> ids;
  std::vector<Zphandle> handles;
  int destroyed = 0;
  for (int i = 0; i < 100; ++i) {
    handles.push_back(ztest::NewCounted(&destroyed));
    ids.insert(ZHandleToLong(nullptr, handles.back()));
  }
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(ids.count(0), 0u);
  for (Zphandle h : handles) ZHandleClear(nullptr, h);
  EXPECT_EQ(destroyed, 100);
}

TEST(Handle, CountsAreThreadSafe) {
  int destroyed = 0;
  Zphandle h = ztest::NewCounted(&destroyed);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([h] {
      for (int i = 0; i < 20000; ++i) {
        ZHandleCopy(h);
        ZHandleClear(nullptr, h);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ZHandleRefCount(h), 1);
  EXPECT_EQ(destroyed, 0);
  ZHandleClear(nullptr, h);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
