//===- ZenJitCodeGenInternalOps.cpp - The environment's own operator lines -===//
//
// Lines of operators the environment implements itself become calls of the
// run-time functions that stand for them. Operators whose compiled form
// would not do what the interpreter does (dev_set_system answers an error,
// dev_get_system knows one name, dev_clear_obj would store nothing) and
// exec-style operators are refused, so their procedures run interpreted.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenOperatorDB.h"

#include <llvm/IR/Constants.h>

void ZenJitCodeGen::GenSetCheck(ZenProcLine *line, llvm::Value *contextSlot) {
  m_currentParam = 0;
  m_currentParamIconic = false;
  ZenProcLineParam *param = line->GetParam(2, 0);
  if (!param)
    throw ZenJitTextError("dev_set_check without parameter");
  bool temp = false;
  llvm::Value *value = GenParamValue(param->GetTree(), &temp, false, "", true,
                                     ZenVarType(ZenVarType::KindControl, 0));
  llvm::Value *status = CallRuntime("@c__set_give_error", {Load(contextSlot), Load(value)});
  if (temp)
    GenTempTupleFree(value);
  GenErrorCheck(status, MakeTypedConstant("INT4", 2), KindParamValue);
}

void ZenJitCodeGen::GenInternalOperatorLine(ZenProcLine *line, llvm::Value *contextSlot) {
  const std::string &name = line->GetOperatorName();
  if (name == "dev_set_system" || name == "dev_get_system" || name == "dev_clear_obj")
    throw ZenJitTextError("JIT compilation of '" + name + "' lines is not supported");
  const bool direct = name == "insert" || name == "dev_get_exception_data";
  if (name == "dev_display") {
    ZenProcLineParam *param = line->GetParam(0, 0);
    if (!param)
      throw ZenJitTextError("dev_display without parameter");
    ZenVariable *variable = m_procedure ? m_procedure->FindVariable(param->GetText()) : nullptr;
    if (!variable)
      return;
    GenDevDisplay(GetVariableSlot(variable, false),
                  MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(variable)));
    GenGlobalWriteBack(variable);
    return;
  }
  int64_t counts[4] = {0, 0, 0, 0};
  line->GetParamCounts(counts);
  std::vector<Operand> iconicIn, controlIn;
  std::vector<llvm::Value *> iconicOut, controlOut;
  auto lowerInputs = [&](int group, int32_t kind, std::vector<Operand> &out) {
    for (int64_t i = 0; i < counts[group]; ++i) {
      m_currentParam = static_cast<int>(i);
      m_currentParamIconic = group == 0;
      ZenProcLineParam *param = line->GetParam(group, static_cast<uint64_t>(i));
      Operand in;
      in.slot = GenParamValue(param ? param->GetTree() : nullptr, &in.temporary, false, "", true,
                              ZenVarType(kind, 0));
      out.push_back(in);
    }
  };
  lowerInputs(0, ZenVarType::KindIconic, iconicIn);
  for (int64_t i = 0; i < counts[1]; ++i) {
    iconicOut.push_back(AllocateLineLocal("#tmpvar_ic", "@ICONIC"));
    m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), iconicOut.back());
  }
  lowerInputs(2, ZenVarType::KindControl, controlIn);
  m_currentParamIconic = false;
  for (int64_t i = 0; i < counts[3]; ++i) {
    controlOut.push_back(AllocateLineLocal("#tmpvar_ct_zop_retval", "@TUPLE"));
    m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), controlOut.back());
  }
  GenInternalOperatorCall(contextSlot, name, iconicIn, iconicOut, controlIn, controlOut, direct);
  for (size_t i = 0; i < iconicOut.size(); ++i)
    if (ZenProcLineParam *param = line->GetParam(1, i))
      GenAssignToTarget(param->GetTree(), iconicOut[i], true, ZenVarType(ZenVarType::KindIconic, 0));
  for (size_t i = 0; i < controlOut.size(); ++i)
    if (ZenProcLineParam *param = line->GetParam(3, i))
      GenAssignToTarget(param->GetTree(), controlOut[i], true, ZenVarType(ZenVarType::KindControl, 0));
}

void ZenJitCodeGen::GenInternalOperatorCall(llvm::Value *contextSlot, const std::string &name,
                                            const std::vector<Operand> &iconicIn,
                                            const std::vector<llvm::Value *> &iconicOut,
                                            const std::vector<Operand> &controlIn,
                                            const std::vector<llvm::Value *> &controlOut,
                                            bool direct) {
  std::vector<llvm::Value *> args;
  std::string function;
  int32_t kind = KindEngine;
  if (name == "dev_update_pc" || name == "dev_update_time")
    kind = KindParamValue;
  if (name == "dev_update_pc") {
    function = "@c__IF_call_zeph_update_pc";
    args.push_back(Load(contextSlot));
  } else if (name == "dev_update_time") {
    function = "@c__IF_call_zeph_update_time";
    args.push_back(Load(contextSlot));
  } else if (direct) {
    function = name;
    if (!FindRuntimeFunction(function))
      ThrowJitNull("f", 5320);
  } else {
    ZenOperatorDB *db = ZenOperatorDB::Instance();
    if (!db) {
      ZenOperatorDB::CreateInstance();
      db = ZenOperatorDB::Instance();
    }
    auto *op = dynamic_cast<ZenGenFuncOperator *>(db->GetOperatorDescr(db->FindOperation(name)));
    if (!op)
      ThrowJitNull("gen_zeph_op", 5340);
    function = "@c__IF_call_zeph_operator";
    args.push_back(MakeTypedConstant(
        "INT4_8", reinterpret_cast<uint64_t>(static_cast<ZenOperatorDescr *>(op))));
  }
  for (const Operand &in : iconicIn)
    args.push_back(Load(in.slot));
  for (const Operand &in : controlIn)
    args.push_back(Load(in.slot));
  args.insert(args.end(), iconicOut.begin(), iconicOut.end());
  args.insert(args.end(), controlOut.begin(), controlOut.end());
  llvm::Value *status = CallRuntime(function, args);
  for (const Operand &in : iconicIn)
    if (in.temporary)
      FreeTempIconic(in.slot);
  for (const Operand &in : controlIn)
    if (in.temporary)
      GenTempTupleFree(in.slot);
  GenErrorCheck(status, MakeTypedConstant("INT4", 2), kind);
}

void ZenJitCodeGen::GenDevDisplay(llvm::Value *variableSlot, llvm::Value *variableAddress) {
  llvm::Value *status =
      CallRuntime("@c__IF_call_zeph_display", {Load(variableSlot), variableAddress});
  GenErrorCheck(status, MakeTypedConstant("INT4", 2), KindEngine);
}
