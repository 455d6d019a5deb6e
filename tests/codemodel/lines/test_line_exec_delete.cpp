// Deleting a line that a thread executes waits for the end of its use.

#include "../procedures/proc_test_support.h"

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
  // Two long-lived threads meet once per round on a fresh line: one ends
  // its execution, the other deletes the line.
  const int rounds = 3000;
  g_deleted = 0;
  std::atomic<CountedLine *> current{nullptr};
  std::atomic<int> generation{0};
  std::atomic<int> done{0};
  auto worker = [&](bool executor) {
    for (int round = 1; round <= rounds; ++round) {
      while (generation.load() != round)
        std::this_thread::yield();
      CountedLine *line = current.load();
      if (executor)
        line->ReleaseUse();
      else
        ZenProcLine::DeleteOrDefer(line);
      done.fetch_add(1);
    }
  };
  std::thread executor(worker, true);
  std::thread editor(worker, false);
  for (int round = 1; round <= rounds; ++round) {
    auto *line = new CountedLine;
    line->AddUse();
    current.store(line);
    generation.store(round);
    while (done.load() != round * 2)
      std::this_thread::yield();
  }
  executor.join();
  editor.join();
  EXPECT_EQ(g_deleted.load(), rounds);
}

} // namespace
