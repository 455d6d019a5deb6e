#include "infra/ZbException.h"
#include "infra/ZbList.h"
#include "infra/ZbPtrList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int CodeOf(void (*action)(), std::string *message = nullptr) {
  try {
    action();
  } catch (const ZbException &e) {
    if (message)
      *message = e.GetMessage();
    return e.GetCode();
  }
  return 0;
}

TEST(ZbListAccess, AtChecksIndex) {
  std::string message;
  EXPECT_EQ(CodeOf([] { ZbList<int>().At(0); }, &message), 20040);
  EXPECT_EQ(message, "wrong index in ZbList::At() idx=0 size=0");

  ZbList<int> list{4, 5, 6};
  EXPECT_EQ(list.At(2), 6);
  EXPECT_EQ(list.At(0), 4);
  EXPECT_THROW(list.At(3), ZbException);
  EXPECT_EQ(list.size(), 3u);
}

TEST(ZbListAccess, CheckIndexIsUnsigned) {
  std::string message;
  EXPECT_EQ(CodeOf([] { ZbListCheckIndex(static_cast<uint64_t>(-1), 3, "neg"); }, &message),
            20040);
  EXPECT_EQ(message, "neg idx=-1 size=3");
  EXPECT_EQ(CodeOf([] { ZbListCheckIndex(2, 3, "ok"); }), 0);
  // The message is data, not a format.
  EXPECT_EQ(CodeOf([] { ZbListCheckIndex(5, 1, "100% %s"); }, &message), 20040);
  EXPECT_EQ(message, "100% %s idx=5 size=1");
}

// Records the order in which elements are deleted.
struct Item {
  Item(int id, std::vector<int> &log) : id(id), log(log) {}
  virtual ~Item() { log.push_back(id); }
  int id;
  std::vector<int> &log;
};

TEST(ZbPtrListOwnership, ClearDeletesLastFirstDestructorFirstFirst) {
  std::vector<int> log;
  {
    ZbPtrList<Item> list(true);
    for (int i = 1; i <= 3; ++i)
      list.push_back(new Item(i, log));
    list.Clear();
    EXPECT_TRUE(list.empty());
  }
  EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
  log.clear();
  {
    ZbPtrList<Item> list(true);
    for (int i = 1; i <= 3; ++i)
      list.push_back(new Item(i, log));
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(ZbPtrListOwnership, RemoveAtFollowsDeleteMode) {
  struct Case {
    bool owns;
    int mode;
    bool deleted;
  };
  const Case cases[] = {{true, -1, true},  {true, 0, false},  {true, 1, true},
                        {false, -1, false}, {false, 0, false}, {false, 1, true}};
  for (const Case &c : cases) {
    std::vector<int> log;
    Item kept(1, log);
    Item *removed = new Item(2, log);
    {
      ZbPtrList<Item> list(c.owns);
      list.push_back(removed);
      list.push_back(&kept);
      auto next = list.RemoveAt(0, c.mode);
      EXPECT_EQ(*next, &kept);
      list.RemoveAt(0, 0);
    }
    EXPECT_EQ(log == std::vector<int>{2}, c.deleted) << c.owns << " " << c.mode;
    if (!c.deleted)
      delete removed;
  }
}

TEST(ZbPtrListOwnership, RemoveAtBadIndexLeavesListAndNullIsSkipped) {
  std::vector<int> log;
  ZbPtrList<Item> list(true);
  list.push_back(new Item(1, log));
  list.push_back(nullptr);
  list.push_back(new Item(3, log));
  try {
    list.RemoveAt(3);
    FAIL();
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20040);
    EXPECT_EQ(e.GetMessage(), "wrong index in ZbPtrList::RemoveAt() idx=3 size=3");
  }
  EXPECT_EQ(list.size(), 3u);
  auto next = list.RemoveAt(1, 1);
  EXPECT_EQ((*next)->id, 3);
  EXPECT_TRUE(log.empty());
  list.RemoveFirst();
  EXPECT_EQ(log, std::vector<int>{1});
}

} // namespace
