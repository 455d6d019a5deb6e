//===- ZuiSettle.h - Let the event loop settle before a picture ---*- C++ -*-===//
//
// The photographing tools wait for layouts, deferred deletes and repaints
// to run before they grab a window.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TOOLS_ZUISETTLE_H
#define ZEPH_IDE_TOOLS_ZUISETTLE_H

#include <QApplication>
#include <QElapsedTimer>

/// Runs the event loop for `milliseconds`.
inline void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

#endif
