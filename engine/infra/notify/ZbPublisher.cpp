#include "infra/notify/ZbPublisher.h"

#include "infra/threads/ZbMutexEnd.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscription.h"

#include <vector>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {
/// Counts a delivery for its length (also when a handler throws).
class DeliveryCount {
public:
  explicit DeliveryCount(ZbAtomicINT4 &count) : m_count(count) { m_count.Increment(); }
  ~DeliveryCount() { m_count.Decrement(); }
  DeliveryCount(const DeliveryCount &) = delete;
  DeliveryCount &operator=(const DeliveryCount &) = delete;

private:
  ZbAtomicINT4 &m_count;
};
} // namespace

std::atomic<bool> ZbPublisher::s_globalEnabled{true};

/// The subscriptions one delivery holds. Entries not yet handled are let go
/// also when a handler throws, so that detached ones are still deleted.
class ZbPublisher::Snapshot {
public:
  Snapshot() = default;
  Snapshot(const Snapshot &) = delete;
  Snapshot &operator=(const Snapshot &) = delete;
  ~Snapshot() {
    while (m_next < m_size)
      At(m_next++)->EndDelivery();
  }

  /// Room for `count` entries: a few fit inline, so that a delivery to a
  /// handful of subscribers allocates nothing.
  void Reserve(std::size_t count) {
    if (count > kInline)
      m_heap.reserve(count);
  }
  void Add(ZbSubscription *subscription) {
    if (m_heap.capacity() == 0 && m_size < kInline)
      m_inline[m_size] = subscription;
    else {
      if (m_heap.empty())
        m_heap.assign(m_inline, m_inline + m_size);
      m_heap.push_back(subscription);
    }
    ++m_size;
  }

  /// The next entry, or null at the end. The caller hands it back through
  /// Finish once its handler has returned.
  ZbSubscription *Current() const { return m_next < m_size ? At(m_next) : nullptr; }
  void Finish() { At(m_next++)->EndDelivery(); }

private:
  static constexpr std::size_t kInline = 8;
  ZbSubscription *At(std::size_t i) const {
    return m_heap.empty() ? m_inline[i] : m_heap[i];
  }
  ZbSubscription *m_inline[kInline] = {};
  std::vector<ZbSubscription *> m_heap;
  std::size_t m_size = 0;
  std::size_t m_next = 0;
};

ZbPublisher::~ZbPublisher() {
  for (;;) {
    ZbSubscription *first;
    {
      Lock link(ZbSubscription::LinkLock());
      Lock lock(m_lock);
      if (m_subscriptions.empty())
        break;
      first = m_subscriptions.front();
      // Held, so that a subscriber dying meanwhile on another thread cannot
      // delete it under the handler call.
      first->BeginDelivery();
    }
    {
      ZbSubscription::Call call(*first);
      first->PublisherDies();
    }
    first->EndDelivery();
  }
  ZbMutexEnd(&m_lock);
}

void ZbPublisher::Notify(int type, ZbSubscriber *target) {
  if (CanNotify())
    DeliverKind(type, target);
}

void ZbPublisher::Notify(ZbChangeContext *context, ZbSubscriber *target) {
  ZbChangeContextSP held(context);
  if (CanNotify())
    Deliver(held, target);
}

bool ZbPublisher::HasNoSubscribers() const { return m_count.load() == 0; }

bool ZbPublisher::HasSubscribers() const { return m_count.load() != 0; }

// Detaching waits for handlers running on other threads, which may take the
// link lock themselves: the subscriptions are gathered and held under the
// locks and detached after letting go of them.

void ZbPublisher::UnsubscribeOwner(const void *owner) {
  std::vector<ZbSubscription *> matching;
  {
    Lock link(ZbSubscription::LinkLock());
    Lock lock(m_lock);
    for (ZbSubscription *subscription : m_subscriptions)
      if (subscription->GetOwner() == owner && subscription->GetSubscriber()) {
        subscription->BeginDelivery();
        matching.push_back(subscription);
      }
  }
  ZbSubscription::DetachHeld(matching);
}

void ZbPublisher::Unsubscribe(ZbSubscriber *subscriber) {
  if (subscriber)
    Unsubscribe(*subscriber);
}

void ZbPublisher::Unsubscribe(ZbSubscriber &subscriber) {
  std::vector<ZbSubscription *> matching;
  {
    Lock link(ZbSubscription::LinkLock());
    Lock lock(m_lock);
    for (ZbSubscription *subscription : m_subscriptions)
      if (subscription->GetSubscriber() == &subscriber) {
        subscription->BeginDelivery();
        matching.push_back(subscription);
      }
  }
  ZbSubscription::DetachHeld(matching);
}

bool ZbPublisher::IsSubscribedOwner(const void *owner) const {
  Lock lock(m_lock);
  for (ZbSubscription *subscription : m_subscriptions)
    if (subscription->GetOwner() == owner)
      return true;
  return false;
}

bool ZbPublisher::FindSubscription(const ZbSubscriber *subscriber) const {
  Lock lock(m_lock);
  for (ZbSubscription *subscription : m_subscriptions)
    if (subscription->GetSubscriber() == subscriber)
      return true;
  return false;
}

std::size_t ZbPublisher::CountSubscriptions(const ZbSubscriber *subscriber) const {
  Lock lock(m_lock);
  if (!subscriber)
    return m_subscriptions.size();
  std::size_t count = 0;
  for (ZbSubscription *subscription : m_subscriptions)
    if (subscription->GetSubscriber() == subscriber)
      ++count;
  return count;
}

void ZbPublisher::TakeSnapshot(ZbSubscriber *target, Snapshot &snapshot) {
  Lock lock(m_lock);
  snapshot.Reserve(m_subscriptions.size());
  for (ZbSubscription *subscription : m_subscriptions) {
    if (target && subscription->GetSubscriber() != target)
      continue;
    subscription->BeginDelivery();
    snapshot.Add(subscription);
  }
}

void ZbPublisher::Deliver(const ZbChangeContextSP &context, ZbSubscriber *target) {
  DeliveryCount counting(m_deliveryCount);
  if (ZbChangeContext *raw = context.GetContext())
    raw->SetSender(this);
  Snapshot snapshot;
  TakeSnapshot(target, snapshot);
  while (ZbSubscription *subscription = snapshot.Current()) {
    {
      ZbSubscription::Call call(*subscription);
      if (call.Allowed())
        subscription->OnChange(context.GetContext());
    }
    snapshot.Finish();
  }
}

void ZbPublisher::DeliverKind(int type, ZbSubscriber *target) {
  DeliveryCount counting(m_deliveryCount);
  Snapshot snapshot;
  TakeSnapshot(target, snapshot);
  while (ZbSubscription *subscription = snapshot.Current()) {
    {
      ZbSubscription::Call call(*subscription);
      if (call.Allowed()) {
        ZbChangeContextSP context = subscription->CreateContext(type);
        if (ZbChangeContext *raw = context.GetContext()) {
          raw->SetSender(this);
          subscription->OnChange(raw);
        }
      }
    }
    snapshot.Finish();
  }
}
