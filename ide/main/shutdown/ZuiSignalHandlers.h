//===- ZuiSignalHandlers.h - Fatal signals and termination requests -*- C++ -*-===//
//
// A crash signal only writes a short message with write(2) and is raised
// again: nothing that allocates or locks runs in its handler. Termination
// requests (SIGTERM, SIGHUP, SIGINT) are handed to the event loop through a
// pipe; there the execution threads are stopped, the emergency save runs
// and the process ends with -1. A second signal during that ends it at once.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUISIGNALHANDLERS_H
#define ZUI_MAIN_ZUISIGNALHANDLERS_H

/// Needs the application object (the pipe is watched by its event loop).
void InstallSignalHandlers();

#endif
