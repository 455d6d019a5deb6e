// Run-time vectors: engine value containers driven by compiled code; element
// reads and writes, growth, validity and the conversions.
#include "jit_runtime_test_support.h"

#include "utilities/values/ZenValueContainer.h"

#include <memory>

using jittest::Dump;

namespace {

struct VectorHolder {
  ZenValueContainer *v = nullptr;
  explicit VectorHolder(int32_t kind = ZenVarType::KindTuple, int32_t dim = 1) {
    EXPECT_EQ(2, ZenJitRtVectorCreate(dim, kind, &v));
  }
  ~VectorHolder() { ZenJitRtVectorDestroy(v); }
  int64_t Length() {
    jittest::Context ctx;
    Zctuple *n = nullptr;
    EXPECT_EQ(2, ZenJitRtVectorLength(ctx.get(), v, &n));
    int64_t length = n ? ZctGetL(n, 0, 0) : -1;
    ZenJitRtTupFree(ctx.get(), n);
    return length;
  }
  std::string Element(int64_t i) {
    ZCTUPLE index(1, Zlong(i));
    Zctuple *t = nullptr;
    Zerror err = ZenJitRtVectorTupAt(nullptr, v, &index, &t);
    std::string out = err == 2 ? Dump(t) : "error " + std::to_string(err);
    ZenJitRtTupFree(nullptr, t);
    return out;
  }
};

TEST(JitVector, ElementWritesGrowTheVector) {
  VectorHolder vec;
  ZCTUPLE seven(1, Zlong(7));
  ASSERT_EQ(2, ZenJitRtVectorSetTupElem(vec.v, 3, &seven));
  EXPECT_EQ(4, vec.Length());
  EXPECT_EQ("", vec.Element(0)) << "gaps are empty tuples";
  EXPECT_EQ("i7", vec.Element(3));
}

TEST(JitVector, IndexChecks) {
  VectorHolder vec;
  ZCTUPLE one(1, Zlong(1));
  ZenJitRtVectorSetTupElem(vec.v, 1, &one);
  struct Case {
    const char *what;
    ZCTUPLE index;
    Zerror status;
  };
  Case cases[] = {
      {"at the length", ZCTUPLE(1, Zlong(2)), 1301},
      {"negative", ZCTUPLE(1, Zlong(-1)), 1301},
      {"real", ZCTUPLE(1, 1.0), 1201},
      {"two values", ZCTUPLE(2, Zlong(0)), 1402},
      {"in range", ZCTUPLE(1, Zlong(1)), 2},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.what);
    ZenValueContainer *element = nullptr;
    EXPECT_EQ(c.status, ZenJitRtVectorVecAt(vec.v, &c.index, &element));
    delete element;
  }
  ZenValueContainer *element = nullptr;
  EXPECT_EQ(1301, ZenJitRtVectorVecAt(vec.v, nullptr, &element));
}

TEST(JitVector, ValidityFollowsWritesAndGuardsReads) {
  VectorHolder vec;
  EXPECT_EQ(1, ZenJitRtVectorIsValid(vec.v));
  ZenJitRtVectorSetInvalid(vec.v);
  EXPECT_EQ(0, ZenJitRtVectorIsValid(vec.v));
  jittest::Context ctx;
  Zctuple *n = nullptr;
  EXPECT_EQ(1301, ZenJitRtVectorLength(ctx.get(), vec.v, &n));

  ZCTUPLE index(1, Zlong(0));
  EXPECT_EQ(2, ZenJitRtVectorSetTupAt(vec.v, &index, nullptr));
  EXPECT_EQ(0, ZenJitRtVectorIsValid(vec.v)) << "a null value changes nothing";
  ZCTUPLE value(1, 2.5);
  EXPECT_EQ(2, ZenJitRtVectorSetTupAt(vec.v, &index, &value));
  EXPECT_EQ(1, ZenJitRtVectorIsValid(vec.v));
  EXPECT_EQ("d2.5", vec.Element(0));
  EXPECT_EQ(0, ZenJitRtVectorIsValid(nullptr));
}

TEST(JitVector, InsertPadsRemoveAndClearKeepShape) {
  VectorHolder vec;
  ZCTUPLE a(1, Zlong(1)), b(1, Zlong(2)), c(1, Zlong(3));
  ZenJitRtVectorSetTupElem(vec.v, 0, &a);
  ZenJitRtVectorSetTupElem(vec.v, 1, &b);
  ZCTUPLE at5(1, Zlong(5)), at0(1, Zlong(0));
  ASSERT_EQ(2, ZenJitRtVectorTupInsert(vec.v, &at5, &c));
  EXPECT_EQ(6, vec.Length());
  EXPECT_EQ("", vec.Element(4));
  EXPECT_EQ("i3", vec.Element(5));
  ASSERT_EQ(2, ZenJitRtVectorTupInsert(vec.v, &at0, &c));
  EXPECT_EQ("i3", vec.Element(0));
  EXPECT_EQ("i1", vec.Element(1));
  EXPECT_EQ(1302, ZenJitRtVectorTupInsert(vec.v, &at0, nullptr));

  ZCTUPLE beyond(1, Zlong(99)), negative(1, Zlong(-1));
  ZenJitRtVectorSetInvalid(vec.v);
  EXPECT_EQ(2, ZenJitRtVectorRemove(vec.v, &beyond));
  EXPECT_EQ(1, ZenJitRtVectorIsValid(vec.v));
  EXPECT_EQ(2, ZenJitRtVectorRemove(vec.v, &negative));
  EXPECT_EQ(7, vec.Length());
  EXPECT_EQ(2, ZenJitRtVectorRemove(vec.v, &at0));
  EXPECT_EQ("i1", vec.Element(0));
  EXPECT_EQ(2, ZenJitRtVectorClear(vec.v));
  EXPECT_EQ(0, vec.Length());
}

TEST(JitVector, ConcatCompareAndCopies) {
  VectorHolder vec;
  ZCTUPLE a(1, Zlong(1)), b(1, Zlong(2));
  ZenJitRtVectorSetTupElem(vec.v, 0, &a);
  ZenJitRtVectorSetTupElem(vec.v, 1, &b);
  ZenValueContainer *twice = nullptr;
  ASSERT_EQ(2, ZenJitRtVectorConcat(vec.v, vec.v, &twice));
  std::unique_ptr<ZenValueContainer> owner(twice);
  ASSERT_EQ(4u, twice->GetVector().size());
  ZenTuple third;
  twice->GetVector()[2].GetTuple(third);
  EXPECT_EQ("i1", Dump(&third));

  ZenValueContainer *copy = nullptr;
  ASSERT_EQ(2, ZenJitRtCopyVector(vec.v, &copy));
  std::unique_ptr<ZenValueContainer> copyOwner(copy);
  jittest::Context ctx;
  Zctuple *result = nullptr;
  ASSERT_EQ(2, ZenJitRtVectorCompare(ctx.get(), vec.v, copy, 1, &result));
  EXPECT_EQ("i1", Dump(result));
  ZenJitRtTupFree(ctx.get(), result);
  ASSERT_EQ(2, ZenJitRtVectorCompare(ctx.get(), vec.v, copy, 0, &result));
  EXPECT_EQ("i0", Dump(result));
  ZenJitRtTupFree(ctx.get(), result);

  ZenJitRtVectorSetInvalid(copy);
  result = nullptr;
  EXPECT_EQ(1301, ZenJitRtVectorCompare(ctx.get(), vec.v, copy, 1, &result));
  EXPECT_EQ(nullptr, result);
  ZenValueContainer *out = copy;
  EXPECT_EQ(2, ZenJitRtCopyVectorOutput(copy, &out)) << "invalid source: no change";
  EXPECT_EQ(1301, ZenJitRtCopyVector(copy, &out));
}

TEST(JitVector, TupleConversionsBothWays) {
  ZCTUPLE five(5, Zlong(4));
  ZCTUPLE two(1, Zlong(2));
  ZenValueContainer *split = nullptr;
  ASSERT_EQ(2, ZenJitRtTupleToVector(&five, &two, &split));
  std::unique_ptr<ZenValueContainer> owner(split);
  const auto &elements = split->GetVector();
  ASSERT_EQ(3u, elements.size());
  ZenTuple last;
  elements[2].GetTuple(last);
  EXPECT_EQ(1, last.length);

  jittest::Context ctx;
  Zctuple *flat = nullptr;
  ASSERT_EQ(2, ZenJitRtVectorToTuple(ctx.get(), split, &flat));
  EXPECT_EQ("i4 i4 i4 i4 i4", Dump(flat));
  ZenJitRtTupFree(ctx.get(), flat);

  ZCTUPLE zero(1, Zlong(0));
  ZenValueContainer *none = nullptr;
  EXPECT_EQ(1302, ZenJitRtTupleToVector(&five, &zero, &none)) << "reported, not thrown";
  EXPECT_EQ(1301, ZenJitRtTupleToVector(nullptr, &two, &none));
}

} // namespace
