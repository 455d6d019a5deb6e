// The instance's wait override of wait_seconds lines.

#include "line_exec_test_support.h"

#include <chrono>

using namespace line_exec_test;

namespace {

TEST(WaitOverride, DurationByMode) {
  const struct {
    int mode;
    double override_;
    double requested;
    double expected;
  } cases[] = {{0, 1, 5, 5}, {1, 1, 5, 1}, {2, 1, 5, 1}, {3, 1, 5, 5},
               {1, 7, 5, 7}, {2, 7, 5, 5}, {3, 7, 5, 7}, {4, 7, 5, 5}};
  for (const auto &c : cases)
    EXPECT_EQ(ZenProcLineZarvikOp::WaitDuration(c.mode, c.override_,
                                                c.requested),
              c.expected)
        << "mode " << c.mode << " override " << c.override_;
}

struct WaitLineTest : LineFrame {};

TEST_F(WaitLineTest, LineWaitsTheOverriddenTime) {
  ZenProcLine *line = AddOp("wait_seconds", {"0.12"});
  Start();
  inst->waitTime = 0.02;
  const struct {
    int mode;
    double expected;
  } cases[] = {{0, 0.12}, {1, 0.02}, {2, 0.02}, {3, 0.12}};
  for (const auto &c : cases) {
    inst->waitMode = c.mode;
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(line), 2);
    double took = std::chrono::duration<double>(
                      std::chrono::steady_clock::now() - begin)
                      .count();
    EXPECT_GE(took, c.expected - 0.005) << "mode " << c.mode;
    if (c.expected < 0.1) { // must not have waited the requested time
      EXPECT_LT(took, 0.1) << "mode " << c.mode;
    }
    EXPECT_EQ(inst->waiting, 0);
  }
  EXPECT_EQ(inst->adjustments, 8); // in and out once per execution
  // The parameter itself is left as written.
  EXPECT_EQ(line->GetParamText(2, 0), "0.12");
}

TEST_F(WaitLineTest, OtherOperatorsDoNotCountAsWaiting) {
  ZenProcLine *line = AddOp("count_seconds", {"S"});
  Start();
  inst->waitMode = 1;
  EXPECT_EQ(Run(line), 2);
  EXPECT_EQ(inst->adjustments, 0);
}

} // namespace
