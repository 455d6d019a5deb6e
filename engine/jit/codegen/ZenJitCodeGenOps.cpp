//===- ZenJitCodeGenOps.cpp - Operations and operator calls ---------------===//
//
// Built-in functions of expressions and program lines that call a library
// operator follow one pattern: single numbers go through a fast run-time
// entry; anything it declines, and every operation without one, runs the
// library operator. Both paths meet where temporaries are released and the
// status is checked. Lookups happen here, at compile time.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTreeBinaryOp.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "jit/runtime/ZenJitRuntimeTable.h"
#include "operatordb/ZenExprOpDescr.h"
#include "utilities/library/ZenZarvik.h"

#include <llvm/IR/Constants.h>

namespace {

llvm::Value *Status2() { return ZenJitCodeGen::MakeTypedConstant("Zerror", 2); }

std::string FunctionName(ZenParseTree *expr) {
  auto *node = dynamic_cast<ZenParseTreeOp *>(expr);
  const ZenIntOperationDescr *op = node ? node->GetOperation() : nullptr;
  return op ? op->name : std::string();
}

llvm::Value *NullTuple() { return llvm::Constant::getNullValue(GetLlvmType("@TUPLE")); }

} // namespace

std::string ZenJitCodeGen::MapFunctionToOperator(const std::string &name) {
  static const std::pair<const char *, const char *> map[] = {
      {"gen_sequ1", "tuple_gen_sequence"},
      {"firstn", "tuple_first_n"},
      {"lastn", "tuple_last_n"},
      {"subset", "tuple_select"},
      {"gen_tuple_const", "tuple_gen_const"},
      {"str_firstn", "tuple_str_first_n"},
      {"str_lastn", "tuple_str_last_n"},
      {"regexp_test_op", "tuple_regexp_test"},
      {"__get_dict_tuple", "get_dict_tuple"},
      {"__get_dict_object", "get_dict_object"},
      {"__test_equal_dict_item", "test_equal_dict_item"},
  };
  for (const auto &[function, op] : map)
    if (name == function)
      return op;
  return "tuple_" + name;
}

bool ZenJitCodeGen::GenFastPath(const std::string &name, const std::vector<llvm::Value *> &operands,
                                llvm::Value *result, llvm::Value *status,
                                llvm::BasicBlock *declined, llvm::BasicBlock *done) {
  struct Family {
    const ZenJitOpCodeMap &codes;
    const char *entry;
    size_t operands;
  };
  const Family families[] = {{UnaryTupleOpCodes(), "@c__call_tuple_unary", 1},
                             {BinaryTupleOpCodes(), "@c__call_tuple_binary", 2},
                             {CompareTupleOpCodes(), "@c__call_tuple_compare", 2}};
  for (const Family &family : families) {
    auto found = family.codes.find(name);
    if (found == family.codes.end())
      continue;
    if (operands.size() < family.operands)
      return false;
    std::vector<llvm::Value *> args{GenLoadContext(),
                                    MakeTypedConstant("INT4", static_cast<uint64_t>(found->second))};
    args.insert(args.end(), operands.begin(), operands.begin() + static_cast<long>(family.operands));
    args.push_back(result);
    args.push_back(status);
    CallRuntime(family.entry, args);
    m_builder.CreateCondBr(m_builder.CreateICmpEQ(Load(status), MakeTypedConstant("INT4", 2)),
                           done, declined);
    return true;
  }
  return false;
}

llvm::Value *ZenJitCodeGen::CompileFunctionCall(const std::string &name,
                                                const std::vector<llvm::Value *> &args,
                                                const std::vector<bool> &temporary, bool lineLocal) {
  if (name == "gen_sequ1")
    return CompileSequenceWithUnitStep(args, temporary, lineLocal);
  const bool iconic = name == "__get_dict_object";
  const char *type = iconic ? "@ICONIC" : "@TUPLE";
  llvm::AllocaInst *result = AllocateVariable("#tmpvar_ct", type, false, RegisterNone, nullptr, lineLocal);
  // A reused slot starts from "no value", so a failure never hands on what
  // an earlier line left there.
  m_builder.CreateStore(iconic ? MakeTypedConstant("INT4_8", 0) : NullTuple(), result);
  llvm::BasicBlock *noopt = CreateBlock("zarlib_op__noopt");
  llvm::BasicBlock *setOutput = CreateBlock("zarlib_op__set_output");
  llvm::AllocaInst *status = AllocateLineLocal("#opcall_result", "INT4");

  std::vector<llvm::Value *> values;
  for (llvm::Value *arg : args)
    values.push_back(Load(arg));
  if (!GenFastPath(name, values, result, status, noopt, setOutput))
    m_builder.CreateBr(noopt);

  PlaceBlock(noopt);
  PositionAt(noopt);
  const int op = ZenZarvik::FindOperatorIndex(MapFunctionToOperator(name).c_str());
  std::vector<llvm::Value *> callArgs{GenLoadContext(), MakeTypedConstant("INT4", 0),
                                      MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(op)))};
  std::vector<llvm::Value *> ordered = values;
  if (name == "gen_sequence" && ordered.size() == 3)
    std::swap(ordered[1], ordered[2]);
  callArgs.insert(callArgs.end(), ordered.begin(), ordered.end());
  callArgs.push_back(result);
  m_builder.CreateStore(CallRuntime("@c__IF_call_zarlib_op", callArgs, "#zarlib_op_return_val"), status);
  m_builder.CreateBr(setOutput);

  PlaceBlock(setOutput);
  PositionAt(setOutput);
  for (size_t i = 0; i < args.size(); ++i)
    if (i < temporary.size() && temporary[i])
      GenTempTupleFree(args[i]);
  GenErrorCheck(Load(status), Status2(), KindOperation, nullptr, CheckUnequal,
                GetOperationInformation(name));
  return result;
}

llvm::Value *ZenJitCodeGen::CompileSequenceWithUnitStep(const std::vector<llvm::Value *> &args,
                                                        const std::vector<bool> &temporary,
                                                        bool lineLocal) {
  const int op = ZenZarvik::FindOperatorIndex(MapFunctionToOperator("gen_sequ1").c_str());
  std::vector<llvm::Value *> callArgs{GenLoadContext(), MakeTypedConstant("INT4", 0),
                                      MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(op)))};
  for (llvm::Value *arg : args)
    callArgs.push_back(Load(arg));
  llvm::AllocaInst *step = AllocateLineLocal("#gen_sequ_step", "@TUPLE");
  GenErrorCheck(CallRuntime("@c__tup_alloc", {GenLoadContext(), MakeTypedConstant("INT4", 1), step}),
                Status2(), KindCopy);
  GenErrorCheck(CallRuntime("@c__ZLISetL", {Load(step), MakeTypedConstant("INT4", 0),
                                            MakeTypedConstant("INT8", 1)}),
                Status2(), KindCopy);
  callArgs.push_back(Load(step));
  llvm::AllocaInst *result = AllocateVariable("#tmpvar_ct", "@TUPLE", false, RegisterNone, nullptr, lineLocal);
  m_builder.CreateStore(NullTuple(), result);
  callArgs.push_back(result);
  llvm::Value *status = CallRuntime("@c__IF_call_zarlib_op", callArgs, "#zeph_sequ_call_ret");
  for (size_t i = 0; i < args.size(); ++i)
    if (i < temporary.size() && temporary[i])
      GenTempTupleFree(args[i]);
  GenTempTupleFree(step);
  GenErrorCheck(status, Status2(), KindOperation, nullptr, CheckUnequal,
                GetOperationInformation("gen_sequ1"));
  return result;
}

llvm::Value *ZenJitCodeGen::GenUnaryOpParam(ZenParseTree *expr, bool *temporary, bool lineLocal) {
  bool operandTemp = false;
  llvm::Value *operand = GenParamValue(expr->GetOperand(0), &operandTemp, false, "#tmp_unary_arg",
                                       true, ZenVarType(ZenVarType::KindControl, 0));
  llvm::Value *result = CompileFunctionCall(FunctionName(expr), {operand}, {operandTemp}, lineLocal);
  if (temporary)
    *temporary = true;
  return result;
}

llvm::Value *ZenJitCodeGen::GenBinaryOpParam(ZenParseTree *expr, bool *temporary, bool lineLocal) {
  const std::string name = FunctionName(expr);
  llvm::Value *result = nullptr;
  if (expr->GetOperand(0)->GetVectorDimension() > 0)
    result = CompileVectorComparison(expr, name, lineLocal);
  else if (name == "equal" || name == "not_equal")
    result = CompileMixedEquality(expr, name, lineLocal);
  if (!result) {
    const ZenVarType control(ZenVarType::KindControl, 0);
    bool leftTemp = false, rightTemp = false;
    llvm::Value *left = GenParamValue(expr->GetOperand(0), &leftTemp, false, "#tmp_binary_arg1", true, control);
    llvm::Value *right = GenParamValue(expr->GetOperand(1), &rightTemp, false, "#tmp_binary_arg2", true, control);
    result = CompileFunctionCall(name, {left, right}, {leftTemp, rightTemp}, lineLocal);
  }
  if (temporary)
    *temporary = true;
  return result;
}

llvm::Value *ZenJitCodeGen::GenTernaryOpParam(ZenParseTree *expr, bool *temporary, bool lineLocal) {
  const ZenVarType control(ZenVarType::KindControl, 0);
  std::vector<llvm::Value *> args;
  std::vector<bool> temps;
  const char *names[] = {"#tmp_ternary_arg1", "#tmp_ternary_arg2", "#tmp_ternary_arg3"};
  for (int i = 0; i < 3; ++i) {
    bool temp = false;
    args.push_back(GenParamValue(expr->GetOperand(i), &temp, false, names[i], true, control));
    temps.push_back(temp);
  }
  llvm::Value *result = CompileFunctionCall(FunctionName(expr), args, temps, lineLocal);
  if (temporary)
    *temporary = true;
  return result;
}

llvm::Value *ZenJitCodeGen::CompileMixedEquality(ZenParseTree *expr, const std::string &name,
                                                 bool lineLocal) {
  int32_t kinds[2];
  for (int i = 0; i < 2; ++i) {
    ZenVarType type;
    expr->GetOperand(i)->NarrowType(type, true, false);
    kinds[i] = expr->GetOperand(i)->GetNodeKind() == ZenParseTree::KindDictAccess ? 0 : type.kind;
  }
  auto isControl = [](int32_t kind) { return kind >= 1 && kind <= 3; };
  if (isControl(kinds[0]) && isControl(kinds[1]))
    return nullptr;
  llvm::Value *tuples[2] = {NullTuple(), NullTuple()};
  llvm::Value *objects[2] = {MakeTypedConstant("INT4_8", 0), MakeTypedConstant("INT4_8", 0)};
  llvm::Value *dicts[2] = {NullTuple(), NullTuple()};
  llvm::Value *keys[2] = {NullTuple(), NullTuple()};
  Operand dictOperands[2], keyOperands[2];
  llvm::Value *slots[2] = {nullptr, nullptr};
  bool temps[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    ZenParseTree *operand = expr->GetOperand(i);
    if (!isControl(kinds[i]) && kinds[i] != ZenVarType::KindIconic) {
      // A dictionary item: the run time tells an object from a tuple.
      if (operand->GetNodeKind() != ZenParseTree::KindDictAccess)
        throw ZenJitTextError("Internal error");
      GenDictAccessOperands(operand, dictOperands[i], keyOperands[i]);
      dicts[i] = Load(dictOperands[i].slot);
      keys[i] = Load(keyOperands[i].slot);
      continue;
    }
    const bool iconic = kinds[i] == ZenVarType::KindIconic;
    slots[i] = GenParamValue(operand, &temps[i], false, "", true,
                             ZenVarType(iconic ? ZenVarType::KindIconic : ZenVarType::KindControl, 0));
    (iconic ? objects[i] : tuples[i]) = Load(slots[i]);
  }
  llvm::AllocaInst *result = AllocateVariable("#compare_result", "@TUPLE", false, RegisterNone, nullptr, lineLocal);
  m_builder.CreateStore(NullTuple(), result);
  llvm::Value *status = CallRuntime(
      "@c__call_compare_op",
      {GenLoadContext(), MakeTypedConstant("INT4", name == "equal" ? 0 : 1), dicts[0], keys[0],
       tuples[0], objects[0], dicts[1], keys[1], tuples[1], objects[1], result});
  for (int i = 0; i < 2; ++i) {
    ReleaseTemporary(dictOperands[i], ZenVarType::KindControl, 0);
    ReleaseTemporary(keyOperands[i], ZenVarType::KindControl, 0);
    if (temps[i])
      kinds[i] == ZenVarType::KindIconic ? FreeTempIconic(slots[i]) : GenTempTupleFree(slots[i]);
  }
  GenErrorCheck(status, Status2(), KindCopy);
  return result;
}

llvm::Value *ZenJitCodeGen::CompileVectorComparison(ZenParseTree *expr, const std::string &name,
                                                    bool lineLocal) {
  // Only equality is defined for vectors; any other operation would
  // silently answer "not equal", so it is left to the interpreter.
  if (name != "equal" && name != "not_equal")
    throw ZenJitTextError("Unsupported vector operation " + name);
  const ZenVarType control(ZenVarType::KindControl, 0);
  bool leftTemp = false, rightTemp = false;
  llvm::Value *left = GenParamValue(expr->GetOperand(0), &leftTemp, false, "#tmp_vect1", true, control);
  llvm::Value *right = GenParamValue(expr->GetOperand(1), &rightTemp, false, "#tmp_vect2", true, control);
  llvm::AllocaInst *result = AllocateVariable("#tmpvar_comp_res", "@TUPLE", false, RegisterNone, nullptr, lineLocal);
  m_builder.CreateStore(NullTuple(), result);
  llvm::Value *status =
      CallRuntime("@c__vector_compare", {GenLoadContext(), Load(left), Load(right),
                                         MakeTypedConstant("INT4", name == "equal" ? 1 : 0), result});
  GenErrorCheck(status, Status2(), KindCopy);
  if (leftTemp)
    FreeTempVector(left);
  if (rightTemp)
    FreeTempVector(right);
  return result;
}

void ZenJitCodeGen::GenWaitSeconds(ZenProcLine *line) {
  m_currentParam = 0;
  bool temp = false;
  ZenProcLineParam *param = line->GetParam(2, 0);
  llvm::Value *seconds = GenParamValue(param ? param->GetTree() : nullptr, &temp, false, "", true,
                                       ZenVarType(ZenVarType::KindControl, 0));
  llvm::Value *status = CallRuntime("@c__call_wait_seconds", {GenLoadContext(), Load(seconds)});
  if (temp)
    GenTempTupleFree(seconds);
  GenErrorCheck(status, Status2(), KindOperator);
}

void ZenJitCodeGen::GenOperatorLine(ZenProcLine *line) {
  if (line->GetOperatorName() == "wait_seconds") {
    GenWaitSeconds(line);
    return;
  }
  int64_t counts[4] = {0, 0, 0, 0};
  line->GetParamCounts(counts);
  struct Input {
    llvm::Value *slot;
    bool temporary;
  };
  std::vector<Input> iconicIn, controlIn;
  std::vector<llvm::Value *> iconicOut, controlOut;
  auto lowerInputs = [&](int group, int32_t kind, std::vector<Input> &out) {
    for (int64_t i = 0; i < counts[group]; ++i) {
      m_currentParam = static_cast<int>(i);
      m_currentParamIconic = group == 0;
      ZenProcLineParam *param = line->GetParam(group, static_cast<uint64_t>(i));
      bool temp = false;
      llvm::Value *slot = GenParamValue(param ? param->GetTree() : nullptr, &temp, false, "", true,
                                        ZenVarType(kind, 0));
      out.push_back({slot, temp});
    }
  };
  lowerInputs(0, ZenVarType::KindIconic, iconicIn);
  for (int64_t i = 0; i < counts[1]; ++i)
    iconicOut.push_back(AllocateLineLocal("#tmpvar_ic", "@ICONIC"));
  lowerInputs(2, ZenVarType::KindControl, controlIn);
  m_currentParamIconic = false;
  for (int64_t i = 0; i < counts[3]; ++i)
    controlOut.push_back(AllocateLineLocal("#tmpvar_ct_op_retval", "@TUPLE"));
  // Outputs start from "no value": a failed call leaves nothing stale in
  // them for the stores below.
  for (llvm::Value *slot : iconicOut)
    m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), slot);
  for (llvm::Value *slot : controlOut)
    m_builder.CreateStore(NullTuple(), slot);

  llvm::BasicBlock *noopt = CreateBlock("zarlib_op__noopt");
  llvm::BasicBlock *setOutput = CreateBlock("zarlib_op__set_output");
  llvm::AllocaInst *status = AllocateLineLocal("#opcall_result", "INT4");
  std::vector<llvm::Value *> controlValues;
  for (const Input &in : controlIn)
    controlValues.push_back(Load(in.slot));
  const std::string &name = line->GetOperatorName();
  if (controlOut.empty() || !iconicIn.empty() || !iconicOut.empty() ||
      !GenFastPath(name, controlValues, controlOut.front(), status, noopt, setOutput))
    m_builder.CreateBr(noopt);

  PlaceBlock(noopt);
  PositionAt(noopt);
  const int op = ZenZarvik::FindOperatorIndex(name.c_str());
  std::vector<llvm::Value *> args{GenLoadContext(), MakeTypedConstant("INT4", 1),
                                  MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(op)))};
  for (const Input &in : iconicIn)
    args.push_back(Load(in.slot));
  for (const Input &in : controlIn)
    args.push_back(Load(in.slot));
  args.insert(args.end(), iconicOut.begin(), iconicOut.end());
  args.insert(args.end(), controlOut.begin(), controlOut.end());
  m_builder.CreateStore(CallRuntime("@c__IF_call_zarlib_op", args), status);
  m_builder.CreateBr(setOutput);

  PlaceBlock(setOutput);
  PositionAt(setOutput);
  for (const Input &in : iconicIn)
    if (in.temporary)
      FreeTempIconic(in.slot);
  for (const Input &in : controlIn)
    if (in.temporary)
      GenTempTupleFree(in.slot);
  GenErrorCheck(Load(status), Status2(), KindOperator);
  for (size_t i = 0; i < iconicOut.size(); ++i)
    if (ZenProcLineParam *param = line->GetParam(1, i))
      GenAssignToTarget(param->GetTree(), iconicOut[i], true, ZenVarType(ZenVarType::KindIconic, 0));
  for (size_t i = 0; i < controlOut.size(); ++i)
    if (ZenProcLineParam *param = line->GetParam(3, i))
      GenAssignToTarget(param->GetTree(), controlOut[i], true, ZenVarType(ZenVarType::KindControl, 0));
}
