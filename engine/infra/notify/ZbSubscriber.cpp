#include "infra/notify/ZbSubscriber.h"

#include "infra/threads/ZbMutexEnd.h"
#include "infra/notify/ZbSubscription.h"

#include <vector>

using Lock = std::lock_guard<std::recursive_mutex>;

ZbSubscriber::~ZbSubscriber() {
  UnsubscribeAll();
  ZbMutexEnd(&m_lock);
}

// Detaching waits for handlers running on other threads, which may take the
// link lock themselves: the subscriptions are gathered and held under the
// locks and detached after letting go of them.

void ZbSubscriber::UnsubscribeFrom(ZbPublisher *publisher) {
  std::vector<ZbSubscription *> matching;
  {
    Lock link(ZbSubscription::LinkLock());
    Lock lock(m_lock);
    for (ZbSubscription *subscription : m_subscriptions)
      if (subscription->GetPublisher() == publisher) {
        subscription->BeginDelivery();
        matching.push_back(subscription);
      }
  }
  ZbSubscription::DetachHeld(matching);
}

void ZbSubscriber::UnsubscribeAll() {
  // Again until none is left: others may subscribe meanwhile.
  for (;;) {
    std::vector<ZbSubscription *> all;
    {
      Lock link(ZbSubscription::LinkLock());
      Lock lock(m_lock);
      for (ZbSubscription *subscription : m_subscriptions) {
        subscription->BeginDelivery();
        all.push_back(subscription);
      }
    }
    if (all.empty())
      return;
    ZbSubscription::DetachHeld(all);
  }
}

std::size_t ZbSubscriber::CountSubscriptions() const {
  Lock lock(m_lock);
  return m_subscriptions.size();
}
