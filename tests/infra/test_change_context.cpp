#include "infra/notify/ZbChangeContextSP.h"
#include "infra/notify/ZbChangeContextString.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

namespace {

TEST(ZbChangeContext, KindNames) {
  struct Case {
    int type;
    const char *name;
  };
  const Case cases[] = {{-100, "publisher dies"}, {-99, "unspecified"}, {-98, "new"},
                        {-97, "delete"},          {-96, "change"},      {-95, "load"},
                        {-94, "save"},            {-91, "insert"},      {-90, "append"},
                        {-89, "remove"},          {-88, "clear"},       {-1, "undefined"},
                        {-93, "user defined"},    {-92, "user defined"}, {0, "user defined"},
                        {1072, "user defined"}};
  for (const Case &c : cases)
    EXPECT_STREQ(ZbChangeContext(c.type).GetKindName(), c.name) << c.type;
}

TEST(ZbChangeContext, FreshContextHasNoSender) {
  ZbChangeContextString context("text", 7, 42);
  EXPECT_EQ(context.GetType(), 7);
  EXPECT_EQ(context.GetValue(), 42);
  EXPECT_EQ(context.GetText(), "text");
  EXPECT_EQ(context.GetSender(), nullptr);
}

struct DeletionProbe : ZbChangeContextString {
  DeletionProbe(bool *deleted) : ZbChangeContextString("payload", 1), deleted(deleted) {}
  ~DeletionProbe() override { *deleted = true; }
  bool *deleted;
};

TEST(ZbChangeContextSP, LastPointerDeletesContext) {
  bool deleted = false;
  {
    ZbChangeContextSP first(new DeletionProbe(&deleted));
    {
      ZbChangeContextSP second = first;
      EXPECT_EQ(first->GetRefCount(), 2);
    }
    EXPECT_FALSE(deleted);
  }
  EXPECT_TRUE(deleted);
}

struct Widget {};

struct KindListener : ZbSubscriber {
  std::vector<std::pair<int64_t, ZbPublisher *>> seen;
  void OnObject(ZbObjChangeContext<Widget> *context) {
    seen.emplace_back(context->GetValue(), context->GetSender());
    EXPECT_EQ(context->GetObject(), nullptr);
  }
};

TEST(ZbChangeContext, CreatedForDeliverKindHasValueZeroAndSender) {
  ZbPublisher publisher;
  KindListener listener;
  new ZbSubscriptionOC<KindListener, ZbObjChangeContext<Widget>>(&publisher, &listener,
                                                                 &KindListener::OnObject);
  publisher.Notify(1234);
  ASSERT_EQ(listener.seen.size(), 1u);
  EXPECT_EQ(listener.seen[0].first, 0);
  EXPECT_EQ(listener.seen[0].second, &publisher);
}

} // namespace
