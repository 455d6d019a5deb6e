//===- ZenProcedureRunStats.cpp - Run-time statistics of a procedure ------===//
//
// The profiler's figures of a whole procedure: the execution instance
// begins a measurement when a run of the procedure starts and ends it when
// the run stops; a run that only pauses keeps measuring, so the next end
// adds the time since the last one.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"

#include <zarvik/zproc.h>

#include <algorithm>
#include <limits>

void ZenProcedure::BeginRunTimeMeasurement() {
  std::lock_guard<std::mutex> lock(m_runStatsLock);
  if (m_runStats.measuring)
    return;
  m_runStats.measuring = true;
  ++m_runStats.runCount;
  m_runStats.startTime = m_runStats.lastMark = ZElapsedSeconds();
}

double ZenProcedure::EndRunTimeMeasurement() {
  double now = ZElapsedSeconds();
  std::lock_guard<std::mutex> lock(m_runStatsLock);
  RunTimeStatistics &stats = m_runStats;
  stats.totalTime += now - stats.lastMark;
  stats.lastMark = now;
  stats.lastDuration = now - stats.startTime;
  stats.minDuration = std::min(stats.minDuration, stats.lastDuration);
  stats.maxDuration = std::max(stats.maxDuration, stats.lastDuration);
  return stats.totalTime;
}

void ZenProcedure::MarkRunTimeMeasurementStopped() {
  std::lock_guard<std::mutex> lock(m_runStatsLock);
  m_runStats.measuring = false;
}

void ZenProcedure::ResetRunTimeStatistics() {
  {
    std::lock_guard<std::mutex> lock(m_runStatsLock);
    RunTimeStatistics &stats = m_runStats;
    // Only the main procedure's measurement spans a whole program run.
    if (m_kind == KindMain)
      stats.measuring = false;
    stats.runCount = 0;
    stats.minDuration = std::numeric_limits<double>::max();
    stats.maxDuration = stats.lastDuration = stats.totalTime = 0.0;
  }
  if (!m_body)
    return;
  for (ZenProcLine *line = m_body->GetFirstLine(); line; line = line->GetNext())
    line->ResetProfile();
}

ZenProcedure::RunTimeStatistics ZenProcedure::GetRunTimeStatistics() const {
  std::lock_guard<std::mutex> lock(m_runStatsLock);
  return m_runStats;
}
