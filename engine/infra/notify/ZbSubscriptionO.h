//===- ZbSubscriptionO.h - Subscription calling into an owner ---*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBSUBSCRIPTIONO_H
#define ZENGINE_INFRA_ZBSUBSCRIPTIONO_H

#include "infra/notify/ZbSubscription.h"

#include <atomic>

template <class T> class ZbSubscriptionO : public ZbSubscription {
public:
  /// For an owner that holds its subscriber as a member or another base.
  ZbSubscriptionO(ZbPublisher *publisher, T *owner, ZbSubscriber *subscriber)
      : ZbSubscription(publisher, subscriber, DeferLink()), m_owner(owner) {
    Link();
  }
  /// For an owner that is itself the subscriber.
  ZbSubscriptionO(ZbPublisher *publisher, T *owner)
      : ZbSubscriptionO(publisher, owner, static_cast<ZbSubscriber *>(owner)) {}

  const void *GetOwner() const override { return m_owner.load(); }
  T *GetOwnerObject() const { return m_owner.load(); }

  void Detach() override {
    m_owner.store(nullptr);
    ZbSubscription::Detach();
  }

protected:
  ZbSubscriptionO(ZbPublisher *publisher, T *owner, ZbSubscriber *subscriber, DeferLink tag)
      : ZbSubscription(publisher, subscriber, tag), m_owner(owner) {}

private:
  std::atomic<T *> m_owner;
};

#endif
