//===- ZuiProcessEnd.h - Ending the process from the start-up layer -*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIPROCESSEND_H
#define ZUI_MAIN_ZUIPROCESSEND_H

/// Stops the event logger, flushes the log and the standard streams and
/// ends the process with `code`. Objects on the stack and static objects
/// are not destroyed: the state that led here may be unusable.
[[noreturn]] void EndProcess(int code);

#endif
