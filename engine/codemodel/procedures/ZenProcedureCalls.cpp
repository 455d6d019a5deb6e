//===- ZenProcedureCalls.cpp - The call frames of a procedure ------------===//
//
// Frames come from the procedure's pool (execution/ZenProcCallPool); this
// file keeps the procedure's side of it: variables hold one instance per
// frame, a freed frame leaves no values or loop states behind, running
// calls can be aborted, and parameter values go to one call's instances.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/values/ZenValueContainer.h"

#include <algorithm>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

ZenExecInstEditMutex::LockGuard LockEdits() {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  return mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
}

} // namespace

void ZenProcedure::CallPoolDeleter::operator()(ZenProcCallPool *pool) const {
  delete pool;
}

ZenProcCallPool &ZenProcedure::GetCallPool() {
  Guard lock(m_lock);
  if (!m_callPool)
    m_callPool.reset(new ZenProcCallPool(this, m_lock));
  return *m_callPool;
}

ZenProcCall *ZenProcedure::AcquireCall(ZenExecInst *inst) {
  // Frame 0 exists from the procedure's creation, so variables made later
  // for a line's use (which get no instance then) may lack the instance of
  // the frame this call takes.
  if (m_variablesLackInstances.exchange(false)) {
    Guard lock(m_lock);
    for (const auto &variable : m_variables)
      EnsureVariableInstances(variable.get());
  }
  return GetCallPool().AcquireCall(inst);
}

void ZenProcedure::ReleaseCall(ZenProcCall *call) {
  ZenProcCallPool *pool;
  {
    Guard lock(m_lock);
    pool = m_callPool.get();
  }
  if (pool)
    pool->ReleaseCall(call);
}

bool ZenProcedure::IsCallActive() {
  Guard lock(m_lock);
  bool active = false;
  if (m_callPool)
    m_callPool->ForEachCall([&active](ZenProcCall *call) {
      active = active || call->IsExecInstActive();
    });
  return active;
}

void ZenProcedure::OnCallFrameCountChanged(uint64_t count) {
  Guard lock(m_lock);
  m_callFrameCount = count;
  for (const auto &variable : m_variables) {
    EnsureVariableInstances(variable.get());
    // Frames dropped from the pool take their instances with them, so a
    // later call of that id does not see stale values.
    if (!variable->IsReference())
      while (variable->GetInstCount() > count)
        variable->RemoveLastInst();
  }
}

void ZenProcedure::OnCallFrameFreed(ZenProcCall *call) {
  if (!call)
    return;
  Guard lock(m_lock);
  uint64_t index = call->GetCallIndex();
  // Globals are shared by every call; only the call's own values go.
  for (const auto &variable : m_variables)
    if (!variable->IsReference())
      if (ZenVariableInst *inst = variable->GetInst(index))
        inst->Clear(false);
  for (ZenProcLine *line : m_forLines)
    line->EndLoopState(call);
}

void ZenProcedure::OnLastCallRemoved(uint64_t callId) {
  Guard lock(m_lock);
  if (!m_body)
    return;
  for (ZenProcLine *line = m_body->GetFirstLine(); line; line = line->GetNext())
    if (line->GetLoopStateCount() >= 0 &&
        static_cast<uint64_t>(line->GetLoopStateCount()) == callId + 1)
      line->PopLoopState();
}

void ZenProcedure::NotifyLineChanged(ZenProcLine *line, bool direct) {
  Guard lock(m_lock);
  if (m_callPool)
    m_callPool->NotifyLineChanged(line, direct);
}

void ZenProcedure::NotifyLineRemoved(ZenProcLine *line, bool direct) {
  Guard lock(m_lock);
  if (m_callPool)
    m_callPool->NotifyLineRemoved(line, direct);
}

void ZenProcedure::AbortProcCalls(ZenProgram *program) {
  if (IsOutsideEngineThread())
    WarnCallOutsideGuiThread("ZenProcedure::AbortProcCalls");
  {
    Guard lock(m_lock);
    if (!m_callPool || m_callPool->GetSize() == 0)
      return;
  }
  // The edit mutex always before the call lock.
  ZenExecInstEditMutex::LockGuard edit = LockEdits();
  Guard lock(m_lock);
  ZenProcCallPool &pool = *m_callPool;
  // From the top down: an abort pops frames and may trim the pool.
  for (int64_t index = static_cast<int64_t>(pool.GetSize()) - 1; index >= 0;) {
    ZenProcCall *call = pool.GetCall(static_cast<uint64_t>(index));
    std::shared_ptr<ZenExecInst> inst = call ? call->GetExecInst() : nullptr;
    if (inst && (!program || inst->GetProgram() == program))
      inst->AbortProcCall(call, false);
    index = std::min(index - 1, static_cast<int64_t>(pool.GetSize()) - 1);
  }
}

void ZenProcedure::SetParameterValues(const std::vector<ZenValueContainer> &values,
                                      uint64_t callIndex) {
  SetParameterValuesTyped(values, std::vector<int32_t>(), callIndex);
}

void ZenProcedure::SetParameterValuesTyped(
    const std::vector<ZenValueContainer> &values,
    const std::vector<int32_t> &semTypeIds, uint64_t callIndex) {
  std::vector<ZenParamDescr *> params;
  CollectParamDescrs(params);
  size_t count = std::min(params.size(), values.size());
  for (size_t i = 0; i < count; ++i) {
    ZenVariable *variable = params[i] ? params[i]->GetParamVariable() : nullptr;
    ZenVariableInst *inst = variable ? variable->GetInst(callIndex) : nullptr;
    if (!inst)
      continue;
    int32_t semType = i < semTypeIds.size() ? semTypeIds[i] : -1;
    inst->SetValue(values[i], semType, true);
  }
}
