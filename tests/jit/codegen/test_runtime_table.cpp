// The run-time function table in a module: every name declared once, bound
// to an engine address (one built in IR), every external name of a lowered
// module resolved through it, and the operation-code maps.
#include "jit_codegen_test_support.h"

#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitRuntimeTable.h"

#include <llvm/IR/Module.h>

#include <set>

namespace {

using jittest::CodeGenTest;

TEST_F(CodeGenTest, FrameDeclaresTheWholeTable) {
  ZenJitCodeGen gen(nullptr, "f");
  const auto &map = gen.GetRuntimeFunctionMap();
  size_t bound = 0;
  std::set<void *> accessAddresses;
  for (const auto &[name, function] : map) {
    ASSERT_NE(nullptr, function) << name;
    if (name == ZenJitIsNotZeroName) {
      EXPECT_FALSE(function->isDeclaration()) << "built in IR";
      EXPECT_EQ("fun__IsNotZero", function->getName().str());
      continue;
    }
    void *address = gen.GetEngine()->getPointerToGlobalIfAvailable(function);
    EXPECT_NE(nullptr, address) << name;
    bound += address != nullptr;
    if (name.rfind("@c__access_ptr_arr_", 0) == 0)
      accessAddresses.insert(address);
  }
  EXPECT_EQ(99u, map.size());
  EXPECT_EQ(98u, bound);
  EXPECT_EQ(1u, accessAddresses.size()) << "seven names of one function";

  EXPECT_TRUE(map.at("@c__IF_call_zarlib_op")->isVarArg());
  EXPECT_EQ(3u, map.at("@c__IF_call_zarlib_op")->arg_size());
  EXPECT_TRUE(map.at("@c__VarMngrIgnore")->isVarArg());
  EXPECT_EQ(0u, map.at("__dev_dummy")->arg_size());
  EXPECT_FALSE(map.at("@c__call_compare_op")->isVarArg());
  EXPECT_EQ(11u, map.at("@c__call_compare_op")->arg_size());
  EXPECT_EQ(gen.FindRuntimeFunction("nothing"), nullptr);
  EXPECT_EQ(gen.VerifyFunctions().find("fun__IsNotZero"), std::string::npos);
}

TEST_F(CodeGenTest, EveryExternalNameOfALoweredModuleResolves) {
  ZenProcedure *proc = Procedure("p", {"A"}, {"B"}, {"X := A + 1", "B := X * 2.5", "Y := 'text'"});
  ZenJitCodeGen &gen = Lower(proc);
  EXPECT_EQ("", gen.VerifyFunctions());
  std::set<std::string> called;
  for (llvm::Function &f : *gen.GetModule()) {
    for (llvm::BasicBlock &b : f)
      for (llvm::Instruction &i : b)
        if (auto *call = llvm::dyn_cast<llvm::CallInst>(&i))
          if (llvm::Function *callee = call->getCalledFunction())
            called.insert(callee->getName().str());
  }
  EXPECT_TRUE(called.count("@c__tup_alloc"));
  for (llvm::Function &f : *gen.GetModule()) {
    if (!f.isDeclaration())
      continue;
    SCOPED_TRACE(f.getName().str());
    EXPECT_EQ(&f, gen.FindRuntimeFunction(f.getName().str()));
    EXPECT_NE(nullptr, gen.GetEngine()->getPointerToGlobalIfAvailable(&f));
  }
}

TEST(JitOpCodes, NamesMapToTheFastPathCodes) {
  EXPECT_EQ(15, UnaryTupleOpCodes().at("tanh"));
  EXPECT_EQ(15, UnaryTupleOpCodes().at("tuple_tanh"));
  EXPECT_EQ(36, UnaryTupleOpCodes().at("length"));
  EXPECT_EQ(0, BinaryTupleOpCodes().at("add"));
  EXPECT_EQ(0u, UnaryTupleOpCodes().count("add") + CompareTupleOpCodes().count("add"));
  EXPECT_EQ(0, CompareTupleOpCodes().at("equal"));
  EXPECT_EQ(0u, UnaryTupleOpCodes().count("equal") + BinaryTupleOpCodes().count("equal"));
  for (const auto *map : {&UnaryTupleOpCodes(), &BinaryTupleOpCodes(), &CompareTupleOpCodes()})
    EXPECT_EQ(0u, map->count("tuple_concat"));
  EXPECT_EQ(74u, UnaryTupleOpCodes().size());
  EXPECT_EQ(30u, BinaryTupleOpCodes().size());
  EXPECT_EQ(18u, CompareTupleOpCodes().size());
}

} // namespace
