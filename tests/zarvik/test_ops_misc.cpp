// Time operators.
#include "ops_test_support.h"

#include <chrono>
#include <thread>

using namespace zt;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

TEST(TimeOps, WaitSecondsWaitsAndCountSecondsMeasures) {
  Result before = Ok("count_seconds", {}, {});
  auto start = std::chrono::steady_clock::now();
  Tuple wait{0.05};
  Ok("wait_seconds", {}, {&wait});
  EXPECT_GE(Seconds(start), 0.05);
  Result after = Ok("count_seconds", {}, {});
  EXPECT_GE(after.ctrl[0].D() - before.ctrl[0].D(), 0.05);
  Tuple negative{-3.0}, text("long");
  start = std::chrono::steady_clock::now();
  Ok("wait_seconds", {}, {&negative});
  EXPECT_LT(Seconds(start), 0.05);
  EXPECT_EQ(Call("wait_seconds", {}, {&text}).err, 1201);
}

TEST(TimeOps, StopRequestEndsTheWait) {
  ZephReleaseStop();
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ZephStop(Z_STOP_SOFT, 0);
  });
  auto start = std::chrono::steady_clock::now();
  Tuple wait{30.0};
  EXPECT_EQ(Call("wait_seconds", {}, {&wait}).err, Z_ERR_STOPPED);
  EXPECT_LT(Seconds(start), 2.0);
  stopper.join();
  ZephReleaseStop();
}

}  // namespace
