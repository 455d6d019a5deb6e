#include "execwindow/ZuiEngineDataCollectorThread.h"

#include "execwindow/ZuiEngineProxy.h"

ZuiEngineDataCollectorThread::ZuiEngineDataCollectorThread(ZuiEngineProxy *proxy)
    : collect([proxy] { proxy->CollectEngineData(); }) {}

ZuiEngineDataCollectorThread::ZuiEngineDataCollectorThread(std::function<void()> collect)
    : collect(std::move(collect)) {}

ZuiEngineDataCollectorThread::~ZuiEngineDataCollectorThread() {
  running.store(false);
  while (isRunning())
    QThread::msleep(10);
}

void ZuiEngineDataCollectorThread::run() {
  while (running.load()) {
    try {
      collect();
    } catch (...) {
      // A snapshot that fails keeps the published one. The pause follows a
      // failure too, so a lasting fault does not spin the thread.
    }
    // Sleep in short slices so that closing the window does not wait long.
    for (int slept = 0; slept < PeriodMs && running.load(); slept += 10)
      QThread::msleep(10);
  }
}
