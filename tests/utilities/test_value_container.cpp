// Sharing, copy-on-write, snapshots, reads and the locker of value
// containers.

#include "value_test_util.h"

#include "execution/ZenEngineHandleBase.h"
#include "utilities/ZenZobject.h"

#include <gtest/gtest.h>

#include <thread>

using namespace value_test;

namespace {

TEST(ValueSharing, CopyStaysASnapshotAfterTheSourceIsWritten) {
  ZenValueContainer source = IntValue({1, 2, 3});
  ZenValueContainer copy(source);
  EXPECT_EQ(RefCount(source), 2);

  source.SetTuple(Ints({9}));
  EXPECT_EQ(TupleText(copy), "[1,2,3]");
  EXPECT_EQ(TupleText(source), "[9]");
  EXPECT_EQ(RefCount(copy), 1);

  ZenValueContainer second(source);
  {
    ZenValueContainerLocker locker(&source);
    ZenTuple &t = locker.GetTupleForWrite();
    t.SetI(0, 10);
  }
  EXPECT_EQ(TupleText(second), "[9]");
  EXPECT_EQ(TupleText(source), "[10]");
}

TEST(ValueSharing, EveryWriterLeavesSharersUnchanged) {
  struct Writer {
    const char *name;
    std::function<void(ZenValueContainer &)> write;
  } writers[] = {
      {"SetTuple", [](ZenValueContainer &c) { c.SetTuple(Ints({7})); }},
      {"SetBool", [](ZenValueContainer &c) { c.SetBool(false); }},
      {"TakeTuple", [](ZenValueContainer &c) { ZenTuple t = Ints({7}); c.TakeTuple(t); }},
      {"GetTupleForWrite", [](ZenValueContainer &c) { c.GetTupleForWrite().SetI(0, 7); }},
      {"Clear", [](ZenValueContainer &c) { c.Clear(false); }},
      {"SetUndefined", [](ZenValueContainer &c) { c.SetUndefined(); }},
      {"SetElements", [](ZenValueContainer &c) { c.SetElements(Ints({0}), IntValue({7})); }},
      {"ExtractTuple", [](ZenValueContainer &c) { ZenTuple out; c.ExtractTuple(out); }},
      {"MakeUniqueEmpty", [](ZenValueContainer &c) { c.MakeUniqueEmpty(); c.GetTupleForWrite().Resize(0); }},
  };
  for (const Writer &w : writers) {
    SCOPED_TRACE(w.name);
    ZenValueContainer source = IntValue({1, 2});
    ZenValueContainer copy(source);
    w.write(source);
    EXPECT_EQ(TupleText(copy), "[1,2]");
  }
}

// Empty values of an undefined or wildcard type start from one placeholder
// per thread: writing into one of them must never show in another, and two
// undefined values still equal nothing.
TEST(ValueSharing, EmptyValuesShareAPlaceholderThatNoWriterChanges) {
  struct Writer {
    const char *name;
    std::function<void(ZenValueContainer &)> write;
  } writers[] = {
      {"SetTuple", [](ZenValueContainer &c) { c.SetTuple(Ints({7})); }},
      {"SetBool", [](ZenValueContainer &c) { c.SetBool(true); }},
      {"TakeTuple", [](ZenValueContainer &c) { ZenTuple t = Ints({7}); c.TakeTuple(t); }},
      {"GetTupleForWrite", [](ZenValueContainer &c) { c.GetTupleForWrite().Resize(2); }},
      {"GetVectorForWrite",
       [](ZenValueContainer &c) { c.GetVectorForWrite(ZenVarType(ZenVarType::KindTuple, 1)).resize(2); }},
      {"Clear", [](ZenValueContainer &c) { c.Clear(true); }},
      {"SetType", [](ZenValueContainer &c) { c.SetType(ZenVarType(ZenVarType::KindIconic, 0)); }},
      {"MakeUnique", [](ZenValueContainer &c) { c.MakeUnique(); }},
  };
  auto check = [&](const Writer &w) {
    ZenLocalValueContainer written(ZenVarType(0, -1));
    ZenValueContainer other;
    ZenLocalValueContainer local;
    const ZenVarType before = other.GetTypeDescr();
    w.write(written);
    for (const ZenValueContainer *untouched : {static_cast<ZenValueContainer *>(&other),
                                               static_cast<ZenValueContainer *>(&local)}) {
      EXPECT_EQ(untouched->GetTypeDescr(), before);
      EXPECT_FALSE(untouched->GetDataObject().IsControl());
      EXPECT_EQ(untouched->GetDataObject().Length(), 0);
    }
    EXPECT_FALSE(other.IsEqual(ZenValueContainer()));
  };
  for (const Writer &w : writers) {
    SCOPED_TRACE(w.name);
    check(w);
    std::thread([&] { check(w); }).join();
  }
}

TEST(ValueSharing, UnsharedValueIsWrittenInPlace) {
  ZenValueContainer value = IntValue({1, 2});
  const auto *before = &value.GetDataObject();
  value.GetTupleForWrite().SetI(1, 5);
  value.SetTuple(Ints({3}));
  EXPECT_EQ(&value.GetDataObject(), before);
  EXPECT_EQ(TupleText(value), "[3]");
}

TEST(ValueSharing, AssignSharesAndTakesTheAssignedFlag) {
  ZenValueContainer a = IntValue({1});
  ZenValueContainer b(ZenVarType(4, 0));
  b.assigned = false;
  a.Assign(b);
  EXPECT_EQ(&a.GetDataObject(), &b.GetDataObject());
  EXPECT_FALSE(a.assigned);
  a.Assign(a);
  EXPECT_EQ(RefCount(a), 2);
}

TEST(ValueEquality, FlagsAndValuesDecide) {
  ZenValueContainer a = IntValue({1, 2}), b = IntValue({1, 2});
  EXPECT_TRUE(a.IsEqual(b));
  b.assigned = false;
  EXPECT_FALSE(a.IsEqual(b));
  ZenValueContainer u, v;
  EXPECT_FALSE(u.IsEqual(v));
  EXPECT_FALSE(u.IsEqual(u));
  ZenValueContainer emptyHandle(ZenVarType(3, 0));
  EXPECT_TRUE(emptyHandle.IsEqual(IntValue({-1})));
  EXPECT_FALSE(emptyHandle.IsEqual(IntValue({1})));
}

TEST(ValueRead, NonControlValueAsTuple) {
  ZenValueContainer iconic(ZenVarType(4, 0));
  EXPECT_EQ(&iconic.GetTuple(), &ZenValueContainer::SharedEmptyTuple);

  ZenLocalValueContainer localIconic(ZenVarType(4, 0));
  ZenLocalValueContainer localUndefined;
  ZenLocalValueContainer localVector(ZenVarType(4, 1));
  for (const ZenLocalValueContainer *local : {&localIconic, &localUndefined, &localVector}) {
    EXPECT_EQ(CodeOf([&] { local->GetTuple(); }), 21012);
    EXPECT_EQ(ExtCodeOf([&] { local->GetTuple(); }), 2460);
  }
  // The failed read leaves the value alone.
  EXPECT_EQ(localIconic.GetTypeDescr(), ZenVarType(4, 0));

  ZenLocalValueContainer handle(ZenVarType(3, 0));
  EXPECT_EQ(Lit(handle.GetTuple()), "[-1]");
}

TEST(ValueRead, CopyingReadsOnlyMatchingKinds) {
  ZenTuple out = Ints({5});
  EXPECT_FALSE(ZenValueContainer(ZenVarType(4, 0)).GetTuple(out));
  EXPECT_EQ(Lit(out), "[5]");
  EXPECT_TRUE(IntValue({1, 2}).GetTuple(out));
  EXPECT_EQ(Lit(out), "[1,2]");
}

TEST(ValueIconic, ClearDecidesBetweenEmptyAndNoObject) {
  ZenValueContainer value(ZenVarType(4, 0));
  value.SetIconic(MakeContour());
  EXPECT_EQ(value.GetDataObject().Length(), 1);
  value.Clear(true);
  EXPECT_TRUE(value.GetDataObject().IsDefinedAs(ZenVarType(4, 0)));
  EXPECT_EQ(value.GetDataObject().Length(), 0);
  value.Clear(false);
  EXPECT_FALSE(value.GetDataObject().IsDefinedAs(ZenVarType(4, 0)));
  EXPECT_EQ(value.GetDataObject().Length(), 0);
}

TEST(ValueIconic, SharedClearLeavesTheOtherItsObject) {
  for (bool emptyObject : {true, false}) {
    ZenValueContainer value(ZenVarType(4, 0));
    value.SetIconic(MakeContour());
    ZenValueContainer other(value);
    value.Clear(emptyObject);
    EXPECT_EQ(other.GetDataObject().Length(), 1);
    EXPECT_EQ(value.GetDataObject().Length(), 0);
    // Sharing does not change what Clear leaves behind.
    EXPECT_EQ(value.GetDataObject().IsDefinedAs(ZenVarType(4, 0)), emptyObject);
  }
}

TEST(ValueIconic, HoldsObjectComparesKeysAndClonesDeepen) {
  Zkey key = MakeContour();
  ZenValueContainer value(ZenVarType(4, 0));
  value.CopyIconic(key);
  ZenZobject same(false), equal(false);
  same.Attach(key);
  equal = key; // a copy: another key with equal content
  EXPECT_FALSE(value.HoldsObject(same));
  EXPECT_FALSE(value.HoldsObject(equal));
  EXPECT_TRUE(value.HoldsObject(value.GetIconic()));

  ZenValueContainer copy(value);
  ZenValueContainer defined(ZenVarType(4, 0));
  defined.Clear(false);
  ZenValueContainer clone(defined);
  clone.GetIconicForWrite();
  // Cloning a value without object gives an empty object.
  EXPECT_TRUE(clone.GetDataObject().IsDefinedAs(ZenVarType(4, 0)));
  EXPECT_TRUE(copy.IsEqual(value));
}

TEST(ValueWrite, WriteAccessorReplacesOtherKinds) {
  ZenValueContainer value(ZenVarType(4, 0));
  value.GetTupleForWrite();
  EXPECT_EQ(value.GetTypeDescr(), ZenVarType(2, 0));
  EXPECT_EQ(TupleText(value), "[]");
}

TEST(ValueWrite, TakeAndExtractMoveWithoutCopy) {
  ZenTuple source = Ints({1, 2, 3});
  const void *storage = source.elem;
  ZenValueContainer value;
  value.TakeTuple(source);
  EXPECT_EQ(source.Length(), 0);
  EXPECT_EQ(value.GetTuple().elem, storage);
  ZenTuple out;
  value.ExtractTuple(out);
  EXPECT_EQ(out.elem, storage);
  EXPECT_EQ(TupleText(value), "[]");
}

TEST(ValueWrite, SetHandleRegistersWithTheEngineHandle) {
  ZenEngineHandleBase thread(31);
  {
    ZenValueContainer value;
    value.SetHandle(&thread);
    EXPECT_EQ(value.GetTypeDescr(), ZenVarType(3, 0));
    EXPECT_TRUE(value.GetDataObject().IsDefinedAs(ZenVarType(3, 0)));
    ZenValueContainer copy(value);
    copy.MakeUnique();
    EXPECT_EQ(thread.GetReferenceCount(), 2);
  }
  EXPECT_FALSE(thread.IsReferenced());
}

TEST(ValueLocker, HoldsTheLockAndRefusesWithoutContainer) {
  ZenValueContainer a = IntValue({1}), b = IntValue({2});
  ZenValueContainerLocker locker(&a);
  auto lockedElsewhere = [](ZenValueContainer &c) {
    bool taken = false;
    std::thread([&] {
      taken = c.GetLock().try_lock();
      if (taken)
        c.GetLock().unlock();
    }).join();
    return !taken;
  };
  EXPECT_TRUE(lockedElsewhere(a));
  locker.Set(&b);
  EXPECT_FALSE(lockedElsewhere(a));
  EXPECT_TRUE(lockedElsewhere(b));
  locker.GetTupleForWrite().SetI(0, 5);
  EXPECT_EQ(TupleText(b), "[5]");
  locker.Set(nullptr);
  EXPECT_EQ(CodeOf([&] { locker.GetContainer(); }), 20019);
  try {
    locker.GetTupleForWrite();
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetMessage(), "empty value container");
  }
}

TEST(ValueVectorAccess, WriteAccessWithoutVectorRaises21900) {
  ZenValueContainer value = IntValue({1});
  EXPECT_EQ(CodeOf([&] { value.GetVectorForWrite(); }), 21900);
  EXPECT_EQ(&value.GetVector(), &ZenValueContainer::SharedEmptyVector);
}

} // namespace

// Argument arrays keep a few elements inside themselves and more on the
// heap; either way every element is a fresh empty container, and the key
// and record arrays of library calls have one entry per element.
TEST(LocalValueArrays, AnySizeGivesFreshElementsAndMatchingRecords) {
  ZenLocalValueContainerZtupleArray tuples;
  ZenLocalValueContainerZobjectArray objects;
  for (int64_t n : {0, 1, 3, 4, 5, 9, 2, 0}) {
    SCOPED_TRACE(n);
    tuples.Resize(n);
    objects.Resize(n);
    ASSERT_EQ(tuples.count, n);
    ASSERT_EQ(objects.count, n);
    EXPECT_EQ(tuples.Tuples() != nullptr, n > 0);
    EXPECT_EQ(objects.Keys() != nullptr, n > 0);
    for (int64_t i = 0; i < n; ++i) {
      EXPECT_EQ(tuples[i].GetTypeDescr().kind, ZenLocalValueContainer().GetTypeDescr().kind);
      tuples[i].SetType(ZenVarType(ZenVarType::KindTuple, 0));
      tuples[i].SetTuple(ZenTuple(1, static_cast<Zlong>(i + 40)));
      tuples.ShareTuple(i);
      objects.Keys()[i] = Z_NO_OBJECT;
    }
    for (int64_t i = 0; i < n; ++i) {
      ZenTuple shared(tuples.Tuples()[i]);
      ASSERT_EQ(shared.Length(), 1);
      EXPECT_EQ(shared[0].GetL(), i + 40);
    }
  }
}
