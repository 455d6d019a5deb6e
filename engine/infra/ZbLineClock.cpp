//===- ZbLineClock.cpp - The clock of line timing -------------------------===//

#include "infra/ZbLineClock.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define ZB_LINE_CLOCK_COUNTER 1
#endif

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Scale {
  bool counter = false;
  uint64_t ticks0 = 0;
  double seconds0 = 0;
  double secondsPerTick = 0;
};

#ifdef ZB_LINE_CLOCK_COUNTER
/// Whether the kernel keeps time with the time-stamp counter: it chooses
/// it only when the counter is invariant and synchronised.
bool KernelUsesCounter() {
  std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
  std::string name;
  return source && (source >> name) && name == "tsc";
}

/// Counter ticks against the steady clock over about a millisecond, once.
Scale Measure() {
  Scale scale;
  if (!KernelUsesCounter())
    return scale;
  double start = SteadySeconds();
  uint64_t startTicks = __rdtsc();
  double end = start;
  uint64_t endTicks = startTicks;
  while (end - start < 1e-3) {
    end = SteadySeconds();
    endTicks = __rdtsc();
  }
  if (endTicks <= startTicks)
    return scale;
  scale.counter = true;
  scale.ticks0 = endTicks;
  scale.seconds0 = end;
  scale.secondsPerTick = (end - start) / static_cast<double>(endTicks - startTicks);
  return scale;
}
#else
Scale Measure() { return Scale(); }
#endif

const Scale &TheScale() {
  static const Scale scale = Measure();
  return scale;
}

} // namespace

double ZbLineClock::Now() {
  const Scale &scale = TheScale();
#ifdef ZB_LINE_CLOCK_COUNTER
  if (scale.counter)
    return scale.seconds0 +
           static_cast<double>(static_cast<int64_t>(__rdtsc() - scale.ticks0)) *
               scale.secondsPerTick;
#endif
  (void)scale;
  return SteadySeconds();
}

bool ZbLineClock::UsesCounter() { return TheScale().counter; }
