//===- ZbConcurrentQueue.h - FIFO hand-over between threads -----*- C++ -*-===//
//
// Producers append under the lock and open the gate after leaving it;
// consumers close the gate while they hold the lock and find the queue
// empty, so a push between a consumer's leaving the lock and its wait is
// never lost: the wait finds the gate open.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBCONCURRENTQUEUE_H
#define ZENGINE_INFRA_ZBCONCURRENTQUEUE_H

#include "infra/threads/ZbWaitCondition.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

template <class T> class ZbConcurrentQueue {
public:
  ZbConcurrentQueue() = default;
  ZbConcurrentQueue(const ZbConcurrentQueue &) = delete;
  ZbConcurrentQueue &operator=(const ZbConcurrentQueue &) = delete;
  virtual ~ZbConcurrentQueue() = default;

  /// Appends a copy and wakes one consumer.
  void Push(const T &item) {
    {
      std::lock_guard<std::recursive_mutex> lock(m_lock);
      m_items.push_back(item);
    }
    m_notEmpty.Signal();
  }

  /// Waits for an item and takes the oldest.
  T Pop() {
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    while (m_items.empty()) {
      m_notEmpty.SetState(true);
      lock.unlock();
      m_notEmpty.Wait();
      lock.lock();
    }
    return TakeFront();
  }

  /// As Pop, but gives nothing when one timed wait of `seconds` runs out.
  std::optional<T> TimedPop(double seconds) {
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    if (m_items.empty()) {
      m_notEmpty.SetState(true);
      lock.unlock();
      m_notEmpty.TimedWait(seconds);
      lock.lock();
      if (m_items.empty())
        return std::nullopt;
    }
    return TakeFront();
  }

  std::size_t Size() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_items.size();
  }

private:
  T TakeFront() {
    T item = std::move(m_items.front());
    m_items.pop_front();
    return item;
  }

  mutable std::recursive_mutex m_lock;
  ZbWaitCondition m_notEmpty;
  std::deque<T> m_items;
};

#endif
