//===- ZenJitCodeGenCalls.cpp - Procedure calls and call wrappers ---------===//
//
// A procedure call returns an exception tuple rather than a status; a
// non-null tuple goes straight to the catch block of the innermost open
// handler. The wrappers unpack the argument array the interpreter and the
// run-time procedure call hand over (element 0 the context, then one word
// per parameter in group order).
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "operatordb/ZenParamDescr.h"
#include "operatordb/ZenOperationId.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Module.h>

namespace {

int32_t Dimension(ZenProcedure *procedure, int group, size_t index) {
  ZenParamDescr *param = procedure->GetParamDescr(group, static_cast<uint64_t>(index));
  return param ? param->GetType().dimension : 0;
}

} // namespace

void ZenJitCodeGen::GenProcCallErrorCheck(llvm::Value *error, llvm::Value *correct) {
  if (!error)
    ThrowJitNull("err_val", 3310);
  if (!correct)
    ThrowJitNull("correct_val", 3311);
  llvm::BasicBlock *yesError = CreateBlock("yes_error");
  llvm::BasicBlock *noError = CreateBlock("no_error");
  m_builder.CreateCondBr(m_builder.CreateICmpNE(error, correct, "is_error"), yesError, noError);
  PlaceBlock(yesError);
  PositionAt(yesError);
  TryLevel &target = InnermostOpenLevel();
  llvm::Value *slot =
      &target == &m_tryStack.front() ? FindVariableSlot("@CURRENT_EXCEPTION") : target.exceptionSlot;
  m_builder.CreateStore(error, slot);
  m_builder.CreateBr(target.catchBlock);
  PlaceBlock(noError);
  PositionAt(noError);
}

void ZenJitCodeGen::GenProcedureCall(ZenProcedure *callee, llvm::Function *function,
                                     llvm::Value *contextSlot, const std::vector<llvm::Value *> &iconicIn,
                                     const std::vector<bool> &iconicInTemp,
                                     const std::vector<llvm::Value *> &iconicOut,
                                     const std::vector<llvm::Value *> &controlIn,
                                     const std::vector<bool> &controlInTemp,
                                     const std::vector<llvm::Value *> &controlOut) {
  std::vector<llvm::Value *> args{Load(contextSlot)};
  if (!function)
    args.push_back(MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(callee)));
  for (llvm::Value *slot : iconicIn)
    args.push_back(Load(slot));
  args.insert(args.end(), iconicOut.begin(), iconicOut.end());
  for (llvm::Value *slot : controlIn)
    args.push_back(Load(slot));
  args.insert(args.end(), controlOut.begin(), controlOut.end());
  llvm::Value *result = nullptr;
  if (function) {
    llvm::FunctionType *type = function->getFunctionType();
    for (size_t i = 0; i < args.size() && i < type->getNumParams(); ++i)
      if (args[i]->getType() != type->getParamType(static_cast<unsigned>(i)))
        args[i] = m_builder.CreateBitOrPointerCast(args[i], type->getParamType(static_cast<unsigned>(i)));
    result = m_builder.CreateCall(function, args, "#zeph_ret_val");
  } else {
    // Variadic: every word goes as 64 bits, as the run-time side reads it.
    for (size_t i = 2; i < args.size(); ++i)
      if (args[i]->getType()->isPointerTy())
        args[i] = m_builder.CreatePtrToInt(args[i], GetLlvmType("INT4_8"));
    result = CallRuntime("@c__IF_call_zeph_procedure", args, "#ret_zeph_proc_call");
  }
  for (size_t i = 0; i < iconicIn.size(); ++i)
    if (iconicInTemp[i]) {
      if (Dimension(callee, 0, i) < 1)
        FreeTempIconic(iconicIn[i]);
      else
        FreeTempVector(iconicIn[i]);
    }
  for (size_t i = 0; i < controlIn.size(); ++i)
    if (controlInTemp[i]) {
      if (Dimension(callee, 2, i) < 1)
        GenTempTupleFree(controlIn[i]);
      else
        FreeTempVector(controlIn[i]);
    }
  GenProcCallErrorCheck(result, llvm::Constant::getNullValue(GetLlvmType("@TUPLE")));
}

void ZenJitCodeGen::LowerProcedureCallLine(ZenProcLine *line) {
  ZenProcedure *callee = line->GetOperationId().GetProcedure();
  if (!callee)
    throw ZenJitTextError("Procedure call without a procedure");
  int64_t counts[4] = {0, 0, 0, 0};
  callee->GetParamCounts(counts);
  auto tree = [line](int group, int64_t i) -> ZenParseTree * {
    ZenProcLineParam *param = static_cast<uint64_t>(i) < line->GetParamCount(group)
                                  ? line->GetParam(group, static_cast<uint64_t>(i))
                                  : nullptr;
    if (!param || !param->GetTree())
      throw ZenJitTextError("Invalid procedure call parameter");
    return param->GetTree();
  };
  std::vector<llvm::Value *> slots[4];
  std::vector<bool> temporaries[4];
  for (int group : {0, 2}) {
    for (int64_t i = 0; i < counts[group]; ++i) {
      m_currentParam = static_cast<int>(i);
      bool temporary = false;
      const int32_t dimension = Dimension(callee, group, static_cast<size_t>(i));
      const int32_t kind = group == 0 ? ZenVarType::KindIconic : ZenVarType::KindControl;
      slots[group].push_back(GenParamValue(tree(group, i), &temporary, false, "#proc_param", true,
                                           ZenVarType(kind, dimension)));
      temporaries[group].push_back(temporary);
    }
  }
  for (int group : {1, 3}) {
    for (int64_t i = 0; i < counts[group]; ++i) {
      const bool vector = Dimension(callee, group, static_cast<size_t>(i)) > 0;
      const char *type = vector ? "@VECTOR" : group == 1 ? "@ICONIC" : "@TUPLE";
      llvm::AllocaInst *slot = AllocateLineLocal(group == 1 ? "#tmpvar_ic" : "#tmpvar_ct", type);
      m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType(type)), slot);
      slots[group].push_back(slot);
    }
  }
  GenProcedureCall(callee, nullptr, FindVariableSlot(ContextName), slots[0], temporaries[0], slots[1],
                   slots[2], temporaries[2], slots[3]);
  for (int group : {1, 3}) {
    for (int64_t i = 0; i < counts[group]; ++i) {
      ZenParamDescr *param = callee->GetParamDescr(group, static_cast<uint64_t>(i));
      const ZenVarType type = param ? param->GetType()
                                    : ZenVarType(group == 1 ? ZenVarType::KindIconic : ZenVarType::KindControl, 0);
      GenAssignToTarget(tree(group, i), slots[group][static_cast<size_t>(i)], true, type);
    }
  }
}

llvm::Function *ZenJitCodeGen::BuildCallWrapper(const std::string &name, bool direct) {
  llvm::Type *word = GetLlvmType("INT4_8");
  auto *type = llvm::FunctionType::get(GetLlvmType("@TUPLE"), {GetLlvmType("INT4_8*")}, false);
  llvm::Function *wrapper = llvm::Function::Create(type, llvm::Function::ExternalLinkage, name, m_module);
  if (wrapper->getName() != name)
    throw std::string("THROW_EX : ../../source/devtools/zengine/parser/ZenJitCompiler1455");
  llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
  m_builder.SetInsertPoint(llvm::BasicBlock::Create(GetContext(), "entry", wrapper));
  llvm::Value *array = wrapper->getArg(0);
  std::vector<llvm::Value *> words;
  const size_t count = m_function->arg_size();
  for (size_t i = 0; i < count; ++i) {
    llvm::Value *at = m_builder.CreateGEP(word, array, MakeTypedConstant("INT4_8", i));
    words.push_back(m_builder.CreateLoad(word, at));
  }
  llvm::Value *result = nullptr;
  if (direct) {
    std::vector<llvm::Value *> args;
    for (size_t i = 0; i < count; ++i) {
      llvm::Type *want = m_function->getArg(static_cast<unsigned>(i))->getType();
      args.push_back(want->isPointerTy() ? m_builder.CreateIntToPtr(words[i], want) : words[i]);
    }
    result = m_builder.CreateCall(m_function, args, "#zeph_ret_val");
  } else {
    std::vector<llvm::Value *> args{words[0],
                                    MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(m_procedure))};
    args.insert(args.end(), words.begin() + 1, words.end());
    result = CallRuntime("@c__IF_call_zeph_procedure", args, "#ret_zeph_proc_call");
  }
  m_builder.CreateRet(result);
  return wrapper;
}
