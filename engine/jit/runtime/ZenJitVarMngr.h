//===- ZenJitVarMngr.h - Values a compiled call must release ----*- C++ -*-===//
//
// Remembers the slots of a compiled procedure's variables so that whatever
// they hold when the call ends is released, whichever way it ends. Slots are
// read at release time, so a reassigned slot releases its current value and
// a slot handed on and nulled releases nothing. Managers are recycled
// through a process-wide free list of at most 1000.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITVARMNGR_H
#define ZENGINE_JIT_RUNTIME_ZENJITVARMNGR_H

#include <zarvik/ztypes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class ZenJitEngineContext;

class ZenJitVarMngr {
public:
  static constexpr size_t MaxWaiting = 1000;

  void AddTupleSlot(Zctuple **slot) { m_tupleSlots.push_back(slot); }
  void AddIconicSlot(Zkey *slot) { m_iconicSlots.push_back(slot); }
  void AddVectorSlot(int64_t *slot) { m_vectorSlots.push_back(slot); }

  /// Releases what every registered slot holds, nulls the slots and forgets
  /// them.
  void FreeAll();

  ZenJitEngineContext *GetContext() const { return m_context; }
  size_t GetSlotCount() const {
    return m_tupleSlots.size() + m_iconicSlots.size() + m_vectorSlots.size();
  }

  /// A manager from the free list, or a new one, bound to `context`.
  static ZenJitVarMngr *Acquire(ZenJitEngineContext *context);
  /// Back to the free list while it holds fewer than 1000, else deleted.
  static void Release(ZenJitVarMngr *mngr);
  /// Managers waiting in the free list.
  static size_t GetWaitingCount();

private:
  std::vector<Zctuple **> m_tupleSlots;
  std::vector<Zkey *> m_iconicSlots;
  std::vector<int64_t *> m_vectorSlots;
  ZenJitEngineContext *m_context = nullptr;
};

#endif
