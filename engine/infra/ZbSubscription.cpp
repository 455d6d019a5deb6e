#include "infra/ZbSubscription.h"

#include "infra/ZbPublisher.h"
#include "infra/ZbSubscriber.h"

using Lock = std::lock_guard<std::recursive_mutex>;

std::recursive_mutex &ZbSubscription::LinkLock() {
  // Never destroyed: publishers and subscribers with static lifetime may
  // still unlink during the process's exit.
  static auto *lock = new std::recursive_mutex;
  return *lock;
}

ZbSubscription::ZbSubscription(ZbPublisher *publisher, ZbSubscriber *subscriber, DeferLink)
    : m_subscriber(subscriber), m_publisher(publisher) {}

ZbSubscription::ZbSubscription(ZbPublisher *publisher, ZbSubscriber *subscriber)
    : ZbSubscription(publisher, subscriber, DeferLink()) {
  Link();
}

ZbSubscription::~ZbSubscription() {
  if (m_detached.load())
    return;
  Lock link(LinkLock());
  Unlink();
}

void ZbSubscription::Link() {
  Lock link(LinkLock());
  if (ZbSubscriber *subscriber = m_subscriber.load()) {
    Lock lock(subscriber->m_lock);
    m_subscriberPos = subscriber->m_subscriptions.insert(subscriber->m_subscriptions.end(), this);
  }
  if (ZbPublisher *publisher = m_publisher.load()) {
    Lock lock(publisher->m_lock);
    m_publisherPos = publisher->m_subscriptions.insert(publisher->m_subscriptions.end(), this);
    publisher->m_count.fetch_add(1);
  }
}

void ZbSubscription::Unlink() {
  if (ZbSubscriber *subscriber = m_subscriber.load()) {
    Lock lock(subscriber->m_lock);
    subscriber->m_subscriptions.erase(m_subscriberPos);
    m_subscriber.store(nullptr);
  }
  if (ZbPublisher *publisher = m_publisher.load()) {
    Lock lock(publisher->m_lock);
    publisher->m_subscriptions.erase(m_publisherPos);
    publisher->m_count.fetch_sub(1);
    m_publisher.store(nullptr);
  }
}

void ZbSubscription::Detach() {
  bool destroy;
  {
    Lock link(LinkLock());
    if (m_detached.load())
      return;
    Unlink();
    m_detached.store(true);
    // Whoever brings the word to "detached, not held" deletes.
    destroy = m_hold.fetch_or(kDetachedBit) == 0;
  }
  if (destroy)
    delete this;
}

void ZbSubscription::BeginDelivery() { m_hold.fetch_add(1); }

void ZbSubscription::EndDelivery() {
  if (m_hold.fetch_sub(1) == (kDetachedBit | 1))
    delete this;
}

ZbChangeContextSP ZbSubscription::CreateContext(int type) {
  return ZbChangeContextSP(new ZbChangeContext(type, 0));
}

void ZbSubscription::PublisherDies() {
  ZbChangeContextSP context = CreateContext(ZbChangeContext::PublisherDies);
  if (context.Get() && !IsDetached())
    OnChange(context.GetContext());
  Detach();
}
