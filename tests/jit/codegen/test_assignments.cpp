// Constants, operations and assignments: the emitted calls, and the values
// the compiled function produces when it runs.
#include "jit_codegen_test_support.h"

#include "execution/ZenExecInstMain.h"
#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/zmemory.h>

namespace {

using jittest::CodeGenTest;

using jittest::Dump;

TEST_F(CodeGenTest, StoredSingleConstantIsOneAllocationAndOneSet) {
  Lower(Procedure("p", {}, {}, {"X := 5"}));
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK: entry:
CHECK: @"@c__IF_call_is_exec_stopped"
CHECK: call i32 @"@c__tup_alloc"(i64 %{{[0-9]+}}, i32 1, %0** %"#tmpconst_tuple")
CHECK: call i32 @"@c__ZLISetL"(%0* %{{[0-9]+}}, i32 0, i64 5)
CHECK-NOT: @"@c__ZLISetL"
CHECK: bb_val_is_valid:
CHECK: %temp_clear_tuple = load %0*, %0** %X
CHECK: call i32 @"@c__tup_free"
CHECK: store %0* %{{[0-9]+}}, %0** %X
CHECK: bb_continue:
)"));
}

TEST_F(CodeGenTest, ConstantShapes) {
  struct Case {
    const char *line;
    const char *patterns;
  };
  const Case cases[] = {
      {"X := []", "CHECK: call i32 @\"@c__tup_alloc\"(i64 %{{[0-9]+}}, i32 0,\n"
                  "CHECK-NOT: call i32 @\"@c__ZLISet\n"
                  "CHECK: define void @fun__CreateException"},
      {"X := [1, 2]", "CHECK-NOT: call i32 @\"@c__tup_alloc\"\n"
                      "CHECK: call i32 @\"@c__CopyTuple\"(i64 %{{[0-9]+}}, %0* inttoptr"},
      {"X := 'abc'", "CHECK: call i32 @\"@c__ZLISetS\"(%0* %{{[0-9]+}}, i32 0, i8* inttoptr"},
      {"X := 2.5", "CHECK: call i32 @\"@c__ZLISetD\"(%0* %{{[0-9]+}}, i32 0, double 2.500000e+00)"},
      {"X := Y + 1\nY := 2", "CHECK: call i32 @\"@c__tuple_attach_ptr\"\n"
                     "CHECK: call void @\"@c__call_tuple_binary\"(i64 %{{[0-9]+}}, i32 0,\n"
                     "CHECK: zarlib_op__noopt:\n"
                     "CHECK: call i32 (i64, i32, i32, ...) @\"@c__IF_call_zarlib_op\"(i64 %{{[0-9]+}}, i32 0, i32\n"
                     "CHECK: zarlib_op__set_output:"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    program = std::make_unique<ZenProgram>();
    std::vector<std::string> lines;
    std::string text = c.line;
    for (size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
      lines.push_back(text.substr(0, at));
    lines.push_back(text);
    Lower(Procedure("p", {}, {}, lines));
    ASSERT_EQ("", gen->VerifyFunctions());
    EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), c.patterns));
  }
}

TEST_F(CodeGenTest, UninitialisedInputRaisesTheControlError) {
  // Y has its type from the second line but no value when the first runs.
  Lower(Procedure("p", {}, {}, {"X := Y", "Y := 1"}));
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK: icmp ne %0* %{{[0-9]+}}, null
CHECK: br i1 %{{[0-9]+}}, label %bb_is_init, label %bb_error
CHECK: bb_error:
CHECK: store i32 1301, i32* %"@CURRENT_EXCEPTION_CODE"
CHECK: store i32 8, i32* %"@CURRENT_EXCEPTION_TYPE"
CHECK: br i1 true, label %final_catch_build_ex, label %bb_is_init
CHECK: bb_is_init:
CHECK: call i32 @"@c__CopyTuple"
)"));
}

using jittest::CompiledRun;

TEST_F(CompiledRun, ArithmeticGivesTheInterpretersValues) {
  struct Case {
    std::vector<std::string> lines;
    ZCTUPLE input;
    std::string output;
  };
  const Case cases[] = {
      {{"B := 5"}, ZCTUPLE(1, Zlong(0)), "5"},
      {{"B := A + 1"}, ZCTUPLE(1, Zlong(41)), "42"},
      {{"X := A * 2", "B := X - 0.5"}, ZCTUPLE(1, Zlong(3)), "5.500000"},
      {{"B := A + 1"}, ZCTUPLE(3, Zlong(1)), "2 2 2"},   // the operator, not the fast path
      {{"B := A + 'x'"}, ZCTUPLE(1, Zlong(1)), "'1x'"},  // declined: strings
      {{"B := [1, 2]"}, ZCTUPLE(1, Zlong(0)), "1 2"},
      {{"B := -A"}, ZCTUPLE(1, Zlong(7)), "-7"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines.front());
    program = std::make_unique<ZenProgram>();
    EXPECT_EQ(c.output, Run(c.lines, c.input));
  }
}

TEST_F(CompiledRun, FailedOperatorReturnsTheExceptionTuple) {
  std::string exception;
  // Lengths 2 and 3 do not pair: the operator fails, give_error is on.
  EXPECT_EQ("null", Run({"B := A + [1, 2, 3]"}, ZCTUPLE(2, Zlong(1)), &exception));
  // The interpreter's form: the parameter's mark, then the library's count
  // error of the operation.
  EXPECT_EQ(0u, exception.find("1301 1402 ")) << exception;
  EXPECT_NE(std::string::npos, exception.find("in operation: add")) << exception;
  EXPECT_NE(std::string::npos, exception.find("'p'")) << exception;
}

} // namespace

namespace {

// The execution instance does not run: the first line's stop check ends the
// call with the stop tuple after freeing the variables.
TEST_F(CodeGenTest, StopCheckEndsTheCallWithTheStopTuple) {
  Lower(Procedure("p", {}, {"B"}, {"X := 5", "B := X"}));
  auto *entry = Entry<Zctuple *(int64_t, Zctuple **)>();
  ASSERT_NE(nullptr, entry);
  std::shared_ptr<ZenExecInstMain> inst = program->GetExecInst(0);
  ZenJitEngineContext ctx(inst.get());
  Zctuple *out = nullptr;
  Zctuple *ex = entry(reinterpret_cast<int64_t>(&ctx), &out);
  ASSERT_NE(nullptr, ex);
  EXPECT_EQ(8, ex->length);
  EXPECT_EQ(21, ZctGetL(ex, 0, 0));
  EXPECT_EQ(nullptr, out) << "no output is handed over";
  EXPECT_TRUE(ctx.GetVarMngrs().empty());
  ZenJitRtTupFree(&ctx, ex);
  ctx.GetTuplePool()->DestroyAll();
}

} // namespace

namespace {

// What the compiled procedure keeps (engine, line records, texts, prepared
// constants) is enough to run it after the generator is gone.
TEST_F(CodeGenTest, CompiledCodeOutlivesItsGenerator) {
  Lower(Procedure("p", {"A"}, {"B"}, {"X := [1, 'two']", "B := A + X"}));
  auto engine = gen->TakeEngine();
  auto records = gen->TakeLineInformation();
  auto texts = gen->TakeStringCopies();
  auto constants = gen->TakeConstantTuples();
  EXPECT_FALSE(records.empty());
  EXPECT_FALSE(constants.empty());
  gen.reset();
  engine->finalizeObject();
  auto *entry = reinterpret_cast<Zctuple *(*)(int64_t, Zctuple *, Zctuple **)>(
      engine->getFunctionAddress("compiled"));
  ASSERT_NE(nullptr, entry);
  ZenJitEngineContext ctx(nullptr);
  ZCTUPLE a(1, Zlong(1));
  Zctuple *out = nullptr;
  EXPECT_EQ(nullptr, entry(reinterpret_cast<int64_t>(&ctx), &a, &out));
  EXPECT_EQ("2 '1two'", Dump(out));
  ZenJitRtTupFree(&ctx, out);
  ctx.GetTuplePool()->DestroyAll();
  for (Zctuple *t : constants)
    ZLIDestroyTuple(t);
  for (char *text : texts)
    ZXFree(text);
}

} // namespace
