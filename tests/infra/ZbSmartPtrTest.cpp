#include "infra/ZbException.h"
#include "infra/ZbSmartPtr.h"

#include <gtest/gtest.h>

namespace {

// Counts live objects so that deletions can be observed.
struct Tracked : ZbShared {
  explicit Tracked(int &live) : live(live) { ++live; }
  ~Tracked() override { --live; }
  int &live;
};
struct Other : ZbShared {};

TEST(ZbSmartPtrCounting, LastHolderDeletes) {
  int live = 0;
  auto *object = new Tracked(live);
  EXPECT_EQ(object->GetRefCount(), 0);
  {
    ZbSmartPtr<Tracked> first(object);
    {
      ZbSmartPtr<Tracked> second(first);
      EXPECT_EQ(object->GetRefCount(), 2);
    }
    EXPECT_EQ(live, 1);
    EXPECT_EQ(object->GetRefCount(), 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(ZbSmartPtrCounting, AssigningHeldPointeeChangesNothing) {
  int live = 0;
  auto *object = new Tracked(live);
  ZbSmartPtr<Tracked> only(object);
  only = object;
  only = only;
  const IZbSmartPtr &asInterface = only;
  only = asInterface;
  EXPECT_EQ(live, 1);
  EXPECT_EQ(object->GetRefCount(), 1);
  only = static_cast<Tracked *>(nullptr);
  EXPECT_EQ(live, 0);
}

TEST(ZbSmartPtrCounting, ReassignmentReleasesOldPointee) {
  int live = 0;
  ZbSmartPtr<Tracked> a(new Tracked(live));
  ZbSmartPtr<Tracked> b(new Tracked(live));
  a = b;
  EXPECT_EQ(live, 1);
  EXPECT_EQ(a.Get(), b.Get());
  EXPECT_EQ(a->GetRefCount(), 2);
}

TEST(ZbSmartPtrCounting, InterfaceAssignmentOfOtherTypeEmptiesTarget) {
  int live = 0;
  ZbSmartPtr<Tracked> target(new Tracked(live));
  ZbSmartPtr<Other> other(new Other);
  target = static_cast<const IZbSmartPtr &>(other);
  EXPECT_EQ(target.Get(), nullptr);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(other->GetRefCount(), 1);

  ZbSmartPtr<ZbShared> base;
  base = static_cast<const IZbSmartPtr &>(other);
  EXPECT_EQ(base.Get(), other.Get());
  EXPECT_EQ(other->GetRefCount(), 2);
}

TEST(ZbSmartPtrAccess, EmptyDereferenceThrows20019) {
  ZbSmartPtr<Other> empty;
  EXPECT_EQ(empty.Get(), nullptr);
  try {
    empty->AddRef();
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20019);
    EXPECT_EQ(e.GetMessage(), "empty smart pointer");
  }
  EXPECT_THROW(*empty, ZbException);
}

} // namespace
