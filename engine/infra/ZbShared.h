//===- ZbShared.h - Intrusively reference-counted base ----------*- C++ -*-===//
//
// Objects held by several owners at once keep their reference count inside
// themselves. The count starts at 0: the first ZbSmartPtr brings it to 1.
// Release never deletes; the holder that sees the count drop to 0 does.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSHARED_H
#define ZENGINE_INFRA_ZBSHARED_H

#include <atomic>
#include <cstdint>

class ZbShared {
public:
  ZbShared() = default;
  // A copy is a new object: it has no owners yet.
  ZbShared(const ZbShared &) : m_refCount(0) {}
  ZbShared &operator=(const ZbShared &) { return *this; }
  virtual ~ZbShared() = default;

  virtual void AddRef() { m_refCount.fetch_add(1, std::memory_order_seq_cst); }

  /// Removes one reference; true exactly when the count dropped to 0.
  virtual bool Release() {
    return m_refCount.fetch_sub(1, std::memory_order_seq_cst) == 1;
  }

  int32_t GetRefCount() const { return m_refCount.load(); }

private:
  std::atomic<int32_t> m_refCount{0};
};

#endif
