//===- ZenJitCodeGenTuple.cpp - Inline tuple test and member access -------===//
//
// Conditions are tested by reading the tuple record directly, the most
// frequent test of compiled code needing no call into the engine.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Module.h>

#include <cstdio>

llvm::Constant *ZenJitCodeGen::MakeTypedConstant(const std::string &typeName, uint64_t value) {
  llvm::Type *type = GetLlvmType(typeName);
  if (!type->isIntegerTy())
    ThrowJitNull("itype", 755);
  return llvm::ConstantInt::get(type, value, false);
}

llvm::Value *ZenJitCodeGen::GenTupleMemberPtr(llvm::Value *tuple, const std::string &path) {
  const std::string resultName = "tuple_member_" + path;
  llvm::Type *record = GetLlvmType("Zctuple");
  llvm::Type *i32 = GetLlvmType("int");
  const int32_t index = GetLlvmMemberIndex(path);
  if (index != -1)
    return m_builder.CreateGEP(record, tuple,
                               {llvm::ConstantInt::get(i32, 0), llvm::ConstantInt::get(i32, index)},
                               resultName);
  if (path.rfind("val.", 0) == 0) {
    const char *view = path == "val.l" ? "INT4_8*" : path == "val.d" ? "double*"
                       : path == "val.s"   ? "char**"
                                           : nullptr;
    if (view) {
      llvm::Value *raw = m_builder.CreateGEP(
          record, tuple,
          {llvm::ConstantInt::get(i32, 0), llvm::ConstantInt::get(i32, GetLlvmMemberIndex("__val"))},
          "tuple_member_uncast");
      return m_builder.CreateBitCast(raw, GetLlvmType(view), resultName);
    }
  }
  std::printf("Invalid tuple access: <%s>", path.c_str());
  std::fflush(stdout);
  throw ZenJitTextError("Invalid tuple access");
}

llvm::Function *ZenJitCodeGen::BuildIsNotZeroFunction() {
  llvm::Type *intType = GetLlvmType("int");
  auto *type = llvm::FunctionType::get(intType, {GetLlvmType("@TUPLE")}, false);
  llvm::Function *f = llvm::Function::Create(type, llvm::Function::ExternalLinkage,
                                             "fun__IsNotZero", m_module);
  llvm::IRBuilderBase::InsertPointGuard keep(m_builder);

  auto block = [&](const char *name) { return llvm::BasicBlock::Create(GetContext(), name, f); };
  llvm::BasicBlock *entry = block("entry__IsNotZero");
  llvm::BasicBlock *lengthOk = block("length_ok");
  llvm::BasicBlock *lengthNotOk = block("length_not_ok");
  llvm::BasicBlock *typeOk = block("type_ok");
  llvm::BasicBlock *typeNotOk = block("type_not_ok");
  llvm::BasicBlock *isZero = block("is_zero");
  llvm::BasicBlock *isNotZero = block("is_not_zero");
  llvm::Value *tuple = f->getArg(0);
  auto ret = [&](llvm::BasicBlock *b, uint64_t v) {
    m_builder.SetInsertPoint(b);
    m_builder.CreateRet(llvm::ConstantInt::get(intType, v));
  };

  m_builder.SetInsertPoint(entry);
  llvm::Value *num = m_builder.CreateLoad(GetLlvmType("INT4_8"), GenTupleMemberPtr(tuple, "num"), "num");
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(num, MakeTypedConstant("INT4_8", 1)), lengthOk,
                         lengthNotOk);
  ret(lengthNotOk, 1401);
  m_builder.SetInsertPoint(lengthOk);
  llvm::Value *t = m_builder.CreateLoad(GetLlvmType("ZINT"), GenTupleMemberPtr(tuple, "type"), "type");
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(t, MakeTypedConstant("ZINT", 1)), typeOk, typeNotOk);
  ret(typeNotOk, 1201);
  m_builder.SetInsertPoint(typeOk);
  llvm::Value *v = m_builder.CreateLoad(GetLlvmType("INT4_8"), GenTupleMemberPtr(tuple, "val.l"), "val.l");
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(v, MakeTypedConstant("INT4_8", 0)), isZero, isNotZero);
  ret(isZero, 3);
  ret(isNotZero, 2);
  return f;
}
