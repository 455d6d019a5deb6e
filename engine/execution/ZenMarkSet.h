//===- ZenMarkSet.h - Ordered set of breakpoints or bookmarks ---*- C++ -*-===//
//
// The set behind the breakpoint and bookmark managers. Entries are found by
// identity (a mark whose key changed since its insertion is still found)
// and inserted by key, at most one per key. The keys are not cached, so the
// order is the one the keys had when each entry went in; the binary search
// stays well defined when edits have since moved them.
//
// `T` provides `static bool Less(const T *, const T *)`.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENMARKSET_H
#define ZENGINE_EXECUTION_ZENMARKSET_H

#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"

#include <algorithm>
#include <mutex>
#include <vector>

template <class T> class ZenMarkSet {
public:
  ZenMarkSet(int addedKind, int removedKind, int clearedKind)
      : m_addedKind(addedKind), m_removedKind(removedKind),
        m_clearedKind(clearedKind) {}
  ZenMarkSet(const ZenMarkSet &) = delete;
  ZenMarkSet &operator=(const ZenMarkSet &) = delete;

  bool Contains(const T *mark) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Find(mark) != m_marks.end();
  }

  /// Takes `mark` out when held, then inserts it by key; true when stored.
  bool Add(T *mark) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    Remove(mark);
    size_t low = 0, high = m_marks.size();
    while (low < high) {
      size_t middle = (low + high) / 2;
      if (T::Less(mark, m_marks[middle]))
        high = middle;
      else
        low = middle + 1;
    }
    if (low > 0 && !T::Less(m_marks[low - 1], mark))
      return false;
    m_marks.insert(m_marks.begin() + low, mark);
    Publish(m_addedKind, mark);
    return true;
  }

  /// True when `mark` was held.
  bool Remove(T *mark) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = Find(mark);
    if (it == m_marks.end())
      return false;
    Publish(m_removedKind, mark);
    // The notice's handlers may have changed the set.
    it = Find(mark);
    if (it != m_marks.end())
      m_marks.erase(it);
    return true;
  }

  /// Deletes every mark with one notice of its own and none per mark.
  void ClearAll() {
    Publish(m_clearedKind, nullptr);
    if (GetCount() != 0) {
      m_publisher.SetEnabled(false);
      DeleteEach();
    }
    m_publisher.SetEnabled(true);
  }

  /// Deletes every mark, first to last, each announcing its removal. The
  /// set's lock is not held while a mark dies: its owner may take locks of
  /// its own that are otherwise taken before this one.
  void DeleteEach() {
    for (;;) {
      T *mark;
      {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_marks.empty())
          return;
        mark = m_marks.front();
      }
      // Taken out here, so that a mark whose owner no longer knows it
      // cannot keep the loop going.
      Remove(mark);
      {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_marks.erase(std::remove(m_marks.begin(), m_marks.end(), mark),
                      m_marks.end());
      }
      delete mark;
    }
  }

  std::vector<T *> GetAll() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_marks;
  }
  size_t GetCount() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_marks.size();
  }
  ZbPublisher &GetPublisher() { return m_publisher; }
  std::recursive_mutex &GetLock() const { return m_lock; }

  void Publish(int kind, T *mark) { m_publisher.NotifyObject<T>(kind, mark); }

private:
  typename std::vector<T *>::const_iterator Find(const T *mark) const {
    return std::find(m_marks.begin(), m_marks.end(), mark);
  }
  typename std::vector<T *>::iterator Find(const T *mark) {
    return std::find(m_marks.begin(), m_marks.end(), mark);
  }

  int m_addedKind, m_removedKind, m_clearedKind;
  mutable std::recursive_mutex m_lock;
  std::vector<T *> m_marks;
  ZbPublisher m_publisher;
};

#endif
