// Threads, sleep mutexes, conditions and read-write mutexes.
//
// Each lock is one machine word that points at its heap object once Init
// ran and is null again after Destroy. Misuse that is cheap to see (a null
// word, unlocking a lock the thread does not hold, locking a sleep mutex the
// thread holds already, destroying a lock in use) is answered with
// Z_ERR_MUTEX instead of undefined behaviour.
#include "error_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// --- Threads ---------------------------------------------------------------

struct ThreadRec {
  static constexpr uint32_t kMagic = 0x5A544852u;  // "ZTHR"
  uint32_t magic = kMagic;
  std::thread thread;
  // Shared with the running thread, so a thread that was let go (Clear or
  // HandleFree before Join) never writes into a freed handle.
  std::shared_ptr<unsigned> exit_value;
};

ThreadRec* AsThread(ZpThreadHandle handle) {
  auto* rec = static_cast<ThreadRec*>(handle);
  return rec && rec->magic == ThreadRec::kMagic ? rec : nullptr;
}

// --- Sleep mutex -------------------------------------------------------------

struct MutexRec {
  static constexpr uint32_t kMagic = 0x5A4D5458u;  // "ZMTX"
  uint32_t magic = kMagic;
  std::mutex mutex;
  std::atomic<std::thread::id> owner{};  // default id: not held
};

MutexRec* AsMutex(ZpMutex* word) {
  if (!word || !*word) return nullptr;
  auto* rec = static_cast<MutexRec*>(*word);
  return rec->magic == MutexRec::kMagic ? rec : nullptr;
}

bool HeldByMe(const MutexRec* rec) { return rec->owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

// --- Condition ---------------------------------------------------------------

struct CondRec {
  static constexpr uint32_t kMagic = 0x5A434E44u;  // "ZCND"
  uint32_t magic = kMagic;
  std::condition_variable cv;
  std::atomic<int> waiters{0};
};

CondRec* AsCond(ZpCondition* word) {
  if (!word || !*word) return nullptr;
  auto* rec = static_cast<CondRec*>(*word);
  return rec->magic == CondRec::kMagic ? rec : nullptr;
}

// Sleeps on `cond`, giving up `mutex` meanwhile; the mutex is held again and
// owned by the caller when this returns. Returns whether the deadline passed.
template <typename Sleep>
bool WaitReleasing(CondRec* cond, MutexRec* mutex, Sleep sleep) {
  cond->waiters.fetch_add(1, std::memory_order_relaxed);
  mutex->owner.store(std::thread::id(), std::memory_order_relaxed);
  std::unique_lock<std::mutex> lock(mutex->mutex, std::adopt_lock);
  bool timed_out = sleep(cond->cv, lock);
  lock.release();
  mutex->owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  cond->waiters.fetch_sub(1, std::memory_order_relaxed);
  return timed_out;
}

// --- Read-write mutex ------------------------------------------------------
//
// Writer-preferring: once a writer waits, new readers wait behind it, so a
// stream of readers cannot starve writers. A thread that already holds the
// read lock may take it again even while a writer waits (otherwise nested
// reads would deadlock against that writer); the per-thread read counts also
// let an unlock by a thread that holds nothing be refused.

struct RWRec {
  static constexpr uint32_t kMagic = 0x5A52574Du;  // "ZRWM"
  uint32_t magic = kMagic;
  std::mutex lock;
  std::condition_variable readers_cv;
  std::condition_variable writers_cv;
  int readers = 0;          // read locks held, over all threads
  int waiting_readers = 0;
  int waiting_writers = 0;
  bool writing = false;
  std::thread::id writer;
};

RWRec* AsRW(ZpRWMutex* word) {
  if (!word || !*word) return nullptr;
  auto* rec = static_cast<RWRec*>(*word);
  return rec->magic == RWRec::kMagic ? rec : nullptr;
}

// Read locks the calling thread holds, per mutex.
thread_local std::vector<std::pair<const RWRec*, int>> t_reads;

int ReadsHeld(const RWRec* rec) {
  for (const auto& entry : t_reads)
    if (entry.first == rec) return entry.second;
  return 0;
}

void AddRead(const RWRec* rec, int delta) {
  auto it = std::find_if(t_reads.begin(), t_reads.end(), [rec](const auto& e) { return e.first == rec; });
  if (it == t_reads.end()) {
    t_reads.emplace_back(rec, delta);
    return;
  }
  it->second += delta;
  if (it->second == 0) t_reads.erase(it);
}

}  // namespace

extern "C" {

Zerror ZpThreadHandleAlloc(ZpThreadHandle* handle) {
  if (!handle) return Z_ERR_THREAD;
  *handle = new ThreadRec();
  return Z_MSG_TRUE;
}

Zerror ZpThreadCreate(ZpThreadHandle handle, void* start_record, ZpThreadEntry entry) {
  ThreadRec* rec = AsThread(handle);
  if (!rec || !entry || rec->thread.joinable()) return Z_ERR_THREAD;
  auto exit_value = std::make_shared<unsigned>(0);
  try {
    rec->thread = std::thread([exit_value, entry, start_record] { *exit_value = entry(start_record); });
  } catch (const std::system_error& e) {
    zarvik::LowError("cannot create thread: %s", e.what());
    return Z_ERR_THREAD;
  }
  rec->exit_value = std::move(exit_value);
  return Z_MSG_TRUE;
}

Zerror ZpThreadJoin(ZpThreadHandle handle, unsigned* exit_value) {
  ThreadRec* rec = AsThread(handle);
  if (!rec || !rec->thread.joinable() || rec->thread.get_id() == std::this_thread::get_id()) return Z_ERR_THREAD;
  rec->thread.join();
  if (exit_value) *exit_value = *rec->exit_value;
  return Z_MSG_TRUE;
}

Zerror ZpThreadClear(ZpThreadHandle handle) {
  ThreadRec* rec = AsThread(handle);
  if (!rec) return Z_ERR_THREAD;
  // A thread that was not joined runs on by itself; its exit value is lost.
  if (rec->thread.joinable()) rec->thread.detach();
  rec->exit_value.reset();
  return Z_MSG_TRUE;
}

Zerror ZpThreadHandleFree(ZpThreadHandle handle) {
  ThreadRec* rec = AsThread(handle);
  if (!rec) return Z_ERR_THREAD;
  if (rec->thread.joinable()) rec->thread.detach();
  rec->magic = 0;
  delete rec;
  return Z_MSG_TRUE;
}

Zerror ZpMutexInit(ZpMutex* mutex) {
  if (!mutex) return Z_ERR_MUTEX;
  *mutex = new MutexRec();
  return Z_MSG_TRUE;
}

Zerror ZpMutexDestroy(ZpMutex* mutex) {
  MutexRec* rec = AsMutex(mutex);
  if (!rec || rec->owner.load(std::memory_order_relaxed) != std::thread::id()) return Z_ERR_MUTEX;
  rec->magic = 0;
  delete rec;
  *mutex = nullptr;
  return Z_MSG_TRUE;
}

Zerror ZpMutexLock(ZpMutex* mutex) {
  MutexRec* rec = AsMutex(mutex);
  if (!rec || HeldByMe(rec)) return Z_ERR_MUTEX;  // not recursive: would deadlock
  rec->mutex.lock();
  rec->owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  return Z_MSG_TRUE;
}

Zerror ZpMutexUnlock(ZpMutex* mutex) {
  MutexRec* rec = AsMutex(mutex);
  if (!rec || !HeldByMe(rec)) return Z_ERR_MUTEX;
  rec->owner.store(std::thread::id(), std::memory_order_relaxed);
  rec->mutex.unlock();
  return Z_MSG_TRUE;
}

Zerror ZpConditionInit(ZpCondition* cond) {
  if (!cond) return Z_ERR_MUTEX;
  *cond = new CondRec();
  return Z_MSG_TRUE;
}

Zerror ZpConditionDestroy(ZpCondition* cond) {
  CondRec* rec = AsCond(cond);
  if (!rec || rec->waiters.load(std::memory_order_relaxed) != 0) return Z_ERR_MUTEX;
  rec->magic = 0;
  delete rec;
  *cond = nullptr;
  return Z_MSG_TRUE;
}

Zerror ZpConditionWait(ZpCondition* cond, ZpMutex* mutex) {
  CondRec* c = AsCond(cond);
  MutexRec* m = AsMutex(mutex);
  if (!c || !m || !HeldByMe(m)) return Z_ERR_MUTEX;
  WaitReleasing(c, m, [](std::condition_variable& cv, std::unique_lock<std::mutex>& lock) {
    cv.wait(lock);
    return false;
  });
  return Z_MSG_TRUE;
}

Zerror ZpConditionTimedWait(ZpCondition* cond, ZpMutex* mutex, double seconds) {
  CondRec* c = AsCond(cond);
  MutexRec* m = AsMutex(mutex);
  if (!c || !m || !HeldByMe(m)) return Z_ERR_MUTEX;
  // Zero, negative or NaN: a poll that does not sleep.
  if (!(seconds > 0)) return Z_TIMEOUT;
  // About 31 years: beyond that the nanosecond count could overflow.
  seconds = std::min(seconds, 1.0e9);
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  bool timed_out = WaitReleasing(c, m, [deadline](std::condition_variable& cv, std::unique_lock<std::mutex>& lock) {
    return cv.wait_until(lock, deadline) == std::cv_status::timeout;
  });
  return timed_out ? Z_TIMEOUT : Z_MSG_TRUE;
}

Zerror ZpConditionSignal(ZpCondition* cond) {
  CondRec* rec = AsCond(cond);
  if (!rec) return Z_ERR_MUTEX;
  rec->cv.notify_one();
  return Z_MSG_TRUE;
}

Zerror ZpConditionBroadcast(ZpCondition* cond) {
  CondRec* rec = AsCond(cond);
  if (!rec) return Z_ERR_MUTEX;
  rec->cv.notify_all();
  return Z_MSG_TRUE;
}

Zerror ZpThreadRWMutexInit(ZpRWMutex* mutex) {
  if (!mutex) return Z_ERR_MUTEX;
  *mutex = new RWRec();
  return Z_MSG_TRUE;
}

Zerror ZpThreadRWMutexDestroy(ZpRWMutex* mutex) {
  RWRec* rec = AsRW(mutex);
  if (!rec) return Z_ERR_MUTEX;
  {
    std::lock_guard<std::mutex> guard(rec->lock);
    if (rec->readers != 0 || rec->writing || rec->waiting_readers != 0 || rec->waiting_writers != 0)
      return Z_ERR_MUTEX;
    rec->magic = 0;
  }
  delete rec;
  *mutex = nullptr;
  return Z_MSG_TRUE;
}

Zerror ZpThreadRWMutexReadLock(ZpRWMutex* mutex) {
  RWRec* rec = AsRW(mutex);
  if (!rec) return Z_ERR_MUTEX;
  std::unique_lock<std::mutex> lock(rec->lock);
  if (rec->writing && rec->writer == std::this_thread::get_id()) return Z_ERR_MUTEX;  // would deadlock
  if (ReadsHeld(rec) == 0) {
    ++rec->waiting_readers;
    rec->readers_cv.wait(lock, [rec] { return !rec->writing && rec->waiting_writers == 0; });
    --rec->waiting_readers;
  }
  ++rec->readers;
  AddRead(rec, 1);
  return Z_MSG_TRUE;
}

Zerror ZpThreadRWMutexReadUnlock(ZpRWMutex* mutex) {
  RWRec* rec = AsRW(mutex);
  if (!rec) return Z_ERR_MUTEX;
  std::lock_guard<std::mutex> guard(rec->lock);
  if (ReadsHeld(rec) == 0) return Z_ERR_MUTEX;
  AddRead(rec, -1);
  if (--rec->readers == 0 && rec->waiting_writers > 0) rec->writers_cv.notify_one();
  return Z_MSG_TRUE;
}

Zerror ZpThreadRWMutexWriteLock(ZpRWMutex* mutex) {
  RWRec* rec = AsRW(mutex);
  if (!rec) return Z_ERR_MUTEX;
  std::unique_lock<std::mutex> lock(rec->lock);
  // Taking the write lock while holding it, or while holding a read lock of
  // the same mutex, would wait for ourselves.
  if ((rec->writing && rec->writer == std::this_thread::get_id()) || ReadsHeld(rec) > 0) return Z_ERR_MUTEX;
  ++rec->waiting_writers;
  rec->writers_cv.wait(lock, [rec] { return !rec->writing && rec->readers == 0; });
  --rec->waiting_writers;
  rec->writing = true;
  rec->writer = std::this_thread::get_id();
  return Z_MSG_TRUE;
}

Zerror ZpThreadRWMutexWriteUnlock(ZpRWMutex* mutex) {
  RWRec* rec = AsRW(mutex);
  if (!rec) return Z_ERR_MUTEX;
  std::lock_guard<std::mutex> guard(rec->lock);
  if (!rec->writing || rec->writer != std::this_thread::get_id()) return Z_ERR_MUTEX;
  rec->writing = false;
  rec->writer = std::thread::id();
  if (rec->waiting_writers > 0)
    rec->writers_cv.notify_one();
  else
    rec->readers_cv.notify_all();
  return Z_MSG_TRUE;
}

}  // extern "C"
