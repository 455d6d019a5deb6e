#include "infra/ZbSubscriber.h"

#include "infra/ZbMutexEnd.h"
#include "infra/ZbSubscription.h"

#include <vector>

using Lock = std::lock_guard<std::recursive_mutex>;

ZbSubscriber::~ZbSubscriber() {
  UnsubscribeAll();
  ZbMutexEnd(&m_lock);
}

void ZbSubscriber::UnsubscribeFrom(ZbPublisher *publisher) {
  Lock link(ZbSubscription::LinkLock());
  Lock lock(m_lock);
  // Nobody else changes the list while the link lock is held.
  std::vector<ZbSubscription *> matching;
  for (ZbSubscription *subscription : m_subscriptions)
    if (subscription->GetPublisher() == publisher)
      matching.push_back(subscription);
  for (ZbSubscription *subscription : matching)
    subscription->Detach();
}

void ZbSubscriber::UnsubscribeAll() {
  Lock link(ZbSubscription::LinkLock());
  Lock lock(m_lock);
  while (!m_subscriptions.empty())
    m_subscriptions.front()->Detach();
}

std::size_t ZbSubscriber::CountSubscriptions() const {
  Lock lock(m_lock);
  return m_subscriptions.size();
}
