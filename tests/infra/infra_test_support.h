// Helpers shared by the concurrency tests of this folder.
#ifndef ZEPH_TESTS_INFRA_SUPPORT_H
#define ZEPH_TESTS_INFRA_SUPPORT_H

#include "utilities/events/ZenEventConsumer.h"
#include "utilities/events/ZenEventStreamControl.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zeph_test {

/// Polls `done` until it holds or `seconds` have passed.
inline bool WaitUntil(const std::function<bool()> &done, double seconds = 5.0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Makes ZpThreadCreate fail while alive (see thread_create_fault.cpp).
class ThreadCreateFailure {
public:
  ThreadCreateFailure();
  ~ThreadCreateFailure();
};

/// Keeps every batch it receives; asks for more only when told to.
class CollectingConsumer : public ZenEventConsumer {
public:
  void HandleEvents(ZenEventLogEntryList &entries,
                    std::weak_ptr<ZenEventStreamControl> control) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_batches.emplace_back(entries.begin(), entries.end());
    m_control = control;
    if (m_autoRequest)
      if (auto strong = control.lock())
        strong->RequestMore(m_self);
  }

  void SetSelf(std::weak_ptr<ZenEventConsumer> self, bool autoRequest) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_self = std::move(self);
    m_autoRequest = autoRequest;
  }

  void RequestMore() {
    std::shared_ptr<ZenEventStreamControl> control;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      control = m_control.lock();
    }
    if (control)
      control->RequestMore(m_self);
  }

  std::vector<std::vector<ZenEventLogEntry>> Batches() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batches;
  }

  std::vector<ZenEventLogEntry> AllEntries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ZenEventLogEntry> all;
    for (const auto &batch : m_batches)
      all.insert(all.end(), batch.begin(), batch.end());
    return all;
  }

  std::size_t CountBatches() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batches.size();
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::vector<ZenEventLogEntry>> m_batches;
  std::weak_ptr<ZenEventStreamControl> m_control;
  std::weak_ptr<ZenEventConsumer> m_self;
  bool m_autoRequest = false;
};

/// A consumer registered with the event logger for the length of a scope.
std::shared_ptr<CollectingConsumer> MakeConsumer(bool autoRequest);

} // namespace zeph_test

#endif
