//===- ZbPublisher.h - Source side of change notification -------*- C++ -*-===//
//
// Delivery is synchronous on the publishing thread, in subscription order,
// over a snapshot of the subscriptions taken under the publisher's lock; no
// lock is held while a handler runs, so handlers may publish, subscribe,
// unsubscribe or detach themselves.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBPUBLISHER_H
#define ZENGINE_INFRA_ZBPUBLISHER_H

#include "infra/ZbAtomicINT4.h"
#include "infra/notify/ZbChangeContextSP.h"
#include "infra/notify/ZbObjChangeContext.h"

#include <atomic>
#include <cstddef>
#include <list>
#include <mutex>

class ZbSubscriber;
class ZbSubscription;

class ZbPublisher {
public:
  ZbPublisher() = default;
  ZbPublisher(const ZbPublisher &) = delete;
  ZbPublisher &operator=(const ZbPublisher &) = delete;
  /// Sends "publisher dies" to each subscription and detaches it. Does not
  /// wait for deliveries on other threads: owners wait for
  /// GetDeliveryCount() to reach 0 first.
  virtual ~ZbPublisher();

  /// Each subscription builds a context of its own class with this type.
  /// `target`, when set, restricts delivery to that subscriber.
  virtual void Notify(int type, ZbSubscriber *target = nullptr);
  /// Takes a reference to `context`; a context nobody else holds is deleted
  /// when it is not delivered.
  virtual void Notify(ZbChangeContext *context, ZbSubscriber *target = nullptr);
  virtual bool HasNoSubscribers() const;
  virtual bool HasSubscribers() const;
  /// The names the user-interface layer knows these two tests by.
  bool IsEmpty() const { return HasNoSubscribers(); }
  bool IsNotEmpty() const { return HasSubscribers(); }
  /// Detaches every subscription of that owner that still has a subscriber.
  virtual void UnsubscribeOwner(const void *owner);
  virtual void Unsubscribe(ZbSubscriber *subscriber);
  virtual void Unsubscribe(ZbSubscriber &subscriber);
  virtual bool IsSubscribedOwner(const void *owner) const;
  virtual bool FindSubscription(const ZbSubscriber *subscriber) const;
  virtual void DeliverKind(int type, ZbSubscriber *target);
  virtual void Deliver(const ZbChangeContextSP &context, ZbSubscriber *target);

  /// Builds a context naming `object` only when someone would receive it.
  template <class T>
  void NotifyObject(int type, T *object, ZbSubscriber *target = nullptr) {
    if (CanNotify())
      Deliver(ZbChangeContextSP(new ZbObjChangeContext<T>(type, object)), target);
  }

  /// Enabled, publishing allowed process-wide, and subscribed: test this
  /// before allocating a context.
  bool CanNotify() const {
    return m_enabled.load(std::memory_order_relaxed) &&
           s_globalEnabled.load(std::memory_order_relaxed) &&
           m_count.load(std::memory_order_relaxed) != 0;
  }

  bool IsEnabled() const { return m_enabled.load(); }
  void SetEnabled(bool enabled) { m_enabled.store(enabled); }
  /// Deliveries running through this publisher (nested ones add up).
  int32_t GetDeliveryCount() const { return m_deliveryCount.Get(); }
  /// Subscriptions, or only those of `subscriber` when given.
  std::size_t CountSubscriptions(const ZbSubscriber *subscriber = nullptr) const;
  /// Calls `visit` with each subscription, in order, under the lock; the
  /// visitor must neither subscribe nor unsubscribe.
  template <class Visit> void ForEachSubscription(Visit &&visit) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (ZbSubscription *subscription : m_subscriptions)
      visit(subscription);
  }

  /// Cleared for good by the emergency save after an abnormal end.
  static std::atomic<bool> s_globalEnabled;
  /// Whether any publisher may deliver (the switch above).
  static bool NotificationsAllowed() { return s_globalEnabled.load(); }

private:
  friend class ZbSubscription;
  class Snapshot;

  void TakeSnapshot(ZbSubscriber *target, Snapshot &snapshot);

  std::list<ZbSubscription *> m_subscriptions;
  std::atomic<bool> m_enabled{true};
  mutable std::recursive_mutex m_lock;
  ZbAtomicINT4 m_deliveryCount{0};
  // Length of the list, readable without the lock.
  std::atomic<std::size_t> m_count{0};
};

#endif
