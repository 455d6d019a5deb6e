//===- ZenJitEngineContext.h - Context of one compiled call -----*- C++ -*-===//
//
// Made when the interpreter enters a compiled procedure and passed unchanged
// to the compiled procedures it calls: the execution instance that runs the
// call, the call's tuple pool and the stack of variable managers, one per
// active compiled procedure (the last is the innermost). Compiled code sees
// it as the 64-bit "@ZEPH_CONTEXT". Used by one thread at a time.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITENGINECONTEXT_H
#define ZENGINE_JIT_RUNTIME_ZENJITENGINECONTEXT_H

#include "jit/runtime/ZenJitLineInformation.h"

#include <memory>
#include <vector>

class ZenExecInst;
class ZenJitTuplePool;
class ZenJitVarMngr;

class ZenJitEngineContext {
public:
  /// Takes a tuple pool from the process-wide list.
  explicit ZenJitEngineContext(ZenExecInst *inst);
  /// Frees what managers are still open, then gives the pool back.
  ~ZenJitEngineContext();
  ZenJitEngineContext(const ZenJitEngineContext &) = delete;
  ZenJitEngineContext &operator=(const ZenJitEngineContext &) = delete;

  ZenExecInst *GetExecInst() const { return m_inst; }
  ZenJitTuplePool *GetTuplePool() const { return m_pool; }
  std::vector<ZenJitVarMngr *> &GetVarMngrs() { return m_varMngrs; }
  /// The innermost manager, null when none is open.
  ZenJitVarMngr *GetInnermostVarMngr() const {
    return m_varMngrs.empty() ? nullptr : m_varMngrs.back();
  }

  /// Kept by each throw: a thrown value that leaves the call is reported at
  /// the line that threw it. Null clears the record.
  void SetThrowPlace(const LineInformation *where) {
    m_throwPlace = where ? std::make_unique<LineInformation>(*where) : nullptr;
  }
  /// The line of the last throw, or null.
  const LineInformation *GetThrowPlace() const { return m_throwPlace.get(); }

private:
  ZenExecInst *m_inst;
  ZenJitTuplePool *m_pool;
  std::vector<ZenJitVarMngr *> m_varMngrs;
  std::unique_ptr<LineInformation> m_throwPlace;
};

#endif
