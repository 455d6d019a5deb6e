//===- ZuiExecInstData.h - Snapshot of one execution instance ---*- C++ -*-===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUIEXECINSTDATA_H
#define ZEPH_IDE_EXECWINDOW_ZUIEXECINSTDATA_H

#include <cstdint>
#include <string>

/// What the threads view shows of one instance, copied by the collector so
/// that painting never reads the engine.
struct ZuiExecInstData {
  bool running = false;
  bool stopRequested = false;
  bool suspended = false;
  bool active = false;
  bool explicitlyActive = false;
  int64_t threadId = -1;
  int execState = 0;
  int runMode = 0;
  int stopMode = 0;
  int handleRefs = -1;
  std::string callerProcName;
  std::string callerOpName;
  int callerLine = -1;

  bool operator==(const ZuiExecInstData &o) const {
    return running == o.running && stopRequested == o.stopRequested && suspended == o.suspended &&
           active == o.active && explicitlyActive == o.explicitlyActive && threadId == o.threadId &&
           execState == o.execState && runMode == o.runMode && stopMode == o.stopMode &&
           handleRefs == o.handleRefs && callerProcName == o.callerProcName &&
           callerOpName == o.callerOpName && callerLine == o.callerLine;
  }
  bool operator!=(const ZuiExecInstData &o) const { return !(*this == o); }
};

#endif
