/* Zarvik vision library: threads and the three lock primitives. Each lock
 * is one machine word, initialised in place by its Init function and
 * destroyed by its Destroy function. */
#ifndef ZARVIK_ZTHREAD_H
#define ZARVIK_ZTHREAD_H

#include "ztypes.h"

ZARVIK_BEGIN_C

typedef void* ZpThreadHandle;
typedef unsigned (*ZpThreadEntry)(void* start_record);

ZARVIK_API Zerror ZpThreadHandleAlloc(ZpThreadHandle* handle);
/* Starts `entry(start_record)` on a new thread; its result is the thread's
 * exit value. */
ZARVIK_API Zerror ZpThreadCreate(ZpThreadHandle handle, void* start_record, ZpThreadEntry entry);
/* Blocks until the thread has ended; `exit_value` may be null. */
ZARVIK_API Zerror ZpThreadJoin(ZpThreadHandle handle, unsigned* exit_value);
ZARVIK_API Zerror ZpThreadClear(ZpThreadHandle handle);
ZARVIK_API Zerror ZpThreadHandleFree(ZpThreadHandle handle);

/* Sleep mutex (not recursive). */
typedef void* ZpMutex;
ZARVIK_API Zerror ZpMutexInit(ZpMutex* mutex);
ZARVIK_API Zerror ZpMutexDestroy(ZpMutex* mutex);
ZARVIK_API Zerror ZpMutexLock(ZpMutex* mutex);
ZARVIK_API Zerror ZpMutexUnlock(ZpMutex* mutex);

/* Condition variable. Waits may wake without a signal. A timed wait takes
 * seconds and returns Z_TIMEOUT (9400) when the time ran out. */
typedef void* ZpCondition;
ZARVIK_API Zerror ZpConditionInit(ZpCondition* cond);
ZARVIK_API Zerror ZpConditionDestroy(ZpCondition* cond);
ZARVIK_API Zerror ZpConditionWait(ZpCondition* cond, ZpMutex* mutex);
ZARVIK_API Zerror ZpConditionTimedWait(ZpCondition* cond, ZpMutex* mutex, double seconds);
ZARVIK_API Zerror ZpConditionSignal(ZpCondition* cond);
ZARVIK_API Zerror ZpConditionBroadcast(ZpCondition* cond);

/* Read-write mutex: shared readers, one writer. */
typedef void* ZpRWMutex;
ZARVIK_API Zerror ZpThreadRWMutexInit(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexDestroy(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexReadLock(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexReadUnlock(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexWriteLock(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexWriteUnlock(ZpRWMutex* mutex);

ZARVIK_END_C

#endif
