// Two threads subscribing, unsubscribing from both sides and notifying on
// shared publishers and subscribers. Run under ThreadSanitizer this proves
// the removal paths take their locks in one order.
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Counter : ZbSubscriber {
  void Handle(ZbChangeContext *context) {
    ++calls;
    if (context->GetType() == ZbChangeContext::PublisherDies)
      ++deaths;
    // Now and then a handler drops itself while being delivered to.
    else if (context->GetType() == 3)
      UnsubscribeFrom(context->GetSender());
  }
  std::atomic<long> calls{0};
  std::atomic<long> deaths{0};
};

using Subscription = ZbSubscriptionOC<Counter, ZbChangeContext>;

TEST(ZbPublisherStress, ConcurrentSubscribeUnsubscribeNotify) {
  ZbPublisher shared1, shared2;
  std::array<Counter, 4> counters;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
  std::atomic<long> rounds{0};

  // Each side removes the same publisher/subscriber pairs as the other,
  // one from the subscriber's side, one from the publisher's.
  auto work = [&](int side) {
    for (int i = 0; i < 200000 && std::chrono::steady_clock::now() < deadline; ++i) {
      Counter &counter = counters[(i + side) % counters.size()];
      new Subscription(&shared1, &counter, &Counter::Handle);
      new Subscription(&shared2, &counter, &Counter::Handle);
      shared1.Notify(i % 4);
      shared2.Notify(new ZbChangeContext(1));
      switch ((i + side) % 4) {
      case 0:
        counter.UnsubscribeFrom(&shared1);
        shared2.Unsubscribe(&counter);
        break;
      case 1:
        shared1.UnsubscribeOwner(&counter);
        counter.UnsubscribeAll();
        break;
      case 2: {
        // A publisher dying while the other side removes subscriptions.
        ZbPublisher local;
        new Subscription(&local, &counter, &Counter::Handle);
        local.Notify(2);
      } break;
      default:
        shared2.Unsubscribe(counter);
        counter.UnsubscribeAll();
      }
      ++rounds;
    }
  };
  std::thread other(work, 1);
  work(0);
  other.join();

  for (Counter &counter : counters)
    counter.UnsubscribeAll();
  EXPECT_TRUE(shared1.HasNoSubscribers());
  EXPECT_TRUE(shared2.HasNoSubscribers());
  EXPECT_EQ(shared1.GetDeliveryCount(), 0);
  long calls = 0, deaths = 0;
  for (Counter &counter : counters) {
    calls += counter.calls;
    deaths += counter.deaths;
    EXPECT_EQ(counter.CountSubscriptions(), 0u);
  }
  EXPECT_GT(rounds.load(), 100);
  EXPECT_GT(calls, rounds.load());
  EXPECT_GT(deaths, 0);
}

} // namespace
