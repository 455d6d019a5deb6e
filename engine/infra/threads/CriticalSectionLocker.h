//===- CriticalSectionLocker.h - Scoped hold of one lock --------*- C++ -*-===//
//
// Holds at most one recursive lock and leaves it on destruction. The held
// lock can be released early or exchanged for another, so code that starts
// under one lock can move to a narrower or a wider one.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_CRITICALSECTIONLOCKER_H
#define ZENGINE_INFRA_CRITICALSECTIONLOCKER_H

#include <mutex>

class CriticalSectionLocker {
public:
  CriticalSectionLocker() = default;
  /// Enters `lock` unless it is null.
  explicit CriticalSectionLocker(std::recursive_mutex *lock) { Set(lock); }
  ~CriticalSectionLocker() { Release(); }
  CriticalSectionLocker(const CriticalSectionLocker &) = delete;
  CriticalSectionLocker &operator=(const CriticalSectionLocker &) = delete;

  /// Leaves the held lock, if any, then enters `next` (null: none).
  void Set(std::recursive_mutex *next) {
    Release();
    if (next) {
      next->lock();
      m_lock = next;
    }
  }
  void Release() {
    if (m_lock) {
      m_lock->unlock();
      m_lock = nullptr;
    }
  }
  std::recursive_mutex *Held() const { return m_lock; }

private:
  std::recursive_mutex *m_lock = nullptr;
};

#endif
