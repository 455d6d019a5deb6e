// Run-time tuples: the compiled-code form of copies, the per-call pool and
// the release rules, object keys.
#include "jit_runtime_test_support.h"

#include <zarvik/zobject.h>

using jittest::Dump;

namespace {

TEST(JitTupleCopy, BringsEveryShapeIntoTheCompiledForm) {
  struct Case {
    const char *name;
    ZCTUPLE source;
    std::string dump;
    int32_t type;
  };
  const char *texts[] = {"a", "bc"};
  Case cases[] = {
      {"empty", ZCTUPLE(), "", Z_TYPE_MIXED},
      {"three integers", ZCTUPLE(3, Zlong(7)), "i7 i7 i7", Z_TYPE_MIXED},
      {"one string", ZCTUPLE("abc"), "s'abc'", Z_TYPE_STRING},
      {"one real", ZCTUPLE(1, 2.5), "d2.5", Z_TYPE_REAL},
      {"two strings", ZCTUPLE(2, texts), "s'a' s'bc'", Z_TYPE_MIXED},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    jittest::Context ctx;
    Zctuple *copy = nullptr;
    ASSERT_EQ(2, ZenJitRtCopyTuple(ctx.get(), &c.source, &copy));
    EXPECT_EQ(c.dump, Dump(copy));
    EXPECT_EQ(c.type, copy->type);
    if (c.source.length == 1 && c.source.type == Z_TYPE_STRING)
      EXPECT_NE(ZctGetS(copy, 0, 0), ZctGetS(&c.source, 0, 0)) << "own copy";
    EXPECT_EQ(2, ZenJitRtTupFree(ctx.get(), copy));
  }
}

TEST(JitTupleCopy, MixedSourceKeepsEachElementsType) {
  ZCTUPLE source(2, Zlong(1));
  ZctSetCPar(nullptr, &source, 2, &cpar_default, Z_ALLOC_TUPLE); // undefined
  F_set_s(&source, "x", 3);
  jittest::RtTuple copy;
  ASSERT_EQ(2, ZenJitRtCopyTuple(nullptr, &source, copy.slot()));
  EXPECT_EQ("i1 i1 u s'x'", Dump(copy.get()));
}

TEST(JitTupleCopy, RefusesWhatItCannotCarry) {
  Zctuple *slot = nullptr;
  EXPECT_EQ(1301, ZenJitRtCopyTuple(nullptr, nullptr, &slot));
  EXPECT_EQ(nullptr, slot);
  // A single undefined element is reported, never thrown out of compiled code.
  ZCTUPLE undefined;
  ZctSetUndef(nullptr, &undefined, 0, Z_ALLOC_TUPLE);
  EXPECT_EQ(1202, ZenJitRtCopyTuple(nullptr, &undefined, &slot));
  ZenJitRtTupFree(nullptr, slot);
}

TEST(JitTuplePool, RecyclesOnlyRecordsThatOwnNothing) {
  jittest::Context ctx;
  ZenJitTuplePool *pool = ctx.get()->GetTuplePool();
  pool->DestroyAll();

  Zctuple *one = nullptr;
  ASSERT_EQ(2, ZenJitRtTupAlloc(ctx.get(), 1, &one));
  EXPECT_EQ(Z_TYPE_MIXED, one->type) << "type 8 until written";
  ZLISetL(one, 0, 4);
  EXPECT_EQ(2, ZenJitRtTupFree(ctx.get(), one));
  EXPECT_EQ(1, pool->GetCount());

  Zctuple *again = nullptr;
  ASSERT_EQ(2, ZenJitRtTupAlloc(ctx.get(), 1, &again));
  EXPECT_EQ(one, again) << "the pooled record is handed out again";
  EXPECT_EQ(Z_TYPE_MIXED, again->type);
  EXPECT_EQ(0, pool->GetCount());

  ZLISetS(again, 0, "text");
  EXPECT_EQ(2, ZenJitRtTupFree(ctx.get(), again));
  EXPECT_EQ(0, pool->GetCount()) << "a string tuple is always destroyed";

  Zctuple *three = nullptr;
  ASSERT_EQ(2, ZenJitRtTupAlloc(ctx.get(), 3, &three));
  EXPECT_EQ(3, three->length);
  EXPECT_EQ(2, ZenJitRtTupFree(ctx.get(), three));
  EXPECT_EQ(0, pool->GetCount());
}

TEST(JitTuplePool, HoldsAtMost1024Records) {
  jittest::Context ctx;
  ZenJitTuplePool *pool = ctx.get()->GetTuplePool();
  pool->DestroyAll();
  std::vector<Zctuple *> made(1025, nullptr);
  for (Zctuple *&t : made) {
    ASSERT_EQ(2, ZenJitRtTupAlloc(nullptr, 1, &t));
    ZLISetL(t, 0, 1);
  }
  for (size_t i = 0; i < 1023; ++i)
    ZenJitRtTupFree(ctx.get(), made[i]);
  EXPECT_EQ(1023, pool->GetCount());
  ZenJitRtTupFree(ctx.get(), made[1023]);
  EXPECT_EQ(1024, pool->GetCount());
  ZenJitRtTupFree(ctx.get(), made[1024]); // destroyed, not pooled
  EXPECT_EQ(1024, pool->GetCount());
}

TEST(JitTupleAttach, HandsPointersOverWithoutCopying) {
  ZCTUPLE value(1, Zlong(3));
  Zctuple *slot = &value;
  EXPECT_EQ(2, ZenJitRtAttachTuple(nullptr, &slot));
  EXPECT_EQ(&value, slot) << "null leaves the slot as it was";
  Zctuple *other = nullptr;
  EXPECT_EQ(2, ZenJitRtAttachTuple(&value, &other));
  EXPECT_EQ(&value, other);
  Zctuple *kept = &value;
  EXPECT_EQ(1301, ZenJitRtTupleAttachPtr(&kept, nullptr));
  EXPECT_EQ(&value, kept);
}

TEST(JitObjectKeys, CopyAndFreeFollowTheKeyRules) {
  EXPECT_EQ(2, ZenJitRtObjFree(0));
  EXPECT_EQ(2, ZenJitRtObjFree(-1));
  Zkey slot = 77;
  EXPECT_EQ(4051, ZenJitRtObjCopy(0, &slot));
  EXPECT_EQ(2, ZenJitRtCopyObjectOutput(0, &slot));
  EXPECT_EQ(77, slot);

  Zkey empty = 0;
  ASSERT_EQ(2, gen_empty_obj(&empty));
  Zkey copy = 0;
  EXPECT_EQ(2, ZenJitRtObjCopy(empty, &copy));
  EXPECT_NE(0, copy);
  EXPECT_EQ(2, ZenJitRtObjFree(copy));
  EXPECT_EQ(2, ZenJitRtObjFree(empty));
}

} // namespace
