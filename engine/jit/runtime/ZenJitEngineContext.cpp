//===- ZenJitEngineContext.cpp - Context of one compiled call -------------===//

#include "jit/runtime/ZenJitEngineContext.h"

#include "jit/runtime/ZenJitTuplePool.h"
#include "jit/runtime/ZenJitVarMngr.h"

ZenJitEngineContext::ZenJitEngineContext(ZenExecInst *inst)
    : m_inst(inst), m_pool(ZenJitTuplePool::Acquire()) {}

ZenJitEngineContext::~ZenJitEngineContext() {
  // Compiled code pops its managers on every way out; this only matters
  // when a call was abandoned half-way.
  while (!m_varMngrs.empty()) {
    ZenJitVarMngr *mngr = m_varMngrs.back();
    m_varMngrs.pop_back();
    mngr->FreeAll();
    ZenJitVarMngr::Release(mngr);
  }
  ZenJitTuplePool::Release(m_pool);
}
