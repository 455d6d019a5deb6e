#include "infra/notify/ZbSubscription.h"

#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <chrono>
#include <thread>

using Lock = std::lock_guard<std::recursive_mutex>;

thread_local const ZbSubscription::Call *ZbSubscription::s_innermostCall = nullptr;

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
  const ZbSubscriber *subscriber;
  {
    Lock link(LinkLock());
    if (m_detached.load())
      return;
    subscriber = m_subscriber.load();
    Unlink();
    // Our own hold keeps the subscription while we wait below.
    m_hold.fetch_add(1);
    m_detached.store(true);
    m_hold.fetch_or(kDetachedBit);
  }
  AwaitCallsElsewhere(subscriber);
  // Whoever brings the word to "detached, not held" deletes.
  EndDelivery();
}

void ZbSubscription::DetachHeld(const std::vector<ZbSubscription *> &held) {
  for (ZbSubscription *subscription : held) {
    subscription->Detach();
    subscription->EndDelivery();
  }
}

void ZbSubscription::AwaitCallsElsewhere(const ZbSubscriber *subscriber) const {
  for (const Call *call = s_innermostCall; call; call = call->m_outer)
    if (&call->m_subscription == this || (subscriber && call->m_subscriber == subscriber))
      return;
  for (int spins = 0; m_calls.load() != 0; ++spins) {
    if (spins < 64)
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

ZbSubscription::Call::Call(ZbSubscription &subscription)
    : m_subscription(subscription), m_subscriber(subscription.m_subscriber.load()),
      m_outer(s_innermostCall) {
  m_subscription.m_calls.fetch_add(1);
  s_innermostCall = this;
}

ZbSubscription::Call::~Call() {
  s_innermostCall = m_outer;
  m_subscription.m_calls.fetch_sub(1);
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
