// A subscriber dying on one thread while a publisher delivers to it on
// another: the subscriber's end waits for the handler, so that the handler
// never runs on a dead object. Under ThreadSanitizer or AddressSanitizer a
// missing wait also shows as a race or a use after free.
#include "infra_test_support.h"

#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using zeph_test::WaitUntil;

// Handlers of any Probe running right now, on any thread.
std::atomic<int> g_running{0};

/// Counts its handler calls in a member, and checks on its way out that no
/// handler of its own still runs.
struct Probe : ZbSubscriber {
  explicit Probe(ZbPublisher &publisher) {
    new ZbSubscriptionOC<Probe, ZbChangeContext>(&publisher, this, &Probe::Handle);
  }
  ~Probe() override {
    UnsubscribeAll();
    EXPECT_EQ(g_running.load(), 0) << "a handler still runs on a dying subscriber";
  }
  void Handle(ZbChangeContext *context) {
    ++g_running;
    if (during)
      during(context);
    ++calls;
    --g_running;
  }
  std::function<void(ZbChangeContext *)> during;
  std::atomic<int> calls{0};
};

TEST(ZbPublisherThreads, SubscriberEndWaitsForItsHandlerOnAnotherThread) {
  ZbPublisher publisher, other;
  ZbSubscriber bystander;
  auto probe = std::make_unique<Probe>(publisher);
  std::atomic<bool> entered{false}, dying{false};
  // The handler, held up until the subscriber has begun to die, then
  // subscribes elsewhere: the dying side must wait without holding the
  // locks that subscribing takes.
  probe->during = [&](ZbChangeContext *) {
    entered = true;
    EXPECT_TRUE(WaitUntil([&] { return dying.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    new ZbSubscriptionOC<ZbSubscriber, ZbChangeContext>(&other, &bystander, nullptr);
  };
  std::thread publishing([&] { publisher.Notify(1); });
  ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
  dying = true;
  probe.reset();
  publishing.join();
  EXPECT_EQ(g_running.load(), 0);
  EXPECT_TRUE(publisher.HasNoSubscribers());
  EXPECT_EQ(other.CountSubscriptions(&bystander), 1u);
}

/// Ends itself from inside its handler.
struct SelfEnding : ZbSubscriber {
  explicit SelfEnding(ZbPublisher &publisher) {
    new ZbSubscriptionOC<SelfEnding, ZbChangeContext>(&publisher, this, &SelfEnding::Handle);
    new ZbSubscriptionOC<SelfEnding, ZbChangeContext>(&publisher, this, &SelfEnding::Handle);
  }
  void Handle(ZbChangeContext *) { delete this; }
};

TEST(ZbPublisherThreads, HandlerMayEndItsOwnSubscriber) {
  ZbPublisher publisher;
  new SelfEnding(publisher);
  // Neither the handler running nor the sibling subscription waiting in
  // the same delivery holds the end up.
  std::thread publishing([&] { publisher.Notify(1); });
  publishing.join();
  EXPECT_TRUE(publisher.HasNoSubscribers());
}

TEST(ZbPublisherThreads, SubscribersComeAndGoWhilePublishing) {
  ZbPublisher publisher;
  std::atomic<bool> stop{false};
  std::atomic<long> published{0};
  std::thread publishing([&] {
    while (!stop.load()) {
      publisher.Notify(1);
      ++published;
    }
  });
  long delivered = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  for (int i = 0; i < 20000 && std::chrono::steady_clock::now() < deadline; ++i) {
    auto probe = std::make_unique<Probe>(publisher);
    // Stay long enough, now and then, for a delivery to be under way.
    if (i % 4 == 0)
      WaitUntil([&] { return probe->calls > 0 || g_running.load() > 0; }, 0.01);
    delivered += probe->calls > 0;
  }
  stop = true;
  publishing.join();
  EXPECT_GT(published.load(), 0);
  EXPECT_GT(delivered, 0);
  EXPECT_TRUE(publisher.HasNoSubscribers());
}

} // namespace
