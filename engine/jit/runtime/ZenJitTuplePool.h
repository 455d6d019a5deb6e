//===- ZenJitTuplePool.h - Spare one-value tuples of a call -----*- C++ -*-===//
//
// Loop counters, conditions and most temporaries of compiled code are one
// integer or real. A compiled call keeps up to 1024 such records for reuse so
// they need not go through the library's allocator each time. Only records
// that own nothing (no string, no handle, no element array) are kept, so
// reuse needs no clean-up. Pools themselves are recycled process-wide.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITTUPLEPOOL_H
#define ZENGINE_JIT_RUNTIME_ZENJITTUPLEPOOL_H

#include <zarvik/ztypes.h>

#include <cstdint>
#include <vector>

class ZenJitTuplePool {
public:
  static constexpr int32_t DefaultCapacity = 1024;

  /// The most recently pushed record, null when empty.
  Zctuple *Pop();
  /// Keeps the record when it owns nothing (capacity and length below 2,
  /// integer or real) and the pool is not full; false: the caller destroys it.
  bool Push(Zctuple *record);

  int32_t GetCount() const { return m_count; }
  int32_t GetCapacity() const { return m_capacity; }

  /// A pool from the process-wide free list, or a new empty one.
  static ZenJitTuplePool *Acquire();
  /// Gives the pool back to the free list (its records stay in it).
  static void Release(ZenJitTuplePool *pool);
  /// Destroys every record (end of the process or a test's clean-up).
  void DestroyAll();

private:
  int32_t m_capacity = DefaultCapacity;
  int32_t m_count = 0;
  std::vector<Zctuple *> m_records;
};

#endif
