//===- ZuiExecOverrides.h - -override_stop and -override_wait ---*- C++ -*-===//
//
// The two options change how the running program treats stop() and
// wait_seconds(): they are applied to the execution manager's current
// instance once the main window has made it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_MAIN_ZUIEXECOVERRIDES_H
#define ZEPH_IDE_MAIN_ZUIEXECOVERRIDES_H

struct ZuiArguments;

/// With -override_stop: stop lines do not stop, and wait the given time
/// when it is above 0. Nothing without an execution instance.
void ApplyOverrideStop(const ZuiArguments &arguments);
/// With -override_wait: wait_seconds waits exactly the given time (the
/// time is kept when it is not above 0).
void ApplyOverrideWait(const ZuiArguments &arguments);

#endif
