// Time operators.
#include "core/operator_registry.h"

#include <zarvik/zerror.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace zarvik {
namespace {

// Sleeps in short slices so that a stop request ends the wait promptly.
Zerror WaitSeconds(OpCall& call) {
  double seconds = 0;
  Zerror err = call.GetReal(0, &seconds);
  if (err != Z_MSG_TRUE) return err;
  if (std::isnan(seconds)) return OpCall::WrongValue(0);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double limit = std::min(seconds, 1e9);  // keeps the duration representable
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
  const auto slice = std::chrono::milliseconds(10);
  while (true) {
    if ((err = OpCall::CheckStop()) != Z_MSG_TRUE) return err;
    auto now = Clock::now();
    if (seconds <= 0 || now >= end) return Z_MSG_TRUE;
    std::this_thread::sleep_for(std::min<Clock::duration>(slice, end - now));
  }
}

Zerror CountSeconds(OpCall& call) {
  using namespace std::chrono;
  call.SetOutReal(0, duration<double>(steady_clock::now().time_since_epoch()).count());
  return Z_MSG_TRUE;
}

const OperatorRegistrar reg_wait_seconds({
    "wait_seconds", "System", "Time", "Delay the execution of the program.", "foundation",
    {
        {ParamClass::InputControl, "Seconds", "number", "real", "10", "0,0.1,0.5,1,2,5,10,20,60",
         "Number of seconds to wait; zero or less returns at once. A stop request ends the wait.", false, ""},
    },
    &WaitSeconds});

const OperatorRegistrar reg_count_seconds({
    "count_seconds", "System", "Time", "Elapsed processing time since an arbitrary fixed moment.", "foundation",
    {
        {ParamClass::OutputControl, "Seconds", "real", "real", "", "",
         "Seconds of a monotonic clock; only differences of two readings are meaningful.", false, ""},
    },
    &CountSeconds});

}  // namespace
}  // namespace zarvik
