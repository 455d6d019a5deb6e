#include "tuple_test_util.h"

using ztest::Dump;

namespace {

TEST(TupleLi, HeapRecordLifecycle) {
  int destroyed = 0;
  Zphandle h = ztest::NewCounted(&destroyed);
  Zctuple* t = nullptr;
  ASSERT_EQ(ZLICreateTuple(&t), Z_MSG_TRUE);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->length, 0);
  EXPECT_EQ(t->elem, static_cast<void*>(t));
  ASSERT_EQ(ZLICreateElements(t, 4), Z_MSG_TRUE);
  EXPECT_EQ(t->type, Z_TYPE_MIXED);
  EXPECT_GE(t->capacity, 4);
  EXPECT_EQ(Dump(t), "u u u u");

  std::string text = "abc";
  ASSERT_EQ(ZLISetL(t, 0, 1), Z_MSG_TRUE);
  ASSERT_EQ(ZLISetD(t, 1, 0.5), Z_MSG_TRUE);
  ASSERT_EQ(ZLISetS(t, 2, text.c_str()), Z_MSG_TRUE);
  ASSERT_EQ(ZLISetH(t, 3, h), Z_MSG_TRUE);
  text[0] = 'X';
  EXPECT_EQ(Dump(t), "i1 d0.5 s'abc' h");
  EXPECT_EQ(ZHandleRefCount(h), 2);
  int32_t length = 0;
  ASSERT_EQ(ZLIGetTupleLength(t, &length), Z_MSG_TRUE);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(ZLISetL(t, -1, 1), Z_ERR_INDEX_RANGE);

  ASSERT_EQ(ZLIDestroyTuple(t), Z_MSG_TRUE);
  EXPECT_EQ(ZHandleRefCount(h), 1);
  ZHandleClear(nullptr, h);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(ZLIDestroyTuple(nullptr), Z_MSG_TRUE);
}

// One element lives inline: compiled code writes the inline value and type
// of such a record directly.
TEST(TupleLi, OneElementIsInlineMixedUntilWritten) {
  Zctuple* t = nullptr;
  ASSERT_EQ(ZLICreateTuple(&t), Z_MSG_TRUE);
  ASSERT_EQ(ZLICreateElements(t, 1), Z_MSG_TRUE);
  EXPECT_EQ(t->type, Z_TYPE_MIXED);
  EXPECT_EQ(t->length, 1);
  EXPECT_EQ(t->elem, static_cast<void*>(t));
  EXPECT_EQ(F_get_type(t, 0), Z_TYPE_UNDEF);
  ASSERT_EQ(ZLISetS(t, 0, "s"), Z_MSG_TRUE);
  EXPECT_EQ(t->type, Z_TYPE_STRING);
  EXPECT_EQ(Dump(t), "s's'");
  // A recycled record is set up again by ZctCreateElem.
  ASSERT_EQ(ZctCreateElem(nullptr, t, 3, Z_ALLOC_TUPLE, Z_TYPE_MIXED), Z_MSG_TRUE);
  EXPECT_EQ(Dump(t), "u u u");
  ASSERT_EQ(ZLISetL(t, 5, 2), Z_MSG_TRUE);
  EXPECT_EQ(Dump(t), "u u u u u i2");
  ASSERT_EQ(ZLIDestroyTuple(t), Z_MSG_TRUE);
}

}  // namespace
