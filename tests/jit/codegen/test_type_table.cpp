// The type names of compiled code and the layout of the tuple record as
// LLVM sees it.
#include "jit/codegen/ZenJitCodeGen.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Module.h>

#include <zarvik/ztypes.h>

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(JitTypeTable, NamesShareTypesAndAddPointerLevels) {
  EXPECT_EQ(GetLlvmType("@TUPLE"), GetLlvmType("Zctuple*"));
  EXPECT_EQ(GetLlvmType("@TUPLE*"), llvm::PointerType::get(GetLlvmType("@TUPLE"), 0));
  EXPECT_EQ(GetLlvmType("INT8"), GetLlvmType("ZINT8"));
  for (const char *name : {"ZINT", "INT4", "Zerror"})
    EXPECT_EQ(GetLlvmType("int"), GetLlvmType(name)) << name;
  for (const char *name : {"@VECTOR", "@ICONIC", "Zkey", "Zhandle", "@ZEPH_CONTEXT", "@GLOBAL_ZEN_VAR", "@PTR"})
    EXPECT_TRUE(GetLlvmType(name)->isIntegerTy(64)) << name;
  EXPECT_TRUE(GetLlvmType("Zphandle")->isPointerTy());
  EXPECT_TRUE(GetLlvmType("Zpar")->isDoubleTy());
  InitLlvmTypeTable(); // a second and third build change nothing
  InitLlvmTypeTable();
  EXPECT_EQ(GetLlvmType("@TUPLE"), GetLlvmType("Zctuple*"));
}

TEST(JitTypeTable, UnknownNamesThrowTheInternalError) {
  for (const char *name : {"foo*", "***", ""}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    try {
      GetLlvmType(name);
      ADD_FAILURE() << "no exception";
    } catch (const ZenJitTextError &error) {
      EXPECT_STREQ("NULL==type @ ../../source/devtools/zengine/parser/ZenJitCodeGen:211", error.what());
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    if (std::string(name) == "foo*")
      EXPECT_EQ("Unknown type: <foo*> -> <foo>\n", printed);
  }
}

TEST(JitTypeTable, TupleRecordMatchesTheLibrarysLayout) {
  EXPECT_EQ(6, GetLlvmMemberIndex("num"));
  EXPECT_EQ(9, GetLlvmMemberIndex("elem"));
  EXPECT_EQ(0, GetLlvmMemberIndex("__val"));
  EXPECT_EQ(1, GetLlvmMemberIndex("type"));
  EXPECT_EQ(7, GetLlvmMemberIndex("capacity"));
  EXPECT_EQ(8, GetLlvmMemberIndex("free"));
  EXPECT_EQ(-1, GetLlvmMemberIndex("val"));

  llvm::DataLayout layout("e-m:e-p270:32:32-p271:32:32-p272:64:64-i64:64-f80:128-n8:16:32:64-S128");
  auto *record = llvm::cast<llvm::StructType>(GetLlvmType("Zctuple"));
  const llvm::StructLayout *l = layout.getStructLayout(record);
  EXPECT_EQ(sizeof(Zctuple), l->getSizeInBytes());
  EXPECT_EQ(offsetof(Zctuple, type), l->getElementOffset(1));
  EXPECT_EQ(offsetof(Zctuple, length), l->getElementOffset(6));
  EXPECT_EQ(offsetof(Zctuple, capacity), l->getElementOffset(7));
  EXPECT_EQ(offsetof(Zctuple, storage), l->getElementOffset(8));
  EXPECT_EQ(offsetof(Zctuple, elem), l->getElementOffset(9));
}

TEST(JitTypeTable, TypedConstantsAreCutToTheirWidth) {
  auto *c = llvm::cast<llvm::ConstantInt>(ZenJitCodeGen::MakeTypedConstant("INT4", 21));
  EXPECT_EQ(32u, c->getBitWidth());
  EXPECT_EQ(21u, c->getZExtValue());
  auto *allOnes = llvm::cast<llvm::ConstantInt>(ZenJitCodeGen::MakeTypedConstant("INT4", uint64_t(-1)));
  EXPECT_TRUE(allOnes->isMinusOne());
  int probe = 0;
  auto *address = llvm::cast<llvm::ConstantInt>(
      ZenJitCodeGen::MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(&probe)));
  EXPECT_EQ(64u, address->getBitWidth());
  EXPECT_EQ(reinterpret_cast<uint64_t>(&probe), address->getZExtValue());
}

} // namespace
