//===- ZenEventLogger.h - The process-wide event journal --------*- C++ -*-===//
//
// Any thread posts and goes on; one logger thread keeps the newest entries,
// fans them out to the consumers and hands each consumer a batch only after
// it asked for one, so a slow consumer is never flooded.
//
// Locks: the logger's own before its queue's; HandleEvents runs under the
// logger's lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENEVENTLOGGER_H
#define ZENGINE_UTILITIES_ZENEVENTLOGGER_H

#include "infra/threads/ZbConcurrentQueue.h"
#include "infra/threads/ZbThread.h"
#include "utilities/events/ZenEventConsumer.h"
#include "utilities/events/ZenEventLogEntry.h"
#include "utilities/events/ZenEventStreamControl.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

class ZenEventLogger : public ZenEventStreamControl,
                       public std::enable_shared_from_this<ZenEventLogger>,
                       public ZbThread {
public:
  using ConsumerPtr = std::weak_ptr<ZenEventConsumer>;

  ~ZenEventLogger() override;

  /// The singleton, created and started on first use.
  static ZenEventLogger *Instance();
  /// Stops and joins the logger thread and drops the singleton; a later
  /// Instance starts afresh.
  static void Shutdown();

  /// Numbers the entry and queues it.
  void Post(ZenEventLogEntry entry);
  /// Registers (again); the first batch is the history.
  void AddConsumer(ConsumerPtr consumer);
  void RemoveConsumer(ConsumerPtr consumer);
  void RequestMore(ConsumerPtr consumer) override;

  /// A copy of the newest entries, oldest first.
  ZenEventLogEntryList GetHistory() const;

  static constexpr std::size_t HistoryLimit = 1000;

private:
  struct ConsumerRecord {
    bool waiting = false;
    ZenEventLogEntryList pending;
  };
  using Item = std::variant<ZenEventLogEntry, ConsumerPtr>;

  ZenEventLogger();

  unsigned Run();
  void Stop();
  void ProcessEntry(const ZenEventLogEntry &entry);
  void HandleRequest(const ConsumerPtr &consumer);
  void Deliver(ZenEventConsumer &consumer, ConsumerRecord &record);
  static ZenEventLogEntry FailureEntry(const char *what, std::exception_ptr error);

  mutable std::recursive_mutex m_lock;
  std::map<ConsumerPtr, ConsumerRecord, std::owner_less<ConsumerPtr>> m_consumers;
  ZbConcurrentQueue<Item> m_queue;
  std::atomic<bool> m_stop{false};
  // Without a logger thread nothing would ever take posts off the queue.
  std::atomic<bool> m_threadStarted{false};
  // Unsigned: it wraps round instead of overflowing.
  uint32_t m_nextNumber = 0;
  ZenEventLogEntryList m_history;
};

#endif
