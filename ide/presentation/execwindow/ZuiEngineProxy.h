//===- ZuiEngineProxy.h - Published snapshots of the running program -*- C++ -*-===//
//
// Owns the collector thread and the lists it publishes: the execution
// instances (main first) and the frames of the active instance (outermost
// first). The collector replaces a list only when it differs, between a
// pair of signals that the table models receive queued. The GUI thread takes
// the lock only to copy one record, never together with an engine lock.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUIENGINEPROXY_H
#define ZEPH_IDE_EXECWINDOW_ZUIENGINEPROXY_H

#include "execwindow/ZuiEngineDataCollectorThread.h"
#include "execwindow/ZuiExecInstData.h"
#include "execwindow/ZuiProcCallData.h"

#include <QObject>

#include <mutex>
#include <optional>
#include <vector>

class ZenExecInst;
class ZenExecInstMain;

class ZuiEngineProxy : public QObject {
  Q_OBJECT
public:
  explicit ZuiEngineProxy(ZenExecInstMain *execInst);
  ~ZuiEngineProxy() override;

  ZenExecInstMain *GetExecInst() const { return execInst; }
  int GetExecInstCount();
  int GetCallStackCount();

  /// Copies of one published record; empty for a null proxy or a missing
  /// row. Call rows count from the innermost frame.
  static std::optional<ZuiExecInstData> LockExecInstData(ZuiEngineProxy *proxy, int row);
  static std::optional<ZuiProcCallData> LockProcCallData(ZuiEngineProxy *proxy, int row);

signals:
  void BeginExecInstDataUpdate();
  void ExecInstDataUpdated();
  void BeginCallStackDataUpdate();
  void CallStackDataUpdated();

public slots:
  /// One snapshot, published when it differs; runs on the collector thread.
  void CollectEngineData();

private:
  void CollectSnapshot(std::vector<ZuiExecInstData> &threads, std::vector<ZuiProcCallData> &calls);
  static void CollectCalls(ZenExecInst *inst, std::vector<ZuiProcCallData> &calls);

  ZenExecInstMain *execInst;
  std::vector<ZuiExecInstData> execInstData;
  std::vector<ZuiProcCallData> callStackData;
  std::mutex lock;
  // Last member: destroyed first, so the thread has ended before the lists go.
  ZuiEngineDataCollectorThread collector;
};

#endif
