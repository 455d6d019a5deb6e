#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A watched object that embeds its publisher, as the engine's models do.
struct Target {
  ZbPublisher &GetPublisher() { return publisher; }
  ZbPublisher publisher;
};

// A watched object that is itself a publisher.
struct PublishingTarget : ZbPublisher {};

TEST(ZbAutoRefPtr, DyingTargetClearsPointer) {
  auto target = std::make_unique<Target>();
  ZbAutoRefPtr<Target> ptr(target.get());
  EXPECT_TRUE(ptr.IsValid());
  EXPECT_EQ(ptr.Get(), target.get());
  EXPECT_EQ(target->publisher.CountSubscriptions(&ptr), 1u);
  target.reset();
  EXPECT_EQ(ptr.Get(), nullptr);
  EXPECT_TRUE(ptr.IsNull());
  EXPECT_EQ(ptr.CountSubscriptions(), 0u);
  try {
    (void)ptr->publisher;
    FAIL() << "dereferenced an empty pointer";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20019);
    EXPECT_EQ(e.GetMessage(), "empty auto ref pointer");
  }
}

TEST(ZbAutoRefPtr, ReassigningSameTargetKeepsOneSubscription) {
  Target target;
  ZbAutoRefPtr<Target> ptr(&target);
  ptr = &target;
  ptr = ptr;
  EXPECT_EQ(target.publisher.CountSubscriptions(&ptr), 1u);
  EXPECT_EQ(target.publisher.CountSubscriptions(), 1u);
}

TEST(ZbAutoRefPtr, CopiesSubscribeOnTheirOwnAndAllClear) {
  auto target = std::make_unique<PublishingTarget>();
  ZbAutoRefPtr<PublishingTarget> first(target.get());
  ZbAutoRefPtr<PublishingTarget> second(first);
  ZbAutoRefPtr<PublishingTarget> third;
  third = second;
  EXPECT_EQ(target->CountSubscriptions(), 3u);
  EXPECT_EQ(target->CountSubscriptions(&second), 1u);
  target.reset();
  EXPECT_TRUE(first.IsNull());
  EXPECT_TRUE(second.IsNull());
  EXPECT_TRUE(third.IsNull());
}

TEST(ZbAutoRefPtr, AssigningNullOrAnotherTargetUnsubscribes) {
  auto old = std::make_unique<Target>();
  Target next;
  ZbAutoRefPtr<Target> ptr(old.get());
  ptr = &next;
  EXPECT_TRUE(old->publisher.HasNoSubscribers());
  EXPECT_EQ(next.publisher.CountSubscriptions(&ptr), 1u);
  old.reset();
  EXPECT_EQ(ptr.Get(), &next);
  ptr = nullptr;
  EXPECT_TRUE(next.publisher.HasNoSubscribers());
  EXPECT_TRUE(ptr.IsNull());
}

TEST(ZbAutoRefPtr, PointerDyingFirstLeavesNothingBehind) {
  Target target;
  {
    ZbAutoRefPtr<Target> ptr(&target);
    ZbAutoRefPtr<Target> copy(ptr);
  }
  EXPECT_TRUE(target.publisher.HasNoSubscribers());
}

TEST(ZbAutoRefPtr, OtherChangesLeaveItSet) {
  Target target;
  ZbAutoRefPtr<Target> ptr(&target);
  for (int type : {-1, -97, -99, 0, 1072})
    target.publisher.Notify(type);
  target.publisher.Notify(new ZbChangeContext(-88));
  EXPECT_EQ(ptr.Get(), &target);
  EXPECT_EQ(static_cast<Target *>(ptr), &target);
}

} // namespace
