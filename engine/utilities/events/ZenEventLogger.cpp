#include "utilities/events/ZenEventLogger.h"

#include "infra/notify/ZbBoundMethod.h"
#include "infra/ZbEscapedException.h"

#include <algorithm>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {
std::mutex &SingletonLock() {
  static auto *lock = new std::mutex;
  return *lock;
}
std::atomic<ZenEventLogger *> s_instance{nullptr};
std::shared_ptr<ZenEventLogger> s_owner;
} // namespace

ZenEventLogger::ZenEventLogger() : ZbThread(ZbBindMethod(this, &ZenEventLogger::Run)) {}

ZenEventLogger::~ZenEventLogger() {
  Stop();
  Join();
}

void ZenEventLogger::Stop() {
  m_stop.exchange(true);
  // An empty request wakes a waiting logger thread, so it need not sit out
  // its one-second wait.
  m_queue.Push(Item(ConsumerPtr()));
}

ZenEventLogger *ZenEventLogger::Instance() {
  if (ZenEventLogger *logger = s_instance.load())
    return logger;
  // Threads that report escaped exceptions may get here first.
  std::lock_guard<std::mutex> lock(SingletonLock());
  if (!s_owner) {
    s_owner.reset(new ZenEventLogger);
    s_owner->m_threadStarted.store(s_owner->Start());
    s_instance.store(s_owner.get());
  }
  return s_owner.get();
}

void ZenEventLogger::Shutdown() {
  std::shared_ptr<ZenEventLogger> owner;
  {
    std::lock_guard<std::mutex> lock(SingletonLock());
    owner = std::move(s_owner);
    s_instance.store(nullptr);
  }
  if (!owner)
    return;
  owner->Stop();
  owner->Join();
}

void ZenEventLogger::Post(ZenEventLogEntry entry) {
  if (!m_threadStarted.load())
    return;
  {
    Lock lock(m_lock);
    entry.number = static_cast<int64_t>(m_nextNumber++);
  }
  m_queue.Push(Item(std::move(entry)));
}

void ZenEventLogger::RequestMore(ConsumerPtr consumer) {
  if (m_threadStarted.load())
    m_queue.Push(Item(std::move(consumer)));
}

void ZenEventLogger::AddConsumer(ConsumerPtr consumer) {
  {
    Lock lock(m_lock);
    ConsumerRecord &record = m_consumers[consumer];
    record.waiting = false;
    record.pending = m_history;
  }
  RequestMore(std::move(consumer));
}

void ZenEventLogger::RemoveConsumer(ConsumerPtr consumer) {
  Lock lock(m_lock);
  m_consumers.erase(consumer);
}

ZenEventLogEntryList ZenEventLogger::GetHistory() const {
  Lock lock(m_lock);
  return m_history;
}

unsigned ZenEventLogger::Run() {
  while (!m_stop.load()) {
    std::optional<Item> item = m_queue.TimedPop(1.0);
    if (!item)
      continue;
    try {
      if (auto *entry = std::get_if<ZenEventLogEntry>(&*item))
        ProcessEntry(*entry);
      else
        HandleRequest(std::get<ConsumerPtr>(*item));
    } catch (...) {
      // The journal goes on for everybody else.
      Post(FailureEntry("Event logger failed: ", std::current_exception()));
    }
  }
  return 0;
}

void ZenEventLogger::ProcessEntry(const ZenEventLogEntry &entry) {
  Lock lock(m_lock);
  m_history.push_back(entry);
  if (m_history.size() > HistoryLimit)
    m_history.pop_front();
  for (auto &[weak, record] : m_consumers) {
    std::shared_ptr<ZenEventConsumer> consumer = weak.lock();
    if (!consumer)
      continue;
    if (entry.unique &&
        std::any_of(record.pending.begin(), record.pending.end(),
                    [&](const ZenEventLogEntry &waiting) { return waiting.SameEvent(entry); }))
      continue;
    record.pending.push_back(entry);
    if (record.pending.size() > HistoryLimit)
      record.pending.pop_front();
    if (!record.waiting)
      Deliver(*consumer, record);
  }
}

void ZenEventLogger::HandleRequest(const ConsumerPtr &weak) {
  std::shared_ptr<ZenEventConsumer> consumer = weak.lock();
  if (!consumer)
    return;
  Lock lock(m_lock);
  auto found = m_consumers.find(weak);
  if (found == m_consumers.end())
    return;
  found->second.waiting = false;
  if (!found->second.pending.empty())
    Deliver(*consumer, found->second);
}

void ZenEventLogger::Deliver(ZenEventConsumer &consumer, ConsumerRecord &record) {
  // Waiting and emptied also when the consumer throws, so a failing
  // consumer is not fed the same batch again and again.
  struct Delivered {
    ConsumerRecord &record;
    ~Delivered() {
      record.waiting = true;
      record.pending.clear();
    }
  } delivered{record};
  try {
    consumer.HandleEvents(record.pending, weak_from_this());
  } catch (...) {
    // The other consumers still get their entries.
    Post(FailureEntry("Event consumer failed: ", std::current_exception()));
  }
}

ZenEventLogEntry ZenEventLogger::FailureEntry(const char *what, std::exception_ptr error) {
  return ZenEventLogEntry(ZenEventLogEntry::InternalError, "Internal Error",
                          what + ZbDescribeException(error), true, false);
}
