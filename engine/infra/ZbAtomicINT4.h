#ifndef ZENGINE_INFRA_ZBATOMICINT4_H
#define ZENGINE_INFRA_ZBATOMICINT4_H

#include <atomic>
#include <cstdint>

/// A 32-bit counter changed by sequentially consistent atomic operations.
/// Waiters read it until it drops to 0 (a publisher's delivery count).
class ZbAtomicINT4 {
public:
  explicit ZbAtomicINT4(int32_t initial = 0) : m_value(initial) {}

  void Increment() { m_value.fetch_add(1); }
  void Decrement() { m_value.fetch_sub(1); }
  int32_t Get() const { return m_value.load(); }
  operator int32_t() const { return Get(); }

private:
  std::atomic<int32_t> m_value;
};

#endif
