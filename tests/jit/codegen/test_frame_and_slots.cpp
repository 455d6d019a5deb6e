// The procedure frame, the allocation chain of slots and line-local
// temporaries.
#include "jit_codegen_test_support.h"

#include "jit/codegen/ZenJitTextError.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>

namespace {

using jittest::CodeGenTest;

TEST_F(CodeGenTest, EmptyProcedureHasTheWholeFrame) {
  ZenProcedure *proc = Procedure("empty", {}, {}, {});
  Lower(proc);
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK-LABEL: define %0* @compiled(i64 %zeph_context)
CHECK: allocate_variable:
CHECK: %"@CURRENT_EXCEPTION" = alloca %0*
CHECK: call void (...) @"@c__VarMngrIgnore"(i32* %"@CURRENT_EXCEPTION_CODE")
CHECK: %"!NAME_ZEPH_CONTEXT" = alloca i64
CHECK: open_var_mngr:
CHECK-NEXT: load i64, i64* %"!NAME_ZEPH_CONTEXT"
CHECK-NEXT: call void @"@c__VarMngrInit"
CHECK-NEXT: br label %entry
CHECK: entry:
CHECK: call void @"@c__VarMngrFree"
CHECK-NEXT: ret %0* null
CHECK: final_catch:
CHECK: call void @"@c__VarMngrFree"
CHECK: %[[EX:current_exception[0-9]*]] = load %0*
CHECK-NEXT: ret %0* %[[EX]]
CHECK: final_catch_build_ex:
CHECK: call void @"@c__BuildException"
CHECK-NEXT: br label %final_catch
CHECK: final_merge:
CHECK-NEXT: ret %0* null
CHECK: free_local_vars_exec_stopped:
CHECK: call void @"@c__VarMngrFree"
CHECK: call void @fun__CreateException(%0** %"@CURRENT_EXCEPTION", i64 21)
CHECK-LABEL: define void @fun__CreateException(
CHECK: call i32 @"@c__ZLICreateElements"(%0* %{{.*}}, i32 8)
)"));
  EXPECT_EQ(1u, gen->GetTryStack().size()) << "level 0 only";
}

TEST_F(CodeGenTest, EveryLineStartsWithAStopCheck) {
  ZenProcedure *proc = Procedure("p", {}, {}, {"X := 1", "Y := 2"});
  Lower(proc);
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK: entry:
CHECK-NEXT: load i64, i64* %"!NAME_ZEPH_CONTEXT"
CHECK-NEXT: %"#ret_is_exec_stopped" = call i32 (i64, ...) @"@c__IF_call_is_exec_stopped"
CHECK-NEXT: %is_error = icmp ne i32 %"#ret_is_exec_stopped", 2
CHECK-NEXT: br i1 %is_error, label %free_local_vars_exec_stopped, label %no_error
CHECK-COUNT-1: call i32 (i64, ...) @"@c__IF_call_is_exec_stopped"
CHECK-NOT: call i32 (i64, ...) @"@c__IF_call_is_exec_stopped"
)"));
}

TEST_F(CodeGenTest, AllocationChainRunsSlotsInCreationOrder) {
  ZenJitCodeGen gen(nullptr, "f");
  llvm::AllocaInst *a = gen.AllocateVariable("#t", "@TUPLE", false, 0, nullptr, false);
  llvm::AllocaInst *b = gen.AllocateVariable("#t", "@TUPLE", false, 0, nullptr, false);
  EXPECT_NE(a, b) << "temporaries are never looked up";
  // The chain ends in "entry" and each block branches to the next.
  llvm::BasicBlock *block = &gen.GetFunction()->getEntryBlock();
  int allocationBlocks = 0;
  while (block->getName().startswith("allocate_variable")) {
    ++allocationBlocks;
    block = llvm::cast<llvm::BranchInst>(block->getTerminator())->getSuccessor(0);
  }
  EXPECT_EQ(6, allocationBlocks) << "4 exception variables and 2 temporaries";
  EXPECT_EQ("entry", block->getName().str());
  EXPECT_EQ(b->getParent(), a->getParent()->getNextNode());

  gen.AllocateVariable("X", "@TUPLE", false, 0, nullptr, false);
  EXPECT_THROW(gen.AllocateVariable("X", "@TUPLE", false, 0, nullptr, false), ZenJitTextError);
  EXPECT_THROW(gen.AllocateVariable("#z", "Zerror", true, 0, nullptr, false), ZenJitTextError);
  EXPECT_NO_THROW(gen.AllocateVariable("#z", "Zerror", true, 0,
                                       ZenJitCodeGen::MakeTypedConstant("Zerror", 2), false));
}

TEST_F(CodeGenTest, LineLocalsAreReusedByTheNextLine) {
  ZenJitCodeGen gen(nullptr, "f");
  gen.ResetLineLocals();
  llvm::AllocaInst *first = gen.AllocateLineLocal("#a", "@TUPLE");
  llvm::AllocaInst *second = gen.AllocateLineLocal("#b", "@TUPLE");
  EXPECT_NE(first, second);
  gen.ResetLineLocals();
  EXPECT_EQ(second, gen.AllocateLineLocal("#c", "@TUPLE")) << "last created first";
  EXPECT_EQ(first, gen.AllocateLineLocal("#d", "@TUPLE"));
  EXPECT_NE(first, gen.AllocateLineLocal("#e", "@TUPLE")) << "a third one is new";

  testing::internal::CaptureStdout();
  EXPECT_THROW(gen.AllocateVariable("#f", "@TUPLE", true, 0, nullptr, true), ZenJitTextError);
  EXPECT_EQ("invalid line local: #f, @TUPLE, 1, 0\n", testing::internal::GetCapturedStdout());
}

TEST_F(CodeGenTest, UnsupportedLinesLeaveTheProcedureToTheInterpreter) {
  for (const char *line : {"dev_set_system ('flush_graphic', 'true')",
                           "dev_get_system ('engine_environment', E)"}) {
    SCOPED_TRACE(line);
    ZenProcedure *proc = Procedure("p", {}, {}, {line});
    EXPECT_THROW(Lower(proc), ZenJitTextError);
  }
}

TEST_F(CodeGenTest, TheEnvironmentsSwitchesCallTheirRuntimeFunctions) {
  const struct {
    const char *line;
    const char *patterns;
  } cases[] = {
      {"dev_set_check ('~give_error')",
       "CHECK: call i32 @\"@c__set_give_error\"(i64 %{{[0-9]+}}, %{{.*}}*\n"
       "CHECK: store i32 11, i32* %\"@CURRENT_EXCEPTION_TYPE\""},
      {"dev_update_time ('off')",
       "CHECK: call i32 (i64, ...) @\"@c__IF_call_zeph_update_time\"(i64 %{{[0-9]+}}, %{{.*}}*\n"
       "CHECK: store i32 11, i32* %\"@CURRENT_EXCEPTION_TYPE\""},
      {"throw ([1])",
       "CHECK: call void @\"@c__NoteThrow\"(i64 %{{[0-9]+}}, i64 {{[1-9][0-9]*}})"},
      {"insert ([1, 2], 5, 0, T)",
       "CHECK: call i32 @insert(%{{.*}}* %{{[0-9a-z_]+}}, %{{.*}}* %{{[0-9a-z_]+}}, %{{.*}}* %{{[0-9a-z_]+}}, "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    Lower(Procedure("p", {}, {}, {c.line}));
    ASSERT_EQ("", gen->VerifyFunctions());
    EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), c.patterns));
  }
}

// A passing check costs no call: give_error is asked only once an
// operator's status has failed.
TEST_F(CodeGenTest, GiveErrorIsAskedOnlyAfterAFailedCheck) {
  Lower(Procedure("p", {}, {}, {"dev_update_time ('off')"}));
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(),
                                   "CHECK: call i32 (i64, ...) @\"@c__IF_call_zeph_update_time\"\n"
                                   "CHECK-NOT: @c__get_give_error\n"
                                   "CHECK: br i1 %is_error{{[0-9]*}}, label %operation_failed, label %no_error{{[0-9]*}}\n"
                                   "CHECK: operation_failed:\n"
                                   "CHECK-NEXT: load\n"
                                   "CHECK-NEXT: call i32 @\"@c__get_give_error\"\n"));
}

} // namespace
