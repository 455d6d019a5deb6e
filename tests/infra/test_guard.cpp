#include "infra/IncrDecrIntGuard.h"
#include "infra/ZbAtomicINT4.h"
#include "infra/ZbDataGuard.h"
#include "infra/ZbGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Recorder {
  std::string log;
  void Enter() { log += "enter;"; }
  void Leave() { log += "leave;"; }
  void FailingEnter() { throw std::runtime_error("enter failed"); }
};

// Stands for a file reader or writer opened and closed through the guard.
struct FakeFile {
  int opens = 0;
  int closes = 0;
  void OpenFile() { ++opens; }
  void CloseFile() { ++closes; }
};

TEST(ZbGuard, LeaveRunsOnceAtScopeEndAndOnException) {
  Recorder r;
  { ZbGuard guard(&r, &Recorder::Enter, &Recorder::Leave); r.log += "body;"; }
  EXPECT_EQ(r.log, "enter;body;leave;");

  r.log.clear();
  try {
    ZbGuard guard(&r, &Recorder::Enter, &Recorder::Leave);
    throw std::runtime_error("x");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(r.log, "enter;leave;");
}

TEST(ZbGuard, FailingEnterRunsNoLeave) {
  Recorder r;
  EXPECT_THROW(ZbGuard(&r, &Recorder::FailingEnter, &Recorder::Leave), std::runtime_error);
  EXPECT_EQ(r.log, "");
}

TEST(ZbGuard, OpensAndClosesFileObjectAlsoOnException) {
  FakeFile file;
  try {
    ZbGuard guard(&file);
    EXPECT_EQ(file.opens, 1);
    EXPECT_EQ(file.closes, 0);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(file.opens, 1);
  EXPECT_EQ(file.closes, 1);
}

TEST(ZbDataGuard, SetsForScopeAndRestores) {
  struct Case {
    bool start;
    bool useRestore;
    bool restore;
    bool after;
  };
  // Two-argument form restores the old value; three-argument form the given one.
  const Case cases[] = {{false, false, false, false}, {true, true, false, false},
                        {true, false, false, true}, {false, true, true, true}};
  for (const Case &c : cases) {
    bool flag = c.start;
    try {
      std::unique_ptr<ZbDataGuard> guard =
          c.useRestore ? std::make_unique<ZbDataGuard>(&flag, true, c.restore)
                       : std::make_unique<ZbDataGuard>(&flag, true);
      EXPECT_TRUE(flag);
      throw 0;
    } catch (int) {
    }
    EXPECT_EQ(flag, c.after) << "start " << c.start << " restore " << c.useRestore;
  }
}

TEST(IncrDecrIntGuard, NestingRaisesToDepthAndReturns) {
  int32_t counter = 5;
  {
    IncrDecrIntGuard a(&counter);
    {
      IncrDecrIntGuard b(&counter);
      IncrDecrIntGuard c(&counter);
      EXPECT_EQ(counter, 8);
    }
    EXPECT_EQ(counter, 6);
  }
  EXPECT_EQ(counter, 5);
}

TEST(ZbAtomicINT4, GuardsOnTwoThreadsLeaveStartValue) {
  ZbAtomicINT4 count(3);
  std::atomic<int32_t> highest{0};
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      ZbGuard guard(&count, &ZbAtomicINT4::Increment, &ZbAtomicINT4::Decrement);
      int32_t seen = count.Get();
      if (seen > highest.load())
        highest.store(seen);
    }
  };
  std::thread other(work);
  work();
  other.join();
  EXPECT_EQ(count.Get(), 3);
  EXPECT_GE(highest.load(), 4);
}

} // namespace
