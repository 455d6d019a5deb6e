//===- ZbMutexEnd.h - End of a mutex for the thread checker -----*- C++ -*-===//
//
// std::recursive_mutex is destroyed without a call into the C library, so a
// thread checker never learns that it died. An object on the stack holding
// one leaves its lock-order history behind, and the next object at the same
// address (another test, another call) inherits it, which shows as a lock
// cycle that never existed. Owners that may live on the stack declare the
// end of their mutex in their destructor.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBMUTEXEND_H
#define ZENGINE_INFRA_ZBMUTEXEND_H

#if defined(__SANITIZE_THREAD__)
#define ZB_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZB_THREAD_CHECKER 1
#endif
#endif

#ifdef ZB_THREAD_CHECKER
extern "C" void __tsan_mutex_destroy(void *addr, unsigned flags);
#endif

/// Declares that the mutex at `mutex` is no longer used. No effect in
/// ordinary builds.
inline void ZbMutexEnd([[maybe_unused]] void *mutex) {
#ifdef ZB_THREAD_CHECKER
  __tsan_mutex_destroy(mutex, 0);
#endif
}

#endif
