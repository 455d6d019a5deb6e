//===- ZenProcLineProfile.cpp - Run-time statistics of a line -------------===//
//
// Each execution adds its total and operator time. While a procedure call
// line waits for its callee the figures are provisional: committed sums
// plus the running execution, so a reader sees time that is still growing
// without the committed statistics counting it twice.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/ZenProcLine.h"

#include "execution/ZenProcCall.h"

#include <limits>

namespace {
constexpr double kLargestReal = std::numeric_limits<double>::max();

void ResetStats(ZenProcLine::ProfileStats &stats) {
  stats = {kLargestReal, 0.0, 0.0, 0.0};
}

void Commit(ZenProcLine::ProfileStats &stats, double value) {
  stats.last = value;
  stats.sum += value;
  if (value < stats.min)
    stats.min = value;
  if (value > stats.max)
    stats.max = value;
}

/// Committed figures with the running execution added on top.
void Provisional(ZenProcLine::ProfileStats &out,
                 const ZenProcLine::ProfileStats &committed, double value) {
  out.sum = committed.sum + value;
  out.min = value < committed.min ? value : committed.min;
  out.max = value > committed.max ? value : committed.max;
  out.last = committed.last;
}
} // namespace

void ZenProcLine::ResetProfile() {
  m_executionCount = 0;
  ResetStats(m_totalTime);
  ResetStats(m_operatorTime);
  ResetStats(m_provTotalTime);
  ResetStats(m_provOperatorTime);
  m_profileProvisional = false;
}

void ZenProcLine::CopyProfile(const ZenProcLine &other) {
  m_totalTime = other.m_totalTime;
  m_operatorTime = other.m_operatorTime;
  m_provTotalTime = other.m_provTotalTime;
  m_provOperatorTime = other.m_provOperatorTime;
  m_profileProvisional = other.m_profileProvisional;
  // A copy takes part in the statistics whatever the source's switch.
  m_profilingEnabled = true;
}

ZenProcLine::ProfileTimes ZenProcLine::AccumulateProfile(ZenProcCall *call) {
  ProfileTimes times{-1.0, -1.0};
  if (call->IsTimingOn()) {
    times.total = call->GetTimestamp(3) - call->GetTimestamp(0);
    times.op = call->GetTimestamp(2) - call->GetTimestamp(1);
  }
  if (!call->IsTimingOn()) {
    // Without timing there is nothing to add: only the last values say so.
    m_totalTime.last = times.total;
    m_operatorTime.last = times.op;
    return times;
  }
  if (call->IsInSubCall()) {
    m_profileProvisional = true;
    Provisional(m_provTotalTime, m_totalTime, times.total);
    Provisional(m_provOperatorTime, m_operatorTime, times.op);
    return times;
  }
  Commit(m_totalTime, times.total);
  Commit(m_operatorTime, times.op);
  m_profileProvisional = false;
  return times;
}

void ZenProcLine::SetProfilingEnabled(bool on, bool notify) {
  if (m_profilingEnabled == on)
    return;
  m_profilingEnabled = on;
  if (notify)
    PublishProfilingChanged();
}

void ZenProcLine::PublishProfilingChanged() { PublishChange(ProfilingChanged, 0); }
