// Built-in functions and operator lines: the fast path where the operation
// has one, the library operator otherwise, and the values both give when
// the compiled procedure runs.
#include "jit_codegen_test_support.h"

#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/ztuple_ops.h>

namespace {

using jittest::CodeGenTest;

TEST_F(CodeGenTest, FunctionsTakeTheFastPathWhereTheyHaveOne) {
  struct Case {
    const char *line;
    const char *patterns;
  };
  const Case cases[] = {
      {"X := sin(A)",
       // The result slot starts from "no value" so a failure hands on nothing stale.
       "CHECK: store %0* null, %0** %\"#tmpvar_ct\"\n"
       "CHECK: call void @\"@c__call_tuple_unary\"(i64 %{{[0-9]+}}, i32 5,\n"
       "CHECK: br i1 %{{[0-9]+}}, label %zarlib_op__set_output, label %zarlib_op__noopt\n"
       "CHECK: zarlib_op__noopt:\n"
       "CHECK: %\"#zarlib_op_return_val\" = call i32 (i64, i32, i32, ...) @\"@c__IF_call_zarlib_op\"(i64 %{{[0-9]+}}, i32 0, i32\n"
       // A failed operation of an expression is raised whatever give_error says.
       "CHECK: zarlib_op__set_output:\n"
       "CHECK: store i32 9, i32* %\"@CURRENT_EXCEPTION_TYPE\""},
      {"X := subset(A, 1)",
       "CHECK-NOT: @\"@c__call_tuple_\n"
       "CHECK: zarlib_op__noopt:\n"
       "CHECK: @\"@c__IF_call_zarlib_op\"(i64 %{{[0-9]+}}, i32 0, i32"},
      {"X := A < 3",
       "CHECK: call void @\"@c__call_tuple_compare\"(i64 %{{[0-9]+}}, i32 4,"},
      {"tuple_add (A, 1, X)",
       "CHECK: store %0* null, %0** %\"#tmpvar_ct_op_retval\"\n"
       "CHECK: call void @\"@c__call_tuple_binary\"(i64 %{{[0-9]+}}, i32 0,\n"
       "CHECK: @\"@c__IF_call_zarlib_op\"(i64 %{{[0-9]+}}, i32 1, i32\n"
       "CHECK: zarlib_op__set_output:\n"
       "CHECK: store i32 2, i32* %\"@CURRENT_EXCEPTION_TYPE\"\n"
       "CHECK: bb_val_is_valid:"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    program = std::make_unique<ZenProgram>();
    Lower(Procedure("p", {"A"}, {}, {c.line}));
    ASSERT_EQ("", gen->VerifyFunctions());
    EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), c.patterns));
  }
}

TEST_F(CodeGenTest, VectorEqualityComparesTheContainers) {
  auto vectorInput = [this](const std::string &line) {
    program = std::make_unique<ZenProgram>();
    ZenProcedure *proc = program->AddProcedure("p");
    proc->GetInterface()->SetParam(2, 0, new ZenParamDescr(2, "V", ZenVarType(1, 1), "", ""));
    EXPECT_NE(nullptr, proc->AddLineFromText(line, 0));
    proc->RefreshAfterEdit();
    return proc;
  };
  Lower(vectorInput("X := V == V"));
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(),
                                   "CHECK: call i32 @\"@c__vector_compare\"(i64 %{{[0-9]+}}, i64 "
                                   "%{{[0-9]+}}, i64 %{{[0-9]+}}, i32 1,"));
}

class CompiledOperators : public CodeGenTest {
protected:
  using Entry = Zctuple *(int64_t, Zctuple *, Zctuple **);
  std::string Run(const std::string &line, const ZCTUPLE &input) {
    program = std::make_unique<ZenProgram>();
    Lower(Procedure("p", {"A"}, {"B"}, {line}));
    EXPECT_EQ("", gen->VerifyFunctions());
    ZenJitEngineContext ctx(nullptr);
    Zctuple *out = nullptr;
    Zctuple *ex = Entry_()(reinterpret_cast<int64_t>(&ctx), const_cast<ZCTUPLE *>(&input), &out);
    std::string text = ex ? "exception" : Text(out);
    ZenJitRtTupFree(&ctx, out);
    ZenJitRtTupFree(&ctx, ex);
    ctx.GetTuplePool()->DestroyAll();
    return text;
  }
  Entry *Entry_() { return CodeGenTest::Entry<Entry>(); }
  static std::string Text(const Zctuple *t) {
    std::string out;
    for (Zlong i = 0; t && i < t->length; ++i) {
      Zcpar e = ZctGetCPar(t, i);
      char buf[64];
      if (e.type == Z_TYPE_INT)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(e.par.l));
      else if (e.type == Z_TYPE_REAL)
        std::snprintf(buf, sizeof buf, "%.6g", e.par.d);
      else
        std::snprintf(buf, sizeof buf, "?");
      out += (i ? " " : "") + std::string(buf);
    }
    return out;
  }
};

TEST_F(CompiledOperators, ResultsEqualTheLibraryOperators) {
  const ZCTUPLE one(1, 0.5), three(3, Zlong(2));
  struct Case {
    const char *line;
    const ZCTUPLE &input;
    Zerror (*op)(Zctuple, Zctuple *);
  };
  const Case unary[] = {
      {"B := sin(A)", one, T_tuple_sin},   {"B := sin(A)", three, T_tuple_sin},
      {"B := sqrt(A)", three, T_tuple_sqrt}, {"B := -A", three, T_tuple_neg},
      {"B := abs(A)", one, T_tuple_abs},
  };
  for (const Case &c : unary) {
    SCOPED_TRACE(c.line);
    ZCTUPLE expected;
    ASSERT_EQ(2, c.op(c.input, &expected));
    EXPECT_EQ(Text(&expected), Run(c.line, c.input));
  }
  EXPECT_EQ("1 2 3", Run("B := [1:3]", ZCTUPLE(1, Zlong(0))));
  EXPECT_EQ("5 3 1", Run("B := [5:-2:0]", ZCTUPLE(1, Zlong(0))));
  EXPECT_EQ("1", Run("B := A == 2", ZCTUPLE(1, Zlong(2))));
  EXPECT_EQ("0", Run("B := A != 2", ZCTUPLE(1, Zlong(2))));
  EXPECT_EQ("3", Run("tuple_add (A, 1, B)", ZCTUPLE(1, Zlong(2))));
  EXPECT_EQ("3 3 3", Run("tuple_add (A, 1, B)", ZCTUPLE(3, Zlong(2))));
}

TEST_F(CompiledOperators, FailedFunctionRaisesWhateverGiveErrorSays) {
  // An expression function's failure is an error even with give_error off.
  EXPECT_EQ("exception", Run("B := A / 0", ZCTUPLE(1, Zlong(1))));
}

} // namespace
