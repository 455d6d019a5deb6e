// The control tuple record with its inline helpers: shapes after
// construction, copies, equality, append and the element setters.
#include <zarvik/zctuple.hpp>
#include <zarvik/zmemory.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <string>

namespace {

const Zhandle_type kTestKind = {"test_kind", nullptr};

struct ZctupleWithHandle : ::testing::Test {
  Zphandle handle = nullptr;
  void SetUp() override { ASSERT_EQ(ZHandleCreate(&kTestKind, nullptr, &handle), Z_MSG_TRUE); }
  void TearDown() override {
    ZMemFailNextAllocations(0);
    ZHandleClear(nullptr, handle);
  }
};

std::string Types(const ZCTUPLE& t) {
  std::string out;
  for (Zlong i = 0; i < t.Length(); ++i) out += std::to_string(t.ElemType(i)) + " ";
  return out;
}

TEST(ZctupleShape, DefaultIsResetRecord) {
  ZCTUPLE t;
  EXPECT_EQ(t.type, Z_TYPE_UNDEF);
  EXPECT_EQ(t.length, 0);
  EXPECT_EQ(t.capacity, 0);
  EXPECT_EQ(t.storage, 0);
  EXPECT_EQ(t.elem, static_cast<void*>(&t));
}

TEST(ZctupleShape, OneElementConstructorsHoldTheElementInline) {
  ZCTUPLE s("abc");
  ZCTUPLE i(1, Zlong{7});
  ZCTUPLE d(1, 2.5);
  for (const ZCTUPLE* t : {&s, &i, &d}) {
    EXPECT_EQ(t->capacity, 0);
    EXPECT_EQ(t->length, 1);
    EXPECT_EQ(t->elem, static_cast<const void*>(t));
    EXPECT_EQ(t->storage, 1);
  }
  EXPECT_STREQ(s.val.s, "abc");
  EXPECT_EQ(i.val.l, 7);
  EXPECT_EQ(d.val.d, 2.5);
}

TEST(ZctupleShape, FillConstructors) {
  EXPECT_EQ(ZCTUPLE(0, ZTupleType::Int).length, 0);
  ZCTUPLE handles(2, ZTupleType::Handle);
  ASSERT_EQ(handles.length, 2);
  EXPECT_EQ(handles.GetH(1), nullptr);
  EXPECT_EQ(Types(handles), "16 16 ");
  ZCTUPLE mixed(3, ZTupleType::Mixed);
  EXPECT_EQ(mixed.type, Z_TYPE_MIXED);
  EXPECT_EQ(Types(mixed), "0 0 0 ");
  // (count, int) makes integers; it is not the type constructor.
  ZCTUPLE ints(3, Z_TYPE_HANDLE);
  EXPECT_EQ(ints.type, Z_TYPE_INT);
  EXPECT_EQ(ints.GetL(2), Z_TYPE_HANDLE);

  const char* const texts[] = {"x", "y"};
  ZCTUPLE fromArray(2, texts);
  EXPECT_STREQ(fromArray.GetS(1), "y");
  const Zlong values[] = {4, 5, 6};
  ZCTUPLE fromLongs(3, values);
  EXPECT_EQ(fromLongs.GetL(2), 6);
  ZCTUPLE repeated(2, std::string("q"));
  EXPECT_STREQ(repeated.GetS(0), "q");
  EXPECT_NE(repeated.GetS(0), repeated.GetS(1)) << "each element owns its copy";

  ZCTUPLE list(std::list<std::string>{"a", "b", "c"});
  EXPECT_EQ(list.length, 3);
  EXPECT_STREQ(list.GetS(2), "c");
  EXPECT_EQ(ZCTUPLE(std::list<std::string>{}).length, 0);
  EXPECT_STREQ(ZCTUPLE(std::string()).val.s, "");
}

TEST(ZctupleShape, NullTextGivesDefaultStringWithoutMessage) {
  testing::internal::CaptureStdout();
  ZCTUPLE t(static_cast<const char*>(nullptr));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(t.type, Z_TYPE_STRING);
  EXPECT_EQ(t.val.s, s_default);
}

TEST(ZctupleShape, FailedStringAllocationReportsAndTakesDefault) {
  testing::internal::CaptureStdout();
  ZMemFailNextAllocations(1);
  ZCTUPLE t("text");
  ZMemFailNextAllocations(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZctInitS: string allocation failed\n");
  EXPECT_EQ(t.val.s, s_default);
}

TEST_F(ZctupleWithHandle, CparConstructorTakesAReference) {
  Zcpar h{};
  h.par.h = handle;
  h.type = Z_TYPE_HANDLE;
  {
    ZCTUPLE t(&h);
    EXPECT_EQ(ZHandleRefCount(handle), 2);
    EXPECT_EQ(t.ElemType(0), Z_TYPE_HANDLE);
  }
  EXPECT_EQ(ZHandleRefCount(handle), 1);
  ZCTUPLE undef(static_cast<const Zcpar*>(nullptr));
  EXPECT_EQ(undef.length, 1);
  EXPECT_EQ(undef.ElemType(0), Z_TYPE_UNDEF);
  Zcpar r{};
  r.par.d = 0.5;
  r.type = Z_TYPE_REAL;
  EXPECT_EQ(ZCTUPLE(&r).GetD(0), 0.5);
}

TEST(ZctupleCopy, CopiesKeepTheirOwnStorage) {
  ZCTUPLE two(std::list<std::string>{"a", "b"});
  ZCTUPLE copy(two);
  EXPECT_EQ(copy.capacity, 2);
  EXPECT_NE(copy.elem, two.elem);
  EXPECT_NE(copy.GetS(0), two.GetS(0));
  EXPECT_TRUE(copy == two);

  ZCTUPLE one("x");
  ZCTUPLE oneCopy(one);
  EXPECT_EQ(oneCopy.capacity, 0);
  EXPECT_EQ(oneCopy.elem, static_cast<void*>(&oneCopy));

  ZCTUPLE assigned;
  assigned = two;
  EXPECT_TRUE(assigned == two);
  assigned = assigned; // self-assignment is a no-op
  EXPECT_TRUE(assigned == two);
}

TEST(ZctupleCopy, MoveRepointsInlineElement) {
  ZCTUPLE a("inline");
  ZCTUPLE b(std::move(a));
  EXPECT_EQ(b.elem, static_cast<void*>(&b));
  EXPECT_STREQ(b.GetS(0), "inline");
  EXPECT_EQ(a.length, 0);
  EXPECT_EQ(a.elem, static_cast<void*>(&a));
  ZCTUPLE c;
  c = std::move(b);
  EXPECT_EQ(c.elem, static_cast<void*>(&c));
  EXPECT_STREQ(c.GetS(0), "inline");
}

TEST(ZctupleCopy, CopyToEmptyOfMixedOneElementTakesTheRecordType) {
  ZCTUPLE mixed("t");
  ASSERT_EQ(ZctConvert2Mixed(nullptr, &mixed, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  ASSERT_GT(mixed.capacity, 0);
  ZCTUPLE first;
  EXPECT_EQ(ZCTUPLE::CopyToEmpty(mixed, first), Z_MSG_TRUE);
  EXPECT_EQ(first.type, Z_TYPE_STRING);
  EXPECT_EQ(first.capacity, 0);
  EXPECT_STREQ(first.GetS(0), "t");
}

TEST_F(ZctupleWithHandle, CopyToEmptyFailureReleasesEverythingTaken) {
  ZCTUPLE src(3, ZTupleType::Mixed);
  src.SetElemS(0, "a");
  Zcpar h{};
  h.par.h = handle;
  h.type = Z_TYPE_HANDLE;
  src.SetElemCPar(1, h);
  src.SetElemS(2, "c");
  ZCTUPLE dst;
  ZMemFailAllocationsAfter(2, 1); // array and "a" succeed, "c" fails
  Zerror err = ZCTUPLE::CopyToEmpty(src, dst);
  ZMemFailNextAllocations(0);
  EXPECT_NE(err, Z_MSG_TRUE);
  EXPECT_EQ(ZHandleRefCount(handle), 2) << "only src holds a reference";
  EXPECT_EQ(dst.length, 0);
}

struct EqualCase {
  const char* name;
  ZCTUPLE a, b;
  bool equal;
};

TEST(ZctupleEqual, ElementTypesAndValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ZCTUPLE mixedA(2, ZTupleType::Mixed), mixedB(2, ZTupleType::Mixed);
  mixedA.SetElemL(0, 1);
  mixedB.SetElemL(0, 1);
  EqualCase cases[] = {
      {"empty", ZCTUPLE(), ZCTUPLE(), true},
      {"int vs real", ZCTUPLE(1, Zlong{1}), ZCTUPLE(1, 1.0), false},
      {"nan", ZCTUPLE(2, nan), ZCTUPLE(2, nan), false},
      {"strings", ZCTUPLE("ab"), ZCTUPLE("ab"), true},
      {"strings differ", ZCTUPLE("ab"), ZCTUPLE("ac"), false},
      {"lengths", ZCTUPLE(2, Zlong{1}), ZCTUPLE(3, Zlong{1}), false},
      {"undefined elements", mixedA, mixedB, true},
  };
  for (const EqualCase& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.name;
  ZCTUPLE self(2, nan);
  EXPECT_TRUE(self == self) << "the same object is equal to itself";
}

TEST(ZctupleAppend, TypeRules) {
  ZCTUPLE ints(2, Zlong{1});
  ints.Append(ZCTUPLE(std::list<std::string>{"a", "b"}));
  EXPECT_EQ(ints.type, Z_TYPE_MIXED);
  EXPECT_EQ(Types(ints), "1 1 4 4 ");
  EXPECT_STREQ(ints.GetS(3), "b");

  ZCTUPLE empty;
  empty.Append(ZCTUPLE());
  EXPECT_EQ(empty.type, Z_TYPE_UNDEF);
  EXPECT_EQ(empty.length, 0);

  ZCTUPLE grown;
  grown.Append(ZCTUPLE(1, 2.5));
  EXPECT_EQ(grown.type, Z_TYPE_REAL);
  EXPECT_EQ(grown.capacity, 0);
  grown.Append(ZCTUPLE(2, 3.5));
  EXPECT_EQ(grown.type, Z_TYPE_REAL);
  EXPECT_EQ(grown.length, 3);
  EXPECT_EQ(grown.GetD(2), 3.5);

  ZCTUPLE self(std::list<std::string>{"p", "q"});
  self.Append(self);
  EXPECT_EQ(self.length, 4);
  EXPECT_STREQ(self.GetS(3), "q");

  ZCTUPLE mixedSource(2, ZTupleType::Mixed);
  mixedSource.SetElemL(0, 9);
  mixedSource.SetElemS(1, "z");
  ZCTUPLE target(1, 1.5);
  target.Append(mixedSource);
  EXPECT_EQ(Types(target), "2 1 4 ");
}

TEST(ZctupleAppend, FailedStringCopyAddsNothing) {
  ZCTUPLE target(std::list<std::string>{"a", "b"});
  ZCTUPLE more(std::list<std::string>{"c", "d", "e"});
  ZMemFailAllocationsAfter(2, 1); // grown array and "c"; "d" fails
  target.Append(more);
  ZMemFailNextAllocations(0);
  EXPECT_EQ(target.length, 2);
  EXPECT_STREQ(target.GetS(1), "b");
  target.Append(more); // the copied "c" was freed, not left behind
  EXPECT_EQ(target.length, 5);
  EXPECT_STREQ(target.GetS(4), "e");
}

TEST(ZctupleSetters, ConvertToMixedKeepingOtherTypes) {
  ZCTUPLE t(3, Zlong{4});
  t.SetElemD(1, 0.5);
  EXPECT_EQ(t.type, Z_TYPE_MIXED);
  EXPECT_EQ(Types(t), "1 2 1 ");
  EXPECT_EQ(CTupleGetL(t, 2), 4);
  EXPECT_EQ(CTupleGetD(t, 1), 0.5);
  t.SetElemS(0, std::string("s"));
  EXPECT_EQ(Types(t), "4 2 1 ");
  EXPECT_STREQ(t.GetS(0), "s");

  ZCTUPLE reals(2, 1.0);
  reals.SetElemD(1, 2.0);
  EXPECT_EQ(reals.type, Z_TYPE_REAL);
  EXPECT_EQ(CTupleGetD(reals, 1), 2.0);
  EXPECT_EQ(CTupleGetL(ZCTUPLE(1, Zlong{-3}), 0), -3);
}

TEST(ZctupleSetters, PlainLibrarySetters) {
  ZCTUPLE t;
  EXPECT_EQ(TupleSetInteger(t, 0, 5), Z_MSG_TRUE);
  EXPECT_EQ(TupleSetString(t, 1, "w"), Z_MSG_TRUE);
  EXPECT_EQ(t.length, 2);
  EXPECT_EQ(Types(t), "1 4 ");
}

} // namespace
