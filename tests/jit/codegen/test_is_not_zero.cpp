// The condition test built into every module, run as machine code, and the
// member addresses it is made of.
#include "jit_codegen_test_support.h"

#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "jit/runtime/ZenJitRuntime.h"

#include <zarvik/zctuple.hpp>

#include <llvm/IR/Constants.h>

namespace {

using jittest::CodeGenTest;

TEST_F(CodeGenTest, IsNotZeroAcceptsExactlyOneInteger) {
  Lower(nullptr);
  ASSERT_EQ("", gen->VerifyFunctions());
  EXPECT_EQ("", jittest::FileCheck(gen->PrintModule(), R"(
CHECK-LABEL: define i32 @fun__IsNotZero(
CHECK: entry__IsNotZero:
CHECK: %num = load i64
CHECK: length_ok:
CHECK: %type = load i32
CHECK: type_ok:
CHECK: %val.l = load i64
CHECK: is_zero:
CHECK-NEXT: ret i32 3
CHECK: is_not_zero:
CHECK-NEXT: ret i32 2
)"));
  auto *isNotZero = Entry<int(Zctuple *)>("fun__IsNotZero");
  ASSERT_NE(nullptr, isNotZero);
  struct Case {
    const char *what;
    ZCTUPLE value;
    int answer;
  };
  Case cases[] = {
      {"empty", ZCTUPLE(), 1401},
      {"two values", ZCTUPLE(2, Zlong(1)), 1401},
      {"real 1.0", ZCTUPLE(1, 1.0), 1201},
      {"real 0.0", ZCTUPLE(1, 0.0), 1201},
      {"zero", ZCTUPLE(1, Zlong(0)), 3},
      {"negative", ZCTUPLE(1, Zlong(-4)), 2},
      {"one", ZCTUPLE(1, Zlong(1)), 2},
  };
  for (Case &c : cases)
    EXPECT_EQ(c.answer, isNotZero(&c.value)) << c.what;
}

TEST_F(CodeGenTest, MemberPathsAndTheirFailures) {
  ZenJitCodeGen gen(nullptr, "f");
  llvm::IRBuilder<> &b = gen.GetBuilder();
  llvm::Value *tuple = llvm::Constant::getNullValue(GetLlvmType("@TUPLE"));
  // Built while the builder is in "entry": the insertion point is kept.
  llvm::BasicBlock *before = b.GetInsertBlock();
  gen.BuildIsNotZeroFunction();
  EXPECT_EQ(before, b.GetInsertBlock());
  EXPECT_EQ(GetLlvmType("double*"), gen.GenTupleMemberPtr(tuple, "val.d")->getType());
  EXPECT_EQ(GetLlvmType("INT4_8*"), gen.GenTupleMemberPtr(tuple, "val.l")->getType());
  EXPECT_EQ(GetLlvmType("char**"), gen.GenTupleMemberPtr(tuple, "val.s")->getType());
  EXPECT_EQ(GetLlvmType("INT4_8*"), gen.GenTupleMemberPtr(tuple, "num")->getType());
  testing::internal::CaptureStdout();
  EXPECT_THROW(gen.GenTupleMemberPtr(tuple, "val.x"), ZenJitTextError);
  EXPECT_EQ("Invalid tuple access: <val.x>", testing::internal::GetCapturedStdout());
}

} // namespace
