//===- ZenForLoopStateList.cpp - Loop states of one for-loop line ---------===//

#include "codemodel/lines/control/ZenForLoopStateList.h"

#include "infra/ZbList.h"

#include <iterator>

ZenForLoopState *ZenForLoopStateList::GetLoopState(uint64_t callId) {
  // Every pass of a loop asks: an existing state is found without the lock.
  if (ZenForLoopState *state = m_slots.Get(callId))
    return state;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  while (m_states.size() <= callId) {
    m_states.push_back(nullptr);
    m_slots.Append(nullptr);
  }
  m_count.store(m_states.size());
  ZbListCheckIndex(callId, m_states.size(), "wrong index in ZbList::At()");
  ZenForLoopState *&slot =
      *std::next(m_states.begin(), static_cast<std::ptrdiff_t>(callId));
  if (!slot) {
    slot = new ZenForLoopState();
    m_slots.Set(callId, slot);
  }
  return slot;
}

void ZenForLoopStateList::EndLoop(uint64_t callId) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (callId >= m_states.size())
    return;
  ZenForLoopState *state =
      *std::next(m_states.begin(), static_cast<std::ptrdiff_t>(callId));
  if (state)
    state->running = false;
}

void ZenForLoopStateList::PopLoopState() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (!m_states.empty())
    m_slots.RemoveLast();
  m_states.RemoveLast();
  m_count.store(m_states.size());
}
