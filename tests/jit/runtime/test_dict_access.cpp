// Dictionary entries from compiled code: reads in the compiled tuple form,
// the sharpened errors for entries of the other kind, copies, comparison.
#include "jit_runtime_test_support.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/zobject.h>

using jittest::Dump;

namespace {

struct Dict {
  ZCTUPLE handle;
  Dict() { EXPECT_EQ(2, T_create_dict(&handle)); }
};

struct DictAccess : ::testing::Test {
  Dict dict, other;
  ZCTUPLE tupleKey{"t"}, objectKey{"o"}, twoKeys{2, Zlong(1)};
  ZCTUPLE value{2, Zlong(5)};
  Zkey object = 0;
  jittest::Context ctx;
  void SetUp() override {
    ASSERT_EQ(2, gen_empty_obj(&object));
    ASSERT_EQ(2, ZenJitRtWriteMapTuple(ctx.get(), &dict.handle, &tupleKey, &value));
    ASSERT_EQ(2, ZenJitRtWriteMapIconic(ctx.get(), &dict.handle, &objectKey, object));
  }
  void TearDown() override { clear_obj(object); }
};

TEST_F(DictAccess, ReadsGiveTheEntryOrATellingError) {
  Zctuple *t = nullptr;
  ASSERT_EQ(2, ZenJitRtReadMapTuple(ctx.get(), &dict.handle, &tupleKey, &t));
  EXPECT_EQ("i5 i5", Dump(t));
  ZenJitRtTupFree(ctx.get(), t);

  t = nullptr;
  EXPECT_EQ(2460, ZenJitRtReadMapTuple(ctx.get(), &dict.handle, &objectKey, &t));
  EXPECT_EQ(nullptr, t);
  Zkey k = 0;
  EXPECT_EQ(2461, ZenJitRtReadMapIconic(ctx.get(), &dict.handle, &tupleKey, &k));
  // Our library refuses a two-value key with its own count error, which is
  // not one to sharpen: it passes through unchanged.
  EXPECT_EQ(1402, ZenJitRtReadMapIconic(ctx.get(), &dict.handle, &twoKeys, &k));
  EXPECT_EQ(1402, ZenJitRtReadMapTuple(ctx.get(), &dict.handle, &twoKeys, &t));
  ASSERT_EQ(2, ZenJitRtReadMapIconic(ctx.get(), &dict.handle, &objectKey, &k));
  clear_obj(k);

  // A missing entry is not "the other kind": the library's answer stays.
  ZCTUPLE missing("none");
  EXPECT_EQ(1302, ZenJitRtReadMapTuple(ctx.get(), &dict.handle, &missing, &t));
  EXPECT_EQ(1302, ZenJitRtReadMapIconic(ctx.get(), &dict.handle, &missing, &k));
  EXPECT_EQ(1301, ZenJitRtReadMapTuple(ctx.get(), nullptr, &tupleKey, &t));
  EXPECT_EQ(1302, ZenJitRtReadMapTuple(ctx.get(), &dict.handle, nullptr, &t));
  EXPECT_EQ(5, ZenJitRtReadMapTuple(ctx.get(), &dict.handle, &tupleKey, nullptr));
  EXPECT_EQ(1303, ZenJitRtWriteMapIconic(ctx.get(), &dict.handle, &objectKey, 0));
}

TEST_F(DictAccess, CopiesAndAssignAt) {
  EXPECT_EQ(2, ZenJitRtCopyMapEntry(ctx.get(), &dict.handle, &tupleKey, &other.handle, &tupleKey));
  EXPECT_EQ(2, ZenJitRtCopyMapEntry(ctx.get(), &dict.handle, &objectKey, &other.handle, &objectKey));
  Zkey k = 0;
  EXPECT_EQ(2, ZenJitRtReadMapIconic(ctx.get(), &other.handle, &objectKey, &k));
  clear_obj(k);

  ZCTUPLE index(1, Zlong(1)), nine(1, Zlong(9));
  EXPECT_EQ(2, ZenJitRtMapAssignAt(&other.handle, &tupleKey, &index, &nine));
  Zctuple *t = nullptr;
  ASSERT_EQ(2, ZenJitRtReadMapTuple(ctx.get(), &other.handle, &tupleKey, &t));
  EXPECT_EQ("i5 i9", Dump(t));
  ZenJitRtTupFree(ctx.get(), t);
}

TEST_F(DictAccess, CompareOperandsThatMayBeEntries) {
  ZenJitRtCopyMapEntry(ctx.get(), &dict.handle, &tupleKey, &other.handle, &tupleKey);
  auto compare = [&](int32_t code, Zctuple *rd, Zctuple *rk) {
    Zctuple *out = nullptr;
    EXPECT_EQ(2, ZenJitRtCallCompareOp(ctx.get(), code, &dict.handle, &tupleKey, nullptr, 0,
                                       rd, rk, nullptr, 0, &out));
    std::string text = Dump(out);
    ZenJitRtTupFree(ctx.get(), out);
    return text;
  };
  EXPECT_EQ("i1", compare(0, &other.handle, &tupleKey));
  EXPECT_EQ("i0", compare(1, &other.handle, &tupleKey));
  EXPECT_EQ("i0", compare(0, &dict.handle, &objectKey)) << "tuple against object";

  Zctuple *out = nullptr;
  EXPECT_EQ(2, ZenJitRtCallCompareOp(ctx.get(), 0, nullptr, nullptr, &value, 0,
                                     &other.handle, &tupleKey, nullptr, 0, &out));
  EXPECT_EQ("i1", Dump(out)) << "a plain tuple against an entry";
  ZenJitRtTupFree(ctx.get(), out);
}

} // namespace
