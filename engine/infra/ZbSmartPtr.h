//===- ZbSmartPtr.h - Strong references to ZbShared objects -----*- C++ -*-===//
//
// IZbSmartPtr lets code hold and assign smart pointers without knowing the
// pointee type; ZbSmartPtr<T> is the typed holder. Every dereference checks
// for emptiness and raises 20019 instead of touching a null pointer.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSMARTPTR_H
#define ZENGINE_INFRA_ZBSMARTPTR_H

#include "infra/ZbShared.h"

class IZbSmartPtr {
public:
  virtual ~IZbSmartPtr() = default;
  virtual ZbShared *Get() const = 0;

protected:
  IZbSmartPtr() = default;
  IZbSmartPtr(const IZbSmartPtr &) = default;
  IZbSmartPtr &operator=(const IZbSmartPtr &) = default;
};

/// Raises ZbException 20019 "empty smart pointer". Out of line so that this
/// header does not need the exception header (which needs this one).
[[noreturn]] void ZbThrowEmptySmartPtr();

template <class T> class ZbSmartPtr : public IZbSmartPtr {
public:
  ZbSmartPtr() = default;
  ZbSmartPtr(T *pointee) : m_pointee(pointee) {
    if (m_pointee)
      m_pointee->AddRef();
  }
  ZbSmartPtr(const ZbSmartPtr &other) : IZbSmartPtr(), m_pointee(other.m_pointee) {
    if (m_pointee)
      m_pointee->AddRef();
  }
  ~ZbSmartPtr() override { Reset(); }

  ZbShared *Get() const override { return m_pointee; }

  virtual ZbSmartPtr &operator=(T *pointee) {
    Assign(pointee);
    return *this;
  }
  virtual ZbSmartPtr &operator=(const ZbSmartPtr &other) {
    Assign(other.m_pointee);
    return *this;
  }
  /// A pointee that is not a T (or none) leaves this pointer empty.
  virtual ZbSmartPtr &operator=(const IZbSmartPtr &other) {
    Assign(dynamic_cast<T *>(other.Get()));
    return *this;
  }

  /// Exchanges the pointees without touching their counts.
  void Swap(ZbSmartPtr &other) noexcept {
    T *mine = m_pointee;
    m_pointee = other.m_pointee;
    other.m_pointee = mine;
  }

  T *operator->() const {
    if (!m_pointee)
      ZbThrowEmptySmartPtr();
    return m_pointee;
  }
  T &operator*() const { return *operator->(); }

private:
  void Reset() {
    if (T *old = m_pointee) {
      m_pointee = nullptr;
      if (old->Release())
        delete old;
    }
  }

  void Assign(T *pointee) {
    if (pointee == m_pointee)
      return;
    // Take the new reference first: releasing the old pointee may otherwise
    // delete the last owner of the new one.
    if (pointee)
      pointee->AddRef();
    Reset();
    m_pointee = pointee;
  }

  T *m_pointee = nullptr;
};

#endif
