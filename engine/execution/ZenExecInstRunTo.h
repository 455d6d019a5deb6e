//===- ZenExecInstRunTo.h - The run-to marker of a line ---------*- C++ -*-===//
//
// An instance marks the line a run-to-line request aims at: with one call
// frame, or with any call. The marker stays until the instance clears it.
// A line's enabled breakpoint stops every frame before it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINSTRUNTO_H
#define ZENGINE_EXECUTION_ZENEXECINSTRUNTO_H

class ZenProcCall;
class ZenProcLine;

namespace ZenRunToMarker {
void Set(ZenProcLine *line, ZenProcCall *call);
void SetAnyCall(ZenProcLine *line);
void Clear(ZenProcLine *line);
/// Whether the line's marker names `call` or any call.
bool Names(const ZenProcLine *line, const ZenProcCall *call);
} // namespace ZenRunToMarker

namespace ZenLineStop {
/// The line has a breakpoint and it is enabled.
bool HasActiveBreakpoint(const ZenProcLine *line);
} // namespace ZenLineStop

#endif
