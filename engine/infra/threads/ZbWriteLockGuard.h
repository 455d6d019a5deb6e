//===- ZbWriteLockGuard.h - Exclusive lock for a scope --------------*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBWRITELOCKGUARD_H
#define ZENGINE_INFRA_ZBWRITELOCKGUARD_H

#include "infra/threads/ZbReadWriteMutex.h"

/// With a null mutex it does nothing.
class ZbWriteLockGuard {
public:
  explicit ZbWriteLockGuard(ZbReadWriteMutex *mutex) : m_mutex(mutex) {
    if (m_mutex)
      m_mutex->WriteLock();
  }
  ZbWriteLockGuard(const ZbWriteLockGuard &) = delete;
  ZbWriteLockGuard &operator=(const ZbWriteLockGuard &) = delete;
  ~ZbWriteLockGuard() {
    if (m_mutex)
      m_mutex->WriteUnlock();
  }

private:
  ZbReadWriteMutex *m_mutex;
};

#endif
