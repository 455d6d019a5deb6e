//===- ZbReadWriteMutex.h - Many readers or one writer ----------*- C++ -*-===//
//
// A thin object over the vision library's read-write mutex; its policy
// between waiting readers and writers, and re-entry, are the library's.
// Each operation returns the library's result (2 = success).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBREADWRITEMUTEX_H
#define ZENGINE_INFRA_ZBREADWRITEMUTEX_H

#include <zarvik/zthread.h>

class ZbReadWriteMutex {
public:
  ZbReadWriteMutex() { ZpThreadRWMutexInit(&m_mutex); }
  ZbReadWriteMutex(const ZbReadWriteMutex &) = delete;
  ZbReadWriteMutex &operator=(const ZbReadWriteMutex &) = delete;
  virtual ~ZbReadWriteMutex() { ZpThreadRWMutexDestroy(&m_mutex); }

  Zerror ReadLock() { return ZpThreadRWMutexReadLock(&m_mutex); }
  Zerror ReadUnlock() { return ZpThreadRWMutexReadUnlock(&m_mutex); }
  Zerror WriteLock() { return ZpThreadRWMutexWriteLock(&m_mutex); }
  Zerror WriteUnlock() { return ZpThreadRWMutexWriteUnlock(&m_mutex); }

private:
  ZpRWMutex m_mutex;
};

#endif
