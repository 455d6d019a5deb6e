//===- ZenProcedureCalls.cpp - The call frames of a procedure ------------===//

#include "codemodel/ZenProcedure.h"

#include "codemodel/ZenProcBody.h"
#include "codemodel/ZenProcLine.h"
#include "codemodel/ZenVariable.h"
#include "execution/ZenProcCallPool.h"

void ZenProcedure::CallPoolDeleter::operator()(ZenProcCallPool *pool) const {
  delete pool;
}

ZenProcCallPool &ZenProcedure::GetCallPool() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!m_callPool)
    m_callPool.reset(new ZenProcCallPool(this, m_lock));
  return *m_callPool;
}

ZenProcCall *ZenProcedure::AcquireCall(ZenExecInst *inst) {
  return GetCallPool().AcquireCall(inst);
}

void ZenProcedure::ReleaseCall(ZenProcCall *call) {
  ZenProcCallPool *pool;
  {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    pool = m_callPool.get();
  }
  if (pool)
    pool->ReleaseCall(call);
}

void ZenProcedure::OnCallFrameCountChanged(uint64_t count) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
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

void ZenProcedure::OnLastCallRemoved(uint64_t callId) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!m_body)
    return;
  for (ZenProcLine *line = m_body->GetFirstLine(); line; line = line->GetNext())
    if (line->GetLoopStateCount() >= 0 &&
        static_cast<uint64_t>(line->GetLoopStateCount()) == callId + 1)
      line->PopLoopState();
}

void ZenProcedure::NotifyLineChanged(ZenProcLine *line, bool direct) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (m_callPool)
    m_callPool->NotifyLineChanged(line, direct);
}

void ZenProcedure::NotifyLineRemoved(ZenProcLine *line, bool direct) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (m_callPool)
    m_callPool->NotifyLineRemoved(line, direct);
}
