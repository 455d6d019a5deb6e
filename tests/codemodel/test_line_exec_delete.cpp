// Deleting a line that a thread executes waits for the end of its use.

#include "proc_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::atomic<int> g_deleted{0};

class CountedLine : public proc_test::TestLine {
public:
  CountedLine() : TestLine(ZenOperationId(), "counted", nullptr) {}
  ~CountedLine() override { g_deleted.fetch_add(1); }
};

TEST(LineDeferredDelete, UnusedLineGoesAtOnce) {
  g_deleted = 0;
  ZenProcLine::DeleteOrDefer(new CountedLine);
  EXPECT_EQ(g_deleted.load(), 1);
  ZenProcLine::DeleteOrDefer(nullptr);
}

TEST(LineDeferredDelete, LineInUseGoesWithItsLastRelease) {
  g_deleted = 0;
  auto *line = new CountedLine;
  line->AddUse();
  line->AddUse();
  ZenProcLine::DeleteOrDefer(line);
  EXPECT_EQ(g_deleted.load(), 0);
  EXPECT_TRUE(line->IsDeletePending());
  line->ReleaseUse();
  EXPECT_EQ(g_deleted.load(), 0);
  line->ReleaseUse();
  EXPECT_EQ(g_deleted.load(), 1);
}

TEST(LineDeferredDelete, ReleaseWithoutPendingDeleteKeepsTheLine) {
  g_deleted = 0;
  CountedLine line;
  line.AddUse();
  line.ReleaseUse();
  EXPECT_EQ(g_deleted.load(), 0);
  EXPECT_EQ(line.GetUseCount(), 0);
}

TEST(LineDeferredDelete, RacingReleaseAndDeleteDeleteExactlyOnce) {
  const int rounds = 2000;
  g_deleted = 0;
  for (int i = 0; i < rounds; ++i) {
    auto *line = new CountedLine;
    line->AddUse();
    std::atomic<bool> go{false};
    std::thread executor([&] {
      while (!go.load()) {
      }
      line->ReleaseUse();
    });
    std::thread editor([&] {
      while (!go.load()) {
      }
      ZenProcLine::DeleteOrDefer(line);
    });
    go = true;
    executor.join();
    editor.join();
  }
  EXPECT_EQ(g_deleted.load(), rounds);
}

} // namespace
