//===- ZenJitTuplePool.cpp - Spare one-value tuples of a call -------------===//

#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/ztuple.h>

#include <mutex>

namespace {

struct FreePools {
  std::mutex lock;
  std::vector<ZenJitTuplePool *> pools;
  ~FreePools() {
    for (ZenJitTuplePool *pool : pools) {
      pool->DestroyAll();
      delete pool;
    }
  }
};

FreePools &Pools() {
  static FreePools pools;
  return pools;
}

} // namespace

Zctuple *ZenJitTuplePool::Pop() {
  if (m_count == 0)
    return nullptr;
  Zctuple *record = m_records[static_cast<size_t>(--m_count)];
  m_records.pop_back();
  return record;
}

bool ZenJitTuplePool::Push(Zctuple *record) {
  if (!record || record->capacity >= 2 || record->length >= 2 ||
      (record->type != Z_TYPE_INT && record->type != Z_TYPE_REAL) ||
      m_count >= m_capacity)
    return false;
  m_records.push_back(record);
  ++m_count;
  return true;
}

void ZenJitTuplePool::DestroyAll() {
  while (Zctuple *record = Pop())
    ZLIDestroyTuple(record);
}

ZenJitTuplePool *ZenJitTuplePool::Acquire() {
  FreePools &free = Pools();
  {
    std::lock_guard<std::mutex> guard(free.lock);
    if (!free.pools.empty()) {
      ZenJitTuplePool *pool = free.pools.back();
      free.pools.pop_back();
      return pool;
    }
  }
  return new ZenJitTuplePool;
}

void ZenJitTuplePool::Release(ZenJitTuplePool *pool) {
  if (!pool)
    return;
  FreePools &free = Pools();
  std::lock_guard<std::mutex> guard(free.lock);
  free.pools.push_back(pool);
}
