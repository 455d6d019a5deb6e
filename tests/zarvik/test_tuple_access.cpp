#include "tuple_test_util.h"

#include <cmath>

using ztest::Dump;
using ztest::Tuple;

namespace {

TEST(TupleAccess, GettersConvertNumbersAndDefaultOtherwise) {
  Tuple x;
  F_set_i(x.get(), -7, 0);
  F_set_d(x.get(), 2.75, 1);
  F_set_s(x.get(), "txt", 2);
  F_set_h(x.get(), nullptr, 3);
  ZctSetUndef(nullptr, x.get(), 4, Z_ALLOC_TUPLE);
  struct Row {
    Zlong index;
    Zlong l;
    double d;
    const char* s;
    int type;
  };
  const Row rows[] = {
      {0, -7, -7.0, "", Z_TYPE_INT},       {1, 2, 2.75, "", Z_TYPE_REAL},
      {2, 0, 0.0, "txt", Z_TYPE_STRING},   {3, 0, 0.0, "", Z_TYPE_HANDLE},
      {4, 0, 0.0, "", Z_TYPE_UNDEF},       {5, 0, 0.0, "", Z_TYPE_UNDEF},
      {-1, 0, 0.0, "", Z_TYPE_UNDEF},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(F_get_i(x.get(), r.index), r.l) << r.index;
    EXPECT_EQ(ZctGetL(x.get(), r.index, 0), r.l) << r.index;
    EXPECT_EQ(F_get_d(x.get(), r.index), r.d) << r.index;
    EXPECT_EQ(ZctGetD(x.get(), r.index, 0), r.d) << r.index;
    EXPECT_STREQ(F_get_s(x.get(), r.index), r.s) << r.index;
    EXPECT_EQ(F_get_type(x.get(), r.index), r.type) << r.index;
    EXPECT_EQ(ZctGetH(x.get(), r.index, 0), nullptr) << r.index;
  }
}

TEST(TupleAccess, InlineRecordCopiedByValueStaysReadable) {
  Tuple x;
  F_init_d(x.get(), 3.5);
  Zctuple by_value = x.t;  // elem still points at the original
  std::memset(&x.t.val, 0xFF, sizeof x.t.val);
  EXPECT_EQ(ZctGetD(&by_value, 0, 0), 3.5);
  EXPECT_EQ(ZctGetCPar(&by_value, 0).type, Z_TYPE_REAL);
  F_init_d(x.get(), 0.0);
}

TEST(TupleAccess, InitMakesExactlyOneElement) {
  Tuple x;
  ZctCopyElemL(nullptr, x.get(), ztest::Iota(5).data(), 5, Z_ALLOC_TUPLE);
  ASSERT_EQ(F_init_s(x.get(), "only"), Z_MSG_TRUE);
  EXPECT_EQ(Dump(x.get()), "s'only'");
  EXPECT_EQ(x.t.capacity, 0);
  ASSERT_EQ(F_init_i(x.get(), 3), Z_MSG_TRUE);
  EXPECT_EQ(x.t.type, Z_TYPE_INT);
  EXPECT_EQ(x.t.val.l, 3);
}

TEST(TupleAccess, ReplaceElementsAtIndices) {
  auto make = [](Zctuple* t, std::initializer_list<Zlong> v) {
    std::vector<Zlong> values(v);
    ZctCopyElemL(nullptr, t, values.data(), static_cast<Zlong>(values.size()), Z_ALLOC_TUPLE);
  };
  struct Case {
    std::initializer_list<Zlong> indices;
    std::initializer_list<Zlong> values;
    Zerror result;
    const char* expected;
  };
  const Case cases[] = {
      {{1}, {9}, Z_MSG_TRUE, "i0 i9 i2"},
      {{0, 2}, {9}, Z_MSG_TRUE, "i9 i1 i9"},
      {{2, 0}, {7, 8}, Z_MSG_TRUE, "i8 i1 i7"},
      {{4}, {5}, Z_MSG_TRUE, "i0 i1 i2 u i5"},
      {{3}, {5}, Z_MSG_TRUE, "i0 i1 i2 i5"},
      {{0, 1}, {1, 2, 3}, Z_ERR_WRONG_COUNT_BASE + 3, "i0 i1 i2"},
      {{-1}, {1}, Z_ERR_INDEX_RANGE, "i0 i1 i2"},
      {{}, {1}, Z_MSG_TRUE, "i0 i1 i2"},
  };
  for (const Case& c : cases) {
    Tuple t, idx, val;
    make(t.get(), {0, 1, 2});
    make(idx.get(), c.indices);
    make(val.get(), c.values);
    EXPECT_EQ(ZReplaceElements(nullptr, t.get(), idx.get(), val.get()), c.result) << c.expected;
    EXPECT_EQ(Dump(t.get()), c.expected);
  }
  Tuple t, idx, val;
  make(t.get(), {0, 1});
  F_init_s(idx.get(), "0");
  F_init_s(val.get(), "x");
  EXPECT_EQ(ZReplaceElements(nullptr, t.get(), idx.get(), val.get()), Z_ERR_WRONG_TYPE_BASE + 2);
  F_init_d(idx.get(), 1.0);
  EXPECT_EQ(ZReplaceElements(nullptr, t.get(), idx.get(), val.get()), Z_MSG_TRUE);
  EXPECT_EQ(Dump(t.get()), "i0 s'x'");
  // The largest index would need a length past the largest integer: the
  // write fails and the tuple stays as it was.
  F_init_i(idx.get(), INT64_MAX);
  EXPECT_EQ(ZReplaceElements(nullptr, t.get(), idx.get(), val.get()), Z_ERR_NO_MEMORY);
  EXPECT_EQ(Dump(t.get()), "i0 s'x'");
}

TEST(TupleAccess, CopyKeepsTypeOfEmptyAndMixedSources) {
  Tuple src, dest;
  ZctConvert2Mixed(nullptr, src.get(), Z_ALLOC_TUPLE);
  F_init_i(dest.get(), 1);
  ASSERT_EQ(ZctCopyElem(nullptr, dest.get(), src.get(), Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(dest.t.length, 0);
  EXPECT_EQ(dest.t.type, Z_TYPE_MIXED);
  Zcpar recs[2] = {};
  recs[0].par.l = 1;
  recs[0].type = Z_TYPE_INT;
  recs[1].par.l = 2;
  recs[1].type = Z_TYPE_INT;
  ASSERT_EQ(ZctCopyElemCPar(nullptr, src.get(), recs, 2, Z_ALLOC_TUPLE), Z_MSG_TRUE);
  ASSERT_EQ(ZctCopyElem(nullptr, dest.get(), src.get(), Z_ALLOC_TUPLE), Z_MSG_TRUE);
  EXPECT_EQ(dest.t.type, Z_TYPE_MIXED);
  EXPECT_EQ(Dump(dest.get()), "i1 i2");
}

}  // namespace
