//===- ZenForLoopStateList.h - Loop states of one for-loop line -*- C++ -*-===//
//
// The states a for-loop line keeps, one slot per procedure-call id; a slot
// may be empty. A lock guards changes of the list, lookups take none; the
// fields of a state belong to the call that runs the loop. A copied line starts with no
// states of its own.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENFORLOOPSTATELIST_H
#define ZENGINE_CODEMODEL_ZENFORLOOPSTATELIST_H

#include "codemodel/lines/control/ZenForLoopState.h"
#include "infra/ZbPtrList.h"
#include "infra/ZbSlotTable.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class ZenForLoopStateList {
public:
  ZenForLoopStateList() = default;
  ZenForLoopStateList(const ZenForLoopStateList &) : ZenForLoopStateList() {}
  ZenForLoopStateList &operator=(const ZenForLoopStateList &) = delete;

  /// The state of call `callId`, created on first use; never null.
  ZenForLoopState *GetLoopState(uint64_t callId);
  /// Number of slots, empty ones included.
  uint64_t GetLoopStateCount() const { return m_count.load(); }
  /// Ends the loop of that call from outside; the state stays.
  void EndLoop(uint64_t callId);
  /// Drops the last slot and its state, if any.
  void PopLoopState();

private:
  // Declared first so that it goes last: the lock is gone before the
  // states are deleted, first slot first.
  ZbPtrList<ZenForLoopState> m_states{true};
  ZbSlotTable<ZenForLoopState> m_slots; // the same states, read without the lock
  std::atomic<uint64_t> m_count{0};
  std::recursive_mutex m_lock;
};

#endif
