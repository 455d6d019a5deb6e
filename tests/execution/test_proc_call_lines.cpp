// The line references of a call frame: they clear themselves when their
// line dies, and moving them among a loop's lines costs no subscription.

#include "exec_test_support.h"

#include "execution/ZenProcCallLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using Lines = ZenProcCallLines;

class FrameLines : public ::testing::Test {
protected:
  std::vector<std::unique_ptr<exec_test::Line>> MakeLines(int count) {
    std::vector<std::unique_ptr<exec_test::Line>> made;
    for (int i = 0; i < count; ++i)
      made.push_back(std::make_unique<exec_test::Line>("line" + std::to_string(i)));
    return made;
  }
  void Set(Lines::Which which, ZenProcLine *line) {
    std::lock_guard<std::recursive_mutex> guard(frameLock);
    lines.Set(which, line);
  }

  std::recursive_mutex frameLock;
  Lines lines{frameLock};
};

TEST_F(FrameLines, ReferenceToADyingLineBecomesNullOthersStay) {
  auto made = MakeLines(3);
  Set(Lines::Counter, made[0].get());
  Set(Lines::Executing, made[1].get());
  Set(Lines::Anchor, made[0].get());
  made[0].reset();
  EXPECT_EQ(lines.Get(Lines::Counter), nullptr);
  EXPECT_EQ(lines.Get(Lines::Anchor), nullptr);
  EXPECT_EQ(lines.Get(Lines::Executing), made[1].get());
  made[1].reset();
  EXPECT_EQ(lines.Get(Lines::Executing), nullptr);
}

TEST_F(FrameLines, LoopOverFewLinesSubscribesOncePerLine) {
  auto made = MakeLines(6);
  for (int pass = 0; pass < 200; ++pass)
    for (size_t i = 0; i < made.size(); ++i) {
      Set(Lines::Executing, made[i].get());
      Set(Lines::Counter, made[(i + 1) % made.size()].get());
    }
  for (auto &line : made)
    EXPECT_EQ(line->GetPublisher().CountSubscriptions(&lines), 1u);
  EXPECT_EQ(lines.CountWatched(), 6);
}

TEST_F(FrameLines, LongWalkWatchesABoundedSetThatKeepsTheHeldLines) {
  auto made = MakeLines(3 * Lines::kWatched);
  Set(Lines::Anchor, made[0].get());
  for (size_t i = 1; i + 1 < made.size(); ++i) {
    Set(Lines::Executing, made[i].get());
    Set(Lines::Counter, made[i + 1].get());
  }
  EXPECT_LE(lines.CountWatched(), Lines::kWatched);
  EXPECT_EQ(made[1]->GetPublisher().CountSubscriptions(&lines), 0u);
  // The anchor was set first, yet it is still watched.
  made[0].reset();
  EXPECT_EQ(lines.Get(Lines::Anchor), nullptr);
  made.back().reset();
  EXPECT_EQ(lines.Get(Lines::Counter), nullptr);
  EXPECT_NE(lines.Get(Lines::Executing), nullptr);
}

} // namespace
