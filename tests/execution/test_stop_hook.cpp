// An operator that the library's stop hook cuts short has not failed: the
// program stops before its line without an exception, and the line runs
// again on the next run.

#include "program_text_fixture.h"

#include "execution/ZenProcCall.h"

#include <zarvik/zstop.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using StopHook = exec_test::ProgramTextTest;

TEST_F(StopHook, EndsAWaitingOperatorWithoutAnException) {
  Write({"A := 1", "wait_seconds (60)", "B := 2"});
  Start();
  inst->StartRun(ZenExecInst::RunContinuous, true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Position().second != 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(Position().second, 1);
  // As the user interface stops: the hook first, then the instance.
  const auto stopped = std::chrono::steady_clock::now();
  ZephStop(Z_STOP_SOFT, 0);
  inst->StopAll(ZenExecInst::StopUser);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped, 1));
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(5));
  EXPECT_TRUE(log->exceptions.empty());
  EXPECT_EQ(Position(), std::make_pair(std::string("main"), 1));
}

} // namespace
