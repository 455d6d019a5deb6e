//===- ZbReadLockGuard.h - Shared lock for a scope --------------*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBREADLOCKGUARD_H
#define ZENGINE_INFRA_ZBREADLOCKGUARD_H

#include "infra/threads/ZbReadWriteMutex.h"

/// With a null mutex it does nothing.
class ZbReadLockGuard {
public:
  explicit ZbReadLockGuard(ZbReadWriteMutex *mutex) : m_mutex(mutex) {
    if (m_mutex)
      m_mutex->ReadLock();
  }
  ZbReadLockGuard(const ZbReadLockGuard &) = delete;
  ZbReadLockGuard &operator=(const ZbReadLockGuard &) = delete;
  ~ZbReadLockGuard() {
    if (m_mutex)
      m_mutex->ReadUnlock();
  }

private:
  ZbReadWriteMutex *m_mutex;
};

#endif
