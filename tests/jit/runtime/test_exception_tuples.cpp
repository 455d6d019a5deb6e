// Exception tuples of compiled code read back with the interpreter's
// dev_get_exception_data; the operators bound by name.
#include "jit_runtime_test_support.h"

#include "jit/runtime/ZenJitLineInformation.h"
#include "utilities/library/ZenZarvik.h"

using jittest::Dump;

namespace {

TEST(JitExceptionTuple, OperatorErrorCarriesLineAndNames) {
  jittest::Context ctx;
  LineInformation info{12, "tuple_add", "my_proc"};
  Zctuple *ex = nullptr;
  ZenJitRtBuildException(ctx.get(), 1302, 2, reinterpret_cast<int64_t>(&info), &ex);
  ASSERT_NE(nullptr, ex);
  ASSERT_EQ(8, ex->length);
  EXPECT_EQ(1302, ZctGetL(ex, 0, 0));
  EXPECT_EQ(21000, ZctGetL(ex, 1, 0));
  EXPECT_EQ(ZenZarvik::GetErrorText(1302), ZctGetS(ex, 2, 0));
  EXPECT_STREQ("ZARVIK operator error", ZctGetS(ex, 3, 0));
  EXPECT_EQ("i12 s'tuple_add' i-1 s'my_proc'",
            Dump(ex).substr(Dump(ex).find("i12")));
  ZenJitRtTupFree(ctx.get(), ex);
}

TEST(JitExceptionTuple, KindsAndMissingLineInformation) {
  struct Case {
    int32_t kind;
    Zlong engineCode;
  };
  for (Case c : {Case{7, 21060}, Case{8, 21061}, Case{3, 21002}}) {
    SCOPED_TRACE(c.kind);
    Zctuple *ex = nullptr;
    ZenJitRtBuildException(nullptr, 4051, c.kind, 0, &ex);
    ASSERT_NE(nullptr, ex);
    EXPECT_EQ(c.engineCode, ZctGetL(ex, 1, 0));
    EXPECT_EQ(-1, ZctGetL(ex, 4, 0));
    EXPECT_STREQ("", ZctGetS(ex, 5, 0));
    EXPECT_EQ(-1, ZctGetL(ex, 6, 0));
    EXPECT_STREQ("", ZctGetS(ex, 7, 0));
    ZenJitRtTupFree(nullptr, ex);
  }
  Zctuple *ex = nullptr;
  ZenJitRtBuildException(nullptr, 21, 6, 0, &ex);
  ASSERT_NE(nullptr, ex);
  EXPECT_EQ(8, ex->length);
  EXPECT_EQ(21, ZctGetL(ex, 0, 0));
  EXPECT_EQ(Z_TYPE_UNDEF, ZctGetCPar(ex, 1).type) << "kind 6 writes only the code";
  ZenJitRtTupFree(nullptr, ex);
}

TEST(JitExceptionTuple, ReadBackThroughDevGetExceptionData) {
  LineInformation info{3, "div", "p"};
  Zctuple *ex = nullptr;
  ZenJitRtBuildException(nullptr, 1302, 2, reinterpret_cast<int64_t>(&info), &ex);
  const char *names[] = {"error_code", "procedure"};
  ZCTUPLE query(2, names);
  Zctuple *out = nullptr;
  ASSERT_EQ(2, ZenJitRtDevGetExceptionData(ex, &query, &out));
  EXPECT_EQ("i1302 s'p'", Dump(out));
  EXPECT_EQ(Z_TYPE_MIXED, out->type);
  ZenJitRtTupFree(nullptr, out);

  ZCTUPLE unknown("no_such_field");
  Zctuple *none = nullptr;
  EXPECT_EQ(1302, ZenJitRtDevGetExceptionData(ex, &unknown, &none));
  ZenJitRtTupFree(nullptr, none);
  ZenJitRtTupFree(nullptr, ex);
}

TEST(JitBoundOperators, AssignAtAndInsertReplaceElements) {
  jittest::RtTuple target(ZCTUPLE(3, Zlong(0)));
  ZCTUPLE index(1, Zlong(1)), value(1, Zlong(9));
  EXPECT_EQ(2, ZenJitRtAssignAt(&index, &value, target.slot()));
  EXPECT_EQ("i0 i9 i0", Dump(target.get()));

  ZCTUPLE source(2, Zlong(4));
  Zctuple *result = nullptr;
  EXPECT_EQ(2, ZenJitRtInsert(&source, &value, &index, &result));
  EXPECT_EQ("i4 i9", Dump(result));
  EXPECT_EQ("i4 i4", Dump(&source)) << "the input stays";
  ZenJitRtTupFree(nullptr, result);

  EXPECT_EQ(5, ZenJitRtDevDummy(1, 2, 3));
}

} // namespace
