/* Zarvik vision library: threads and the three lock primitives. Each lock
 * is one machine word, initialised in place by its Init function and
 * destroyed by its Destroy function (which sets the word to null).
 * Misuse that can be seen cheaply gives Z_ERR_MUTEX and changes nothing: a
 * null word (not initialised or destroyed), unlocking a lock the calling
 * thread does not hold, locking a sleep mutex the thread holds already,
 * destroying a lock that is held or waited on. Thread calls report failure
 * with Z_ERR_THREAD. A thread handle is used by one thread at a time. */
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
/* Blocks until the thread has ended; `exit_value` may be null. Joining a
 * thread that was joined already, never started, or is the caller fails. */
ZARVIK_API Zerror ZpThreadJoin(ZpThreadHandle handle, unsigned* exit_value);
/* Makes the handle ready for another ZpThreadCreate. Clear and HandleFree
 * let a thread that was not joined run on by itself. */
ZARVIK_API Zerror ZpThreadClear(ZpThreadHandle handle);
ZARVIK_API Zerror ZpThreadHandleFree(ZpThreadHandle handle);

/* Sleep mutex (not recursive). */
typedef void* ZpMutex;
ZARVIK_API Zerror ZpMutexInit(ZpMutex* mutex);
ZARVIK_API Zerror ZpMutexDestroy(ZpMutex* mutex);
ZARVIK_API Zerror ZpMutexLock(ZpMutex* mutex);
ZARVIK_API Zerror ZpMutexUnlock(ZpMutex* mutex);

/* Condition variable. Waits may wake without a signal; the caller holds the
 * mutex, which is released while it sleeps and held again on return. A timed
 * wait takes seconds and returns Z_TIMEOUT (9400) when the time ran out;
 * zero or negative seconds poll: Z_TIMEOUT at once, without sleeping. */
typedef void* ZpCondition;
ZARVIK_API Zerror ZpConditionInit(ZpCondition* cond);
ZARVIK_API Zerror ZpConditionDestroy(ZpCondition* cond);
ZARVIK_API Zerror ZpConditionWait(ZpCondition* cond, ZpMutex* mutex);
ZARVIK_API Zerror ZpConditionTimedWait(ZpCondition* cond, ZpMutex* mutex, double seconds);
ZARVIK_API Zerror ZpConditionSignal(ZpCondition* cond);
ZARVIK_API Zerror ZpConditionBroadcast(ZpCondition* cond);

/* Read-write mutex: shared readers, one writer. Writers are preferred: once
 * a writer waits, new readers wait behind it, so readers cannot starve it.
 * A thread that holds the read lock may take it again (each lock needs its
 * unlock), even while a writer waits. Taking the write lock while holding
 * the read or write lock of the same mutex, or the read lock while holding
 * its write lock, would wait forever and gives Z_ERR_MUTEX instead. */
typedef void* ZpRWMutex;
ZARVIK_API Zerror ZpThreadRWMutexInit(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexDestroy(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexReadLock(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexReadUnlock(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexWriteLock(ZpRWMutex* mutex);
ZARVIK_API Zerror ZpThreadRWMutexWriteUnlock(ZpRWMutex* mutex);

ZARVIK_END_C

#endif
