//===- ZenJitVarMngr.cpp - Values a compiled call must release ------------===//

#include "jit/runtime/ZenJitVarMngr.h"

#include "jit/runtime/ZenJitRuntime.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/zobject.h>

#include <memory>
#include <mutex>

namespace {

struct FreeMngrs {
  std::mutex lock;
  std::vector<ZenJitVarMngr *> mngrs;
  ~FreeMngrs() {
    for (ZenJitVarMngr *mngr : mngrs)
      delete mngr;
  }
};

FreeMngrs &Mngrs() {
  static FreeMngrs mngrs;
  return mngrs;
}

} // namespace

void ZenJitVarMngr::FreeAll() {
  for (Zctuple **slot : m_tupleSlots) {
    if (slot && *slot) {
      ZenJitRtTupFree(m_context, *slot);
      *slot = nullptr;
    }
  }
  for (Zkey *slot : m_iconicSlots) {
    if (slot && *slot) {
      clear_obj(*slot);
      *slot = 0;
    }
  }
  for (int64_t *slot : m_vectorSlots) {
    if (slot && *slot) {
      delete reinterpret_cast<ZenValueContainer *>(*slot);
      *slot = 0;
    }
  }
  m_tupleSlots.clear();
  m_iconicSlots.clear();
  m_vectorSlots.clear();
}

ZenJitVarMngr *ZenJitVarMngr::Acquire(ZenJitEngineContext *context) {
  ZenJitVarMngr *mngr = nullptr;
  {
    FreeMngrs &free = Mngrs();
    std::lock_guard<std::mutex> guard(free.lock);
    if (!free.mngrs.empty()) {
      mngr = free.mngrs.back();
      free.mngrs.pop_back();
    }
  }
  if (!mngr)
    mngr = new ZenJitVarMngr;
  mngr->m_context = context;
  return mngr;
}

void ZenJitVarMngr::Release(ZenJitVarMngr *mngr) {
  if (!mngr)
    return;
  mngr->m_context = nullptr;
  FreeMngrs &free = Mngrs();
  {
    std::lock_guard<std::mutex> guard(free.lock);
    if (free.mngrs.size() < MaxWaiting) {
      free.mngrs.push_back(mngr);
      return;
    }
  }
  delete mngr;
}

size_t ZenJitVarMngr::GetWaitingCount() {
  FreeMngrs &free = Mngrs();
  std::lock_guard<std::mutex> guard(free.lock);
  return free.mngrs.size();
}
