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
// Detaching waits, outside every lock, until no other thread runs a handler
// through the subscription, so that its owner may die right after. It does
// not wait when the detaching thread is itself inside a handler of that
// subscription or of another of the same subscriber: that would wait for
// itself, or for a sibling handler that may be detaching this one.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSUBSCRIPTION_H
#define ZENGINE_INFRA_ZBSUBSCRIPTION_H

#include "infra/notify/ZbChangeContextSP.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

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
  /// Leaves both lists, waits for handler calls on other threads (see
  /// above), and deletes the subscription unless a delivery still holds it,
  /// in which case the last such delivery deletes it. Callers must not hold
  /// the link lock, nor a lock that a handler may take.
  virtual void Detach();

  ZbSubscriber *GetSubscriber() const { return m_subscriber.load(); }
  ZbPublisher *GetPublisher() const { return m_publisher.load(); }
  bool IsDetached() const { return m_detached.load(); }

  /// The lock that every change of the subscription lists takes first.
  static std::recursive_mutex &LinkLock();
  /// Detaches subscriptions gathered, each with a hold taken, under the
  /// link lock that the caller has let go since; lets go of the holds.
  static void DetachHeld(const std::vector<ZbSubscription *> &held);

protected:
  ZbSubscription(ZbPublisher *publisher, ZbSubscriber *subscriber, DeferLink);
  /// Appends to the lists of the sides given at construction.
  void Link();

private:
  friend class ZbPublisher;
  friend class ZbSubscriber;
  class Call;

  /// Waits until no handler call through this subscription runs on another
  /// thread, unless this thread is inside one of `subscriber`'s handlers.
  void AwaitCallsElsewhere(const ZbSubscriber *subscriber) const;
  // The innermost handler call of this thread; each call links to the one
  // it runs inside.
  static thread_local const Call *s_innermostCall;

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
  // Handler calls running through this subscription, on any thread.
  std::atomic<uint32_t> m_calls{0};

  // Positions in the two lists, valid while the side is set.
  std::list<ZbSubscription *>::iterator m_subscriberPos;
  std::list<ZbSubscription *>::iterator m_publisherPos;
};

/// One handler call through a subscription, on the stack of the thread that
/// makes it. Counted before the subscription is tested for being detached,
/// so that a detaching thread either sees the call or the call sees the
/// detachment. Allocates nothing.
class ZbSubscription::Call {
public:
  explicit Call(ZbSubscription &subscription);
  ~Call();
  Call(const Call &) = delete;
  Call &operator=(const Call &) = delete;

  /// Whether the handler may be called: the subscription is still attached.
  bool Allowed() const { return !m_subscription.m_detached.load(); }

private:
  friend class ZbSubscription;
  ZbSubscription &m_subscription;
  const ZbSubscriber *m_subscriber;
  const Call *m_outer;
};

#endif
