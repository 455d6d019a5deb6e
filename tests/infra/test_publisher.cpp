#include "infra/notify/ZbChangeContextString.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct Listener : ZbSubscriber {
  Listener(std::string name, Log *log) : name(std::move(name)), log(log) {}

  void Handle(ZbChangeContext *context) {
    log->push_back(name + ":" + std::to_string(context->GetType()));
    senders.push_back(context->GetSender());
    if (onChange)
      onChange(context);
  }

  std::string name;
  Log *log;
  std::vector<ZbPublisher *> senders;
  std::function<void(ZbChangeContext *)> onChange;
};

// Counts its own deletion, so tests can see when a detached subscription goes.
struct Tracked : ZbSubscriptionOC<Listener, ZbChangeContext> {
  Tracked(ZbPublisher *publisher, Listener *listener, int *deletions)
      : ZbSubscriptionOC(publisher, listener, &Listener::Handle, listener, DeferLink()),
        deletions(deletions) {
    Link();
  }
  ~Tracked() override { ++*deletions; }
  int *deletions;
};

void Subscribe(ZbPublisher &publisher, Listener &listener) {
  new ZbSubscriptionOC<Listener, ZbChangeContext>(&publisher, &listener, &Listener::Handle);
}

TEST(ZbPublisherDelivery, FollowsSubscriptionOrderAndStampsSender) {
  Log log;
  ZbPublisher publisher;
  Listener a("a", &log), b("b", &log), c("c", &log);
  Subscribe(publisher, b);
  Subscribe(publisher, a);
  Subscribe(publisher, c);
  publisher.Notify(new ZbChangeContext(5));
  EXPECT_EQ(log, (Log{"b:5", "a:5", "c:5"}));
  EXPECT_EQ(a.senders, std::vector<ZbPublisher *>{&publisher});
  EXPECT_TRUE(publisher.HasSubscribers());
  EXPECT_FALSE(publisher.HasNoSubscribers());
}

TEST(ZbPublisherDelivery, TargetRestrictsToThatSubscriber) {
  Log log;
  ZbPublisher publisher;
  Listener a("a", &log), b("b", &log), stranger("s", &log);
  Subscribe(publisher, a);
  Subscribe(publisher, b);
  Subscribe(publisher, b);
  publisher.Notify(1, &b);
  publisher.Notify(new ZbChangeContext(2), &stranger);
  EXPECT_EQ(log, (Log{"b:1", "b:1"}));
}

TEST(ZbPublisherDelivery, MutedPublisherDeliversNothingAndDropsContext) {
  struct Probe : ZbChangeContext {
    explicit Probe(int *deleted) : ZbChangeContext(3), deleted(deleted) {}
    ~Probe() override { ++*deleted; }
    int *deleted;
  };
  Log log;
  int deleted = 0;
  ZbPublisher publisher, empty;
  Listener a("a", &log);
  Subscribe(publisher, a);

  empty.Notify(new Probe(&deleted)); // no subscription
  publisher.SetEnabled(false);
  publisher.Notify(new Probe(&deleted));
  publisher.Notify(4);
  publisher.SetEnabled(true);
  ZbPublisher::s_globalEnabled = false;
  publisher.Notify(new Probe(&deleted));
  publisher.NotifyObject(6, &a);
  ZbPublisher::s_globalEnabled = true;
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(deleted, 3);

  publisher.Notify(new Probe(&deleted));
  EXPECT_EQ(log, Log{"a:3"});
  EXPECT_EQ(deleted, 4);
}

TEST(ZbPublisherDelivery, DisabledSubscriberSkippedButCounted) {
  Log log;
  ZbPublisher publisher;
  Listener a("a", &log);
  Subscribe(publisher, a);
  a.SetEnabled(false);
  publisher.Notify(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(publisher.HasSubscribers());
  a.SetEnabled(true);
  publisher.Notify(2);
  EXPECT_EQ(log, Log{"a:2"});
}

struct Doc {};
struct Typed : ZbSubscriber {
  Log log;
  void OnString(ZbChangeContextString *c) { log.push_back("string:" + c->GetText()); }
  void OnDoc(ZbObjChangeContext<Doc> *c) { log.push_back("doc:" + std::to_string(c->GetType())); }
};

TEST(ZbPublisherDelivery, HandlersReceiveOnlyTheirContextClass) {
  ZbPublisher publisher;
  Typed typed;
  new ZbSubscriptionOC<Typed, ZbChangeContextString>(&publisher, &typed, &Typed::OnString);
  new ZbSubscriptionOC<Typed, ZbObjChangeContext<Doc>>(&publisher, &typed, &Typed::OnDoc);
  Doc doc;
  publisher.Notify(new ZbChangeContextString("hello", 1));
  publisher.NotifyObject(2, &doc);
  publisher.Notify(new ZbChangeContext(3));
  // Each builds a context of its own class from the type alone.
  publisher.Notify(4);
  EXPECT_EQ(typed.log, (Log{"string:hello", "doc:2", "string:", "doc:4"}));
}

TEST(ZbPublisherReentrancy, HandlerUnsubscribingItselfIsDeletedWhenDeliveryEnds) {
  Log log;
  int deletions = 0;
  ZbPublisher publisher;
  Listener a("a", &log), b("b", &log);
  new Tracked(&publisher, &a, &deletions);
  Subscribe(publisher, b);
  a.onChange = [&](ZbChangeContext *) {
    a.UnsubscribeFrom(&publisher);
    EXPECT_EQ(deletions, 0) << "still held by the running delivery";
    EXPECT_EQ(a.CountSubscriptions(), 0u);
  };
  publisher.Notify(1);
  EXPECT_EQ(deletions, 1);
  publisher.Notify(2);
  EXPECT_EQ(log, (Log{"a:1", "b:1", "b:2"}));
}

TEST(ZbPublisherReentrancy, LaterEntryDetachedBeforeItsTurnIsSkippedAndDeleted) {
  Log log;
  int deletions = 0;
  ZbPublisher publisher;
  Listener a("a", &log), b("b", &log);
  Subscribe(publisher, a);
  new Tracked(&publisher, &b, &deletions);
  a.onChange = [&](ZbChangeContext *) { publisher.Unsubscribe(&b); };
  publisher.Notify(1);
  EXPECT_EQ(log, Log{"a:1"});
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(publisher.CountSubscriptions(), 1u);
}

TEST(ZbPublisherReentrancy, SubscriptionMadeDuringDeliveryGetsOnlyTheNext) {
  Log log;
  ZbPublisher publisher;
  Listener a("a", &log), late("late", &log);
  Subscribe(publisher, a);
  a.onChange = [&](ZbChangeContext *) {
    Subscribe(publisher, late);
    a.onChange = nullptr;
  };
  publisher.Notify(1);
  publisher.Notify(2);
  EXPECT_EQ(log, (Log{"a:1", "a:2", "late:2"}));
}

TEST(ZbPublisherReentrancy, NestedDeliveryCompletesFirstAndCountsTwice) {
  Log log;
  ZbPublisher publisher;
  Listener a("a", &log), b("b", &log);
  Subscribe(publisher, a);
  Subscribe(publisher, b);
  std::vector<int> counts;
  a.onChange = [&](ZbChangeContext *context) {
    counts.push_back(publisher.GetDeliveryCount());
    if (context->GetType() == 1)
      publisher.Notify(2);
  };
  publisher.Notify(1);
  EXPECT_EQ(log, (Log{"a:1", "a:2", "b:2", "b:1"}));
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(publisher.GetDeliveryCount(), 0);
}

TEST(ZbPublisherReentrancy, ThrowingHandlerLeavesNoSubscriptionHeld) {
  Log log;
  int deletions = 0;
  ZbPublisher publisher;
  Listener a("a", &log), b("b", &log), c("c", &log);
  Subscribe(publisher, a);
  new Tracked(&publisher, &b, &deletions);
  new Tracked(&publisher, &c, &deletions);
  a.onChange = [&](ZbChangeContext *) {
    // b and c are still ahead in this delivery's snapshot.
    publisher.Unsubscribe(&b);
    c.UnsubscribeAll();
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(publisher.Notify(new ZbChangeContext(1)), std::runtime_error);
  EXPECT_THROW(publisher.Notify(9), std::runtime_error);
  EXPECT_EQ(deletions, 2) << "detached subscriptions freed on the way out";
  EXPECT_EQ(publisher.GetDeliveryCount(), 0);
  EXPECT_EQ(log, (Log{"a:1", "a:9"}));
}

TEST(ZbPublisherDeath, EachSubscriberToldOnceWithoutSender) {
  Log log;
  Listener a("a", &log), b("b", &log), c("c", &log);
  ZbPublisher other;
  Subscribe(other, b);
  {
    ZbPublisher publisher;
    Subscribe(publisher, a);
    Subscribe(publisher, b);
    Subscribe(publisher, c);
    // A handler may detach itself (and more) while being told.
    c.onChange = [&](ZbChangeContext *) { c.UnsubscribeAll(); };
  }
  EXPECT_EQ(log, (Log{"a:-100", "b:-100", "c:-100"}));
  for (Listener *l : {&a, &b, &c})
    EXPECT_EQ(l->senders, std::vector<ZbPublisher *>{nullptr});
  EXPECT_EQ(a.CountSubscriptions(), 0u);
  EXPECT_EQ(b.CountSubscriptions(), 1u);
  EXPECT_EQ(c.CountSubscriptions(), 0u);
}

TEST(ZbPublisherDeath, DyingSubscriberLeavesEveryPublisherSilently) {
  Log log;
  ZbPublisher p1, p2;
  {
    Listener a("a", &log);
    Subscribe(p1, a);
    Subscribe(p2, a);
    Subscribe(p2, a);
    EXPECT_EQ(p2.CountSubscriptions(&a), 2u);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(p1.HasNoSubscribers());
  EXPECT_TRUE(p2.HasNoSubscribers());
}

struct Owner {
  Listener listener{"owner", nullptr};
  void Handle(ZbChangeContext *) { ++calls; }
  int calls = 0;
};

TEST(ZbPublisherRemoval, ByOwnerSubscriberAndQueries) {
  Log log;
  ZbPublisher publisher;
  Owner owner;
  Listener a("a", &log);
  new ZbSubscriptionOC<Owner, ZbChangeContext>(&publisher, &owner, &Owner::Handle,
                                               &owner.listener);
  new ZbSubscriptionOC<Owner, ZbChangeContext>(&publisher, &owner, &Owner::Handle,
                                               &owner.listener);
  Subscribe(publisher, a);
  EXPECT_TRUE(publisher.IsSubscribedOwner(&owner));
  EXPECT_TRUE(publisher.FindSubscription(&owner.listener));
  publisher.Notify(1);
  EXPECT_EQ(owner.calls, 2);

  publisher.UnsubscribeOwner(&owner);
  EXPECT_FALSE(publisher.IsSubscribedOwner(&owner));
  EXPECT_EQ(owner.listener.CountSubscriptions(), 0u);
  EXPECT_EQ(publisher.CountSubscriptions(), 1u);

  publisher.Unsubscribe(static_cast<ZbSubscriber *>(nullptr));
  publisher.Unsubscribe(a);
  EXPECT_FALSE(publisher.FindSubscription(&a));
  EXPECT_TRUE(publisher.HasNoSubscribers());
  publisher.Notify(2);
  EXPECT_EQ(owner.calls, 2);
  EXPECT_EQ(log, Log{"a:1"});
}

TEST(ZbPublisherRemoval, NullSideIsLinkedOnTheOtherOnly) {
  Log log;
  ZbPublisher publisher;
  Listener a("a", &log);
  auto *orphan = new ZbSubscriptionOC<Listener, ZbChangeContext>(
      &publisher, &a, &Listener::Handle, nullptr);
  EXPECT_EQ(publisher.CountSubscriptions(), 1u);
  EXPECT_EQ(a.CountSubscriptions(), 0u);
  publisher.Notify(1); // no subscriber: no handler call
  EXPECT_TRUE(log.empty());
  orphan->Detach();
  EXPECT_TRUE(publisher.HasNoSubscribers());
}

} // namespace

// Snapshots of up to eight subscriptions live inside the delivery; more go
// to the heap. Both keep order, skip a subscription detached meanwhile and
// delete it once the delivery lets go.
TEST(ZbPublisherDelivery, AnyNumberOfSubscribersInOrderWithLateDetach) {
  for (int count : {1, 2, 8, 9, 20}) {
    SCOPED_TRACE(count);
    Log log, expected;
    int deletions = 0;
    ZbPublisher publisher;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < count; ++i)
      listeners.push_back(std::make_unique<Listener>(std::to_string(i), &log));
    for (int i = 0; i + 1 < count; ++i)
      Subscribe(publisher, *listeners[i]);
    new Tracked(&publisher, listeners.back().get(), &deletions);
    if (count > 1)
      listeners.front()->onChange = [&](ZbChangeContext *) {
        publisher.Unsubscribe(listeners.back().get());
      };
    publisher.Notify(7);
    for (int i = 0; i < (count > 1 ? count - 1 : 1); ++i)
      expected.push_back(std::to_string(i) + ":7");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(deletions, count > 1 ? 1 : 0);
    EXPECT_EQ(publisher.GetDeliveryCount(), 0);
  }
}
