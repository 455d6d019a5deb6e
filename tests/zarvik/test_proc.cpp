#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

TEST(ZarvikProc, EachThreadHasItsOwnLastingContext) {
  Zproc_handle mine = ZTSProcHandle();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(ZTSProcHandle(), mine);
  Zproc_handle other = nullptr;
  std::thread([&] { other = ZTSProcHandle(); }).join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, mine);
}

TEST(ZarvikProc, PeakAllocationBeforeAnyCall) {
  int64_t fresh = 0;
  std::thread([&] { fresh = ZPHGet_PreviousMaxAlloc(ZTSProcHandle()); }).join();
  EXPECT_EQ(fresh, -1);
  EXPECT_EQ(ZPHGet_PreviousMaxAlloc(nullptr), 0);
}

TEST(ZarvikSysInfo, PushAndPopOnAForeignThread) {
  Zsysinfo_handle info = nullptr;
  ASSERT_EQ(ZCreateTSPSysInfoHandle(&info), Z_MSG_TRUE);
  ASSERT_NE(info, nullptr);
  std::thread([info] {
    EXPECT_EQ(ZPopTSPSysInfoHandle(), Z_ERR_SYSINFO);  // nothing pushed
    EXPECT_EQ(ZPushTSPSysInfoHandle(info), Z_MSG_TRUE);
    EXPECT_EQ(ZPushTSPSysInfoHandle(info), Z_MSG_TRUE);  // nesting
    EXPECT_EQ(ZPopTSPSysInfoHandle(), Z_MSG_TRUE);
    EXPECT_EQ(ZPopTSPSysInfoHandle(), Z_MSG_TRUE);
    EXPECT_EQ(ZPopTSPSysInfoHandle(), Z_ERR_SYSINFO);
  }).join();
  EXPECT_EQ(ZClearTSPSysInfoHandle(info), Z_MSG_TRUE);
  EXPECT_EQ(ZClearTSPSysInfoHandle(info), Z_ERR_SYSINFO);
  EXPECT_EQ(ZPushTSPSysInfoHandle(info), Z_ERR_SYSINFO);
  EXPECT_EQ(ZCreateTSPSysInfoHandle(nullptr), Z_ERR_SYSINFO);
}

// The execution thread ends (and clears its handle) while another thread
// still runs a line with it pushed: the handle stays usable until popped.
TEST(ZarvikSysInfo, ClearWhilePushedElsewhereWaitsForThePop) {
  Zsysinfo_handle info = nullptr;
  std::thread([&] { ZCreateTSPSysInfoHandle(&info); }).join();
  ASSERT_EQ(ZPushTSPSysInfoHandle(info), Z_MSG_TRUE);
  std::thread([info] { EXPECT_EQ(ZClearTSPSysInfoHandle(info), Z_MSG_TRUE); }).join();
  EXPECT_EQ(ZPushTSPSysInfoHandle(info), Z_ERR_SYSINFO);  // cleared: no new pushes
  EXPECT_EQ(ZPopTSPSysInfoHandle(), Z_MSG_TRUE);
}

TEST(ZarvikClock, ElapsedSecondsIsMonotonicAndInSeconds) {
  double start = ZElapsedSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  double end = ZElapsedSeconds();
  EXPECT_GE(end - start, 0.019);
  EXPECT_LT(end - start, 5.0);
}

TEST(ZarvikMath, Atan2TakesQuadrants) {
  struct Case {
    double a, b, expected;
  } cases[] = {{1, 1, M_PI / 4}, {1, -1, 3 * M_PI / 4}, {-1, -1, -3 * M_PI / 4}, {0, -1, M_PI}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Zatan2(c.a, c.b), c.expected, 1e-12) << c.a << "," << c.b;
}
