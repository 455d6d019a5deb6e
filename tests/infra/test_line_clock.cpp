//===- test_line_clock.cpp - The clock of line timing ---------------------===//

#include "infra/ZbLineClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Line and operator times are differences of readings: they must never run
// backwards and must measure what the steady clock measures.
TEST(LineClock, MeasuresIntervalsAsTheSteadyClockDoes) {
  double previous = ZbLineClock::Now();
  for (int i = 0; i < 100000; ++i) {
    double now = ZbLineClock::Now();
    ASSERT_GE(now, previous);
    previous = now;
  }
  for (int sleepMs : {5, 30}) {
    double lineStart = ZbLineClock::Now(), steadyStart = SteadySeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    double line = ZbLineClock::Now() - lineStart;
    double steady = SteadySeconds() - steadyStart;
    EXPECT_GE(line, sleepMs * 1e-3 * 0.98);
    EXPECT_NEAR(line, steady, steady * 0.02 + 1e-4) << "counter: " << ZbLineClock::UsesCounter();
  }
}

// Readings on another thread continue the same scale.
TEST(LineClock, ThreadsShareOneScale) {
  double before = ZbLineClock::Now();
  double elsewhere = 0;
  std::thread([&] { elsewhere = ZbLineClock::Now(); }).join();
  double after = ZbLineClock::Now();
  EXPECT_LE(before, elsewhere);
  EXPECT_LE(elsewhere, after);
}

} // namespace
