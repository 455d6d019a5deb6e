//===- ZuiLowLevelErrorCallback.h - Library errors no operator returns -*- C++ -*-===//
//
// Every low-level error of the library goes into the event log. When the
// user asked to see them ("ExpUserShowLowError"), a GUI run asks on the GUI
// thread whether the program shall go on, and a console run prints the
// message. The caller waits for the question only while the GUI thread
// starts it within a second; otherwise (and always on the GUI thread
// itself) the question is posted, at most one pending.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUILOWLEVELERRORCALLBACK_H
#define ZEPH_IDE_DEVOPS_ZUILOWLEVELERRORCALLBACK_H

#include <QString>

#include <functional>

/// Registers the callback with the library and stops its own printing.
void InstallLowLevelErrorCallback();
void RemoveLowLevelErrorCallback();
/// The callback the library calls, on any thread.
void LowLevelCallback(const char *message);
/// What a Stop answer does (the execution manager's global stop).
void SetLowLevelErrorStopRequest(std::function<void()> request);
/// The question, replaceable by tests: true means continue.
void SetLowLevelErrorAnswerer(std::function<bool(const QString &message)> answerer);

#endif
