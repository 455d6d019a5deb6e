//===- ZbSubscription.h - Link between a publisher and a subscriber -*- C++ -*-===//
//
// A subscription sits in the lists of its publisher and of its subscriber,
// which own it from then on; it deletes itself once detached and no
// delivery holds it any more.
//
// Lock order, the same on every path: the process-wide link lock, then a
// subscriber's lock, then a publisher's lock. Every change of the lists
// happens under the link lock, so removal from the publisher's side and
// from the subscriber's side never wait for each other in opposite orders.
// Deliveries take only a publisher's lock, and none while a handler runs;
// they hold subscriptions through an atomic count.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSUBSCRIPTION_H
#define ZENGINE_INFRA_ZBSUBSCRIPTION_H

#include "infra/ZbChangeContextSP.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>

class ZbPublisher;
class ZbSubscriber;

class ZbSubscription {
public:
  /// Tag for subclasses that link themselves once fully constructed, so that
  /// no other thread can call into a half-built subscription.
  struct DeferLink {};

  /// Links into the subscriber's list, then the publisher's; a null side is
  /// skipped.
  ZbSubscription(ZbPublisher *publisher, ZbSubscriber *subscriber);
  ZbSubscription(const ZbSubscription &) = delete;
  ZbSubscription &operator=(const ZbSubscription &) = delete;
  virtual ~ZbSubscription();

  /// The object whose handler this subscription calls.
  virtual const void *GetOwner() const = 0;
  virtual void OnChange(ZbChangeContext *context) = 0;
  /// Tells the handler that the publisher dies, then detaches.
  virtual void PublisherDies();
  /// A new context of the class the handler expects; the base builds a plain
  /// one with value 0.
  virtual ZbChangeContextSP CreateContext(int type);
  /// Leaves both lists; deletes the subscription unless a delivery still
  /// holds it, in which case the last such delivery deletes it.
  virtual void Detach();

  ZbSubscriber *GetSubscriber() const { return m_subscriber.load(); }
  ZbPublisher *GetPublisher() const { return m_publisher.load(); }
  bool IsDetached() const { return m_detached.load(); }

  /// The lock that every change of the subscription lists takes first.
  static std::recursive_mutex &LinkLock();

protected:
  ZbSubscription(ZbPublisher *publisher, ZbSubscriber *subscriber, DeferLink);
  /// Appends to the lists of the sides given at construction.
  void Link();

private:
  friend class ZbPublisher;
  friend class ZbSubscriber;

  /// Called with the link lock held.
  void Unlink();
  /// A delivery takes hold of the subscription.
  void BeginDelivery();
  /// A delivery lets go; deletes the subscription when it was the last
  /// holder of a detached one.
  void EndDelivery();

  std::atomic<ZbSubscriber *> m_subscriber;
  std::atomic<ZbPublisher *> m_publisher;
  // Deliveries holding the subscription, and kDetachedBit once detached:
  // one word, so that exactly one side sees the last hold of a detached
  // subscription go and deletes it, without a lock on every delivery.
  static constexpr uint32_t kDetachedBit = 0x80000000u;
  std::atomic<uint32_t> m_hold{0};
  std::atomic<bool> m_detached{false};

  // Positions in the two lists, valid while the side is set.
  std::list<ZbSubscription *>::iterator m_subscriberPos;
  std::list<ZbSubscription *>::iterator m_publisherPos;
};

#endif
