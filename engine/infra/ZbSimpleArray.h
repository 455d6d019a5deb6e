//===- ZbSimpleArray.h - Fixed-size array that owns its elements -*- C++ -*-===//
//
// A block of default-constructed elements sized once (or re-created by
// Reset); no block at all for a count of 0.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSIMPLEARRAY_H
#define ZENGINE_INFRA_ZBSIMPLEARRAY_H

#include <cstdint>
#include <memory>

template <class T> class ZbSimpleArray {
public:
  ZbSimpleArray() = default;
  explicit ZbSimpleArray(int64_t count) { Reset(count); }

  /// Discards all elements and creates `count` fresh ones.
  void Reset(int64_t count) {
    m_elements.reset(count > 0 ? new T[count]() : nullptr);
    m_count = count > 0 ? count : 0;
  }
  int64_t Count() const { return m_count; }
  T *Data() { return m_elements.get(); }
  const T *Data() const { return m_elements.get(); }
  T &operator[](int64_t i) { return m_elements[i]; }
  const T &operator[](int64_t i) const { return m_elements[i]; }

private:
  std::unique_ptr<T[]> m_elements;
  int64_t m_count = 0;
};

#endif
