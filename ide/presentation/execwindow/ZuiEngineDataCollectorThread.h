//===- ZuiEngineDataCollectorThread.h - Periodic engine snapshots -*- C++ -*-===//
//
// Copies the engine's instances and the active call stack every 250 ms
// through its proxy. It joins by polling its flag, so a collection in
// progress always finishes before the proxy frees its lists.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUIENGINEDATACOLLECTORTHREAD_H
#define ZEPH_IDE_EXECWINDOW_ZUIENGINEDATACOLLECTORTHREAD_H

#include <QThread>

#include <atomic>
#include <functional>

class ZuiEngineProxy;

class ZuiEngineDataCollectorThread : public QThread {
public:
  static constexpr int PeriodMs = 250;

  explicit ZuiEngineDataCollectorThread(ZuiEngineProxy *proxy);
  /// Runs `collect` in the proxy's place (tests of the loop).
  explicit ZuiEngineDataCollectorThread(std::function<void()> collect);
  ~ZuiEngineDataCollectorThread() override;

protected:
  void run() override;

private:
  std::function<void()> collect;
  std::atomic<bool> running{true};
};

#endif
