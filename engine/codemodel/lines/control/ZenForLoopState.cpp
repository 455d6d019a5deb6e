//===- ZenForLoopState.cpp - Running state of a for loop per call --------===//

#include "codemodel/lines/control/ZenForLoopState.h"

#include <cmath>
#include <limits>

namespace {
// Truncates toward zero; values beyond the integer range saturate so that
// the loop test stays meaningful instead of overflowing.
int64_t TruncateEnd(double end) {
  if (std::isnan(end))
    return 0;
  if (end >= 9223372036854775807.0)
    return std::numeric_limits<int64_t>::max();
  if (end <= -9223372036854775808.0)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(end);
}
} // namespace

void ZenForLoopState::StartInteger(int64_t start, int64_t stepValue,
                                   double endValue) {
  integerMode = true;
  ascending = stepValue > 0;
  current.i = start;
  step.i = stepValue;
  end.i = TruncateEnd(endValue);
  running = true;
  advancePending = false;
  stepOverflowed = false;
}

void ZenForLoopState::StartReal(double start, double stepValue,
                                double endValue) {
  integerMode = false;
  ascending = stepValue > 0;
  current.d = start;
  step.d = stepValue;
  end.d = endValue;
  running = true;
  advancePending = false;
  stepOverflowed = false;
}

bool ZenForLoopState::EvaluateCondition() {
  if (stepOverflowed)
    running = false;
  else if (integerMode)
    running = ascending ? current.i <= end.i : current.i >= end.i;
  else
    running = ascending ? current.d <= end.d : current.d >= end.d;
  return running;
}

bool ZenForLoopState::AdvanceIfPending() {
  if (!running || !advancePending)
    return false;
  advancePending = false;
  if (integerMode) {
    int64_t next;
    // An overflowing step ends the loop rather than wrapping around.
    if (__builtin_add_overflow(current.i, step.i, &next)) {
      stepOverflowed = true;
      running = false;
      return true;
    }
    current.i = next;
  } else {
    current.d += step.d;
  }
  return true;
}

void ZenForLoopState::LeaveIntegerMode() {
  if (!integerMode)
    return;
  integerMode = false;
  current.d = static_cast<double>(current.i);
  step.d = static_cast<double>(step.i);
  end.d = static_cast<double>(end.i);
}
