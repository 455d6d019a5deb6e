//===- ZenPendingRefresh.cpp - Work put off while procedures run ----------===//

#include "codemodel/procedures/ZenPendingRefresh.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"

#include <atomic>

namespace {

std::atomic<ZenPendingRefreshSet *> g_pendingRefresh{nullptr};

ZenExecInstEditMutex::LockGuard LockEdits() {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  return mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
}

} // namespace

// The set ------------------------------------------------------------------

ZenPendingRefreshSet *ZenPendingRefreshSet::Instance() {
  return g_pendingRefresh.load(std::memory_order_acquire);
}

ZenPendingRefreshSet &ZenPendingRefreshSet::GetOrCreate() {
  static std::once_flag once;
  // Never deleted: frames may still be released while the process ends.
  std::call_once(once, [] {
    g_pendingRefresh.store(new ZenPendingRefreshSet, std::memory_order_release);
  });
  return *Instance();
}

void ZenPendingRefreshSet::Add(ZenProcedure *procedure) {
  if (!procedure)
    return;
  std::lock_guard<std::mutex> lock(m_lock);
  m_procedures.insert(procedure);
}

bool ZenPendingRefreshSet::Contains(const ZenProcedure *procedure) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_procedures.count(const_cast<ZenProcedure *>(procedure)) != 0;
}

void ZenPendingRefreshSet::Remove(const ZenProcedure *procedure) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_procedures.erase(const_cast<ZenProcedure *>(procedure));
}

size_t ZenPendingRefreshSet::GetSize() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_procedures.size();
}

std::set<ZenProcedure *> ZenPendingRefreshSet::TakeAll() {
  std::set<ZenProcedure *> taken;
  std::lock_guard<std::mutex> lock(m_lock);
  taken.swap(m_procedures);
  return taken;
}

void ZenFlushPendingRefresh(ZenPendingRefreshSet *set) {
  if (!set)
    return;
  ZenExecInstEditMutex::LockGuard edit = LockEdits();
  std::set<ZenProcedure *> pending = set->TakeAll();
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (!*it)
      continue;
    try {
      (*it)->ApplyPendingRefresh();
    } catch (...) {
      // The procedures not reached yet keep their turn: dropping them
      // would leave their frames unreleased and removed ones undeleted.
      for (auto rest = std::next(it); rest != pending.end(); ++rest)
        set->Add(*rest);
      throw;
    }
  }
}

// Procedures and frames ----------------------------------------------------

void ZenProcedure::AddToPendingRefresh(ZenProcedure *procedure) {
  if (procedure)
    ZenPendingRefreshSet::GetOrCreate().Add(procedure);
}

bool ZenProcedure::IsPendingRefresh(const ZenProcedure *procedure) {
  ZenPendingRefreshSet *set = ZenPendingRefreshSet::Instance();
  return set && procedure && set->Contains(procedure);
}

void ZenProcedure::ApplyPendingRefresh() {
  if (m_disposed) {
    delete this;
    return;
  }
  {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (ZenProcCallPool *pool = m_callPool.get())
      pool->ForEachCall([pool](ZenProcCall *call) {
        if (!call->IsReleasePending())
          return;
        call->SetReleasePending(false);
        // A frame whose instance still executes elsewhere is marked again.
        pool->ReleaseCall(call);
      });
  }
  UpdateVariableOrder(true);
}

void ZenProcedure::Dispose() {
  ZenExecInstEditMutex::LockGuard edit = LockEdits();
  bool busy = false;
  {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_callPool)
      m_callPool->ForEachCall([&busy](ZenProcCall *call) {
        busy = busy || call->IsExecInstExecuting() || call->IsReleasePending();
      });
    m_disposed = busy;
  }
  if (!busy) {
    delete this;
    return;
  }
  MarkRemoved();
  AddToPendingRefresh(this);
}

void ZenProcCall::MarkRefreshPending() {
  DetachFromExecInst();
  SetReleasePending(true);
  if (ZenProcedure *owner = GetProcedure())
    ZenProcedure::AddToPendingRefresh(owner);
}
