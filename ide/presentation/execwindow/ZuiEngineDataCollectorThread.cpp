#include "execwindow/ZuiEngineDataCollectorThread.h"

#include "execwindow/ZuiEngineProxy.h"

ZuiEngineDataCollectorThread::ZuiEngineDataCollectorThread(ZuiEngineProxy *proxy) : proxy(proxy) {}

ZuiEngineDataCollectorThread::~ZuiEngineDataCollectorThread() {
  running.store(false);
  while (isRunning())
    QThread::msleep(10);
}

void ZuiEngineDataCollectorThread::run() {
  while (running.load()) {
    try {
      proxy->CollectEngineData();
    } catch (...) {
      // A snapshot that fails keeps the published one; try again at once.
      continue;
    }
    // Sleep in short slices so that closing the window does not wait long.
    for (int slept = 0; slept < PeriodMs && running.load(); slept += 10)
      QThread::msleep(10);
  }
}
