//===- ZenJitCompilerContext.h - Whether a procedure runs compiled -*- C++ -*-===//
//
// Published through the main execution instance when the answer to "may
// this procedure run compiled?" changes, so the user learns it once per
// change: compiled, or not with the line, callee or variable breakpoint that
// keeps it interpreted.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENJITCOMPILERCONTEXT_H
#define ZENGINE_CODEMODEL_ZENJITCOMPILERCONTEXT_H

#include "execution/ZenExecInst.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbChangeContext.h"

#include <cstdint>
#include <string>

class ZenJitCompilerContext : public ZbChangeContext {
public:
  enum : int32_t { Kind = 1092 };

  ZenJitCompilerContext(ZenExecInst *mainInst, std::string procedureName, bool compilable,
                        std::string blockingCallee, int64_t line, std::string reason,
                        bool variableBreakpoint)
      : ZbChangeContext(Kind, 0), mainInst(mainInst), procedureName(std::move(procedureName)),
        compilable(compilable), blockingCallee(std::move(blockingCallee)), line(line),
        reason(std::move(reason)), variableBreakpoint(variableBreakpoint) {}

  ZbAutoRefPtr<ZenExecInst> mainInst;
  std::string procedureName;
  bool compilable;
  std::string blockingCallee; ///< empty when no callee blocks
  int64_t line;
  std::string reason;
  bool variableBreakpoint;
};

#endif
