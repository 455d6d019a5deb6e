//===- ZenJitCodeGenContainers.cpp - Dictionaries, vectors, element stores ===//
//
// Reads of dictionary members, vector construction, methods and element
// access, element assignment and the vector conversions. Every step is a
// call of a run-time entry; a member of a dictionary takes the kind of value
// the caller asks for, since nothing at compile time says which it holds.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <llvm/IR/Constants.h>


namespace {

llvm::Value *Status2() { return ZenJitCodeGen::MakeTypedConstant("Zerror", 2); }
const ZenVarType Control(ZenVarType::KindControl, 0);

ZenVarType Refined(const ZenVarType &request, ZenParseTree *node) {
  ZenVarType type = request;
  if (type.kind == ZenVarType::KindUndefined)
    node->NarrowType(type, true, false);
  return type;
}

} // namespace

void ZenJitCodeGen::GenDictAccessOperands(ZenParseTree *access, Operand &dict, Operand &key) {
  if (!access)
    ThrowJitNull("map_access", 1561);
  if (auto *node = dynamic_cast<ZenParseTreeStaticMapAccess *>(access)) {
    dict.slot = GenParamValue(node->GetDictTree(), &dict.temporary, false, "", true, Control);
    const ZenTuple &keyTuple = node->GetKey();
    const char *text = keyTuple.length > 0 ? ZctGetS(&keyTuple, 0, 0) : "";
    // The key's text as a string constant, compiled like any constant.
    key.slot = GenConstTuple(ZenTuple(text ? text : ""), &key.temporary, false, "#map_key_name", true);
    return;
  }
  if (auto *node = dynamic_cast<ZenParseTreeDynamicMapAccess *>(access)) {
    dict.slot = GenParamValue(node->GetDictTree(), &dict.temporary, false, "", true, Control);
    key.slot = GenParamValue(node->GetKeyTree(), &key.temporary, false, "", true, Control);
    return;
  }
  throw ZenJitTextError("Internal error");
}

llvm::Value *ZenJitCodeGen::GenDictInit(ZenParseTree *expr, bool *temporary) {
  auto *node = dynamic_cast<ZenParseTreeDictInit *>(expr);
  if (!node)
    ThrowJitNull("dict_init", 2834);
  llvm::AllocaInst *dict = AllocateLineLocal("#new_dict", "@TUPLE");
  llvm::AllocaInst *created = AllocateLineLocal("#create_dict_result", "INT4");
  m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), dict);
  const int op = ZenZarvik::FindOperatorIndex("create_dict");
  m_builder.CreateStore(
      CallRuntime("@c__IF_call_zarlib_op",
                  {GenLoadContext(), MakeTypedConstant("INT4", 1),
                   MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(op))), dict}),
      created);
  GenFinalErrorCheck(Load(created), Status2());
  for (const ZenDictInitEntry *entry : node->GetEntries()) {
    if (!entry || !entry->key || !entry->value || (!entry->key->IsText() && !entry->key->GetTree()))
      continue;
    Operand key;
    if (entry->key->IsText())
      key.slot = GenConstTuple(ZenTuple(entry->key->GetTextKey().c_str()), &key.temporary, false,
                               "#map_key_name", true);
    else
      key.slot = GenParamValue(entry->key->GetTree(), &key.temporary, false, "", true, Control);
    if (entry->value->GetNodeKind() == ZenParseTree::KindDictAccess) {
      // An entry of another dictionary is copied as it is, object or tuple.
      Operand sourceDict, sourceKey;
      GenDictAccessOperands(entry->value, sourceDict, sourceKey);
      llvm::Value *status =
          CallRuntime("@c__copy_map_entry", {GenLoadContext(), Load(sourceDict.slot),
                                             Load(sourceKey.slot), Load(dict), Load(key.slot)});
      for (const Operand *o : {&sourceDict, &sourceKey, &key})
        ReleaseTemporary(*o, ZenVarType::KindControl, 0);
      GenErrorCheck(status, Status2(), KindCopy);
      continue;
    }
    ZenVarType type;
    entry->value->NarrowType(type, true, false);
    Operand value;
    value.slot = GenParamValue(entry->value, &value.temporary, false, "", true, type);
    const bool control = type.kind == ZenVarType::KindControl || type.kind == ZenVarType::KindTuple ||
                         type.kind == ZenVarType::KindHandle;
    llvm::Value *status =
        CallRuntime(control ? "@c__write_map_tuple" : "@c__write_map_iconic",
                    {GenLoadContext(), Load(dict), Load(key.slot), Load(value.slot)});
    ReleaseTemporary(key, ZenVarType::KindControl, 0);
    ReleaseTemporary(value, control ? ZenVarType::KindControl : ZenVarType::KindIconic, 0);
    GenFinalErrorCheck(status, Status2());
  }
  if (temporary)
    *temporary = true;
  return dict;
}

void ZenJitCodeGen::ReleaseTemporary(const Operand &operand, int32_t kind, int32_t dimension) {
  if (!operand.temporary)
    return;
  if (dimension > 0)
    FreeTempVector(operand.slot);
  else if (kind == ZenVarType::KindIconic)
    FreeTempIconic(operand.slot);
  else
    GenTempTupleFree(operand.slot);
}

llvm::Value *ZenJitCodeGen::GenDictReadParam(ZenParseTree *expr, bool *temporary, int32_t requestedKind) {
  if (temporary)
    *temporary = true;
  if (expr->GetNodeKind() != ZenParseTree::KindDictAccess)
    throw ZenJitTextError("Unsupported parameter type");
  Operand dict, key;
  GenDictAccessOperands(expr, dict, key);
  const bool iconic = requestedKind == ZenVarType::KindIconic;
  // Never line-local: the result may outlive the line's temporaries.
  llvm::AllocaInst *result =
      AllocateVariable(iconic ? "#map_access_result_iconic" : "#map_access_result_tuple",
                       iconic ? "@ICONIC" : "@TUPLE", false, RegisterNone, nullptr, false);
  llvm::Value *status =
      CallRuntime(iconic ? "@c__read_map_iconic" : "@c__read_map_tuple",
                  {GenLoadContext(), Load(dict.slot), Load(key.slot), result});
  ReleaseTemporary(dict, ZenVarType::KindControl, 0);
  ReleaseTemporary(key, ZenVarType::KindControl, 0);
  GenErrorCheck(status, Status2(), KindLibraryRead);
  return result;
}

llvm::Value *ZenJitCodeGen::GenVectorParam(ZenParseTree *expr, bool *temporary, bool lineLocal,
                                           const ZenVarType &request) {
  auto *node = dynamic_cast<ZenParseTreeVector *>(expr);
  if (!node)
    ThrowJitNull("expr_vector", 3100);
  llvm::AllocaInst *vector = AllocateVariable("#tmp_vector", "@VECTOR", false, RegisterNone, nullptr, lineLocal);
  const ZenVarType type = Refined(request, node);
  const int dimension = node->GetVectorDimension();
  CallRuntime("@c__vector_create",
              {MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(dimension))),
               MakeTypedConstant("INT4", static_cast<uint64_t>(static_cast<int64_t>(type.kind))), vector});
  for (int i = 0; i < node->GetElementCount(); ++i) {
    Operand element;
    element.slot = GenParamValue(node->GetElement(i), &element.temporary, false, "#tmp_vector_elem",
                                 true, ZenVarType(type.kind, dimension - 1));
    const char *set = dimension > 1                         ? "@c__vector_set_vec_elem"
                      : type.kind == ZenVarType::KindIconic ? "@c__vector_set_obj_elem"
                                                            : "@c__vector_set_tup_elem";
    GenErrorCheck(CallRuntime(set, {Load(vector), MakeTypedConstant("INT4", static_cast<uint64_t>(i)),
                                    Load(element.slot)}),
                  Status2(), KindCopy);
    ReleaseTemporary(element, type.kind, dimension - 1);
  }
  if (temporary)
    *temporary = true;
  return vector;
}

llvm::Value *ZenJitCodeGen::GenVectorOperand(ZenParseTree *vectorExpr, bool *temporary, bool lvalue,
                                             bool lineLocal, const ZenVarType &request) {
  // Reading the vector that is changed or indexed needs no is-set check.
  m_checkInit = false;
  llvm::Value *slot = nullptr;
  try {
    if (dynamic_cast<ZenParseTreeVectorVarElement *>(vectorExpr))
      slot = GenVectorElementParam(vectorExpr, temporary, lvalue, lineLocal, request);
    else
      slot = GenParamValue(vectorExpr, temporary, false, "#tmp_vector", lineLocal, request);
  } catch (...) {
    m_checkInit = true;
    throw;
  }
  m_checkInit = true;
  return slot;
}

llvm::Value *ZenJitCodeGen::GenVectorElementParam(ZenParseTree *expr, bool *temporary, bool lvalue,
                                                  bool lineLocal, const ZenVarType &request) {
  auto *node = dynamic_cast<ZenParseTreeVectorVarElement *>(expr);
  if (!node)
    ThrowJitNull("expr_vect_var_elem", 3241);
  if (!node->GetVectorTree())
    ThrowJitNull("expr_vector", 3245);
  const ZenVarType type = Refined(request, node);
  Operand vector, index;
  vector.slot = GenVectorOperand(node->GetVectorTree(), &vector.temporary, lvalue, true, type);
  index.slot = GenParamValue(node->GetIndexTree(), &index.temporary, false, "#tmp_idx", true, Control);
  llvm::AllocaInst *result = nullptr;
  llvm::Value *status = nullptr;
  if (node->GetVectorDimension() < 1) {
    const bool iconic = type.kind == ZenVarType::KindIconic;
    result = AllocateVariable("#tmpvar_elem", iconic ? "@ICONIC" : "@TUPLE", false, RegisterNone,
                              nullptr, lineLocal);
    status = iconic ? CallRuntime("@c__vector_obj_at", {Load(vector.slot), Load(index.slot), result})
                    : CallRuntime("@c__vector_tup_at",
                                  {GenLoadContext(), Load(vector.slot), Load(index.slot), result});
  } else {
    result = AllocateVariable("#tmpvar_elem", "@VECTOR", false, RegisterNone, nullptr, lineLocal);
    status = CallRuntime(lvalue ? "@c__vector_vec_at_lval" : "@c__vector_vec_at",
                         {Load(vector.slot), Load(index.slot), result});
  }
  GenErrorCheck(status, Status2(), KindCopy);
  if (!lvalue)
    ReleaseTemporary(vector, type.kind, 1);
  ReleaseTemporary(index, ZenVarType::KindControl, 0);
  if (temporary)
    *temporary = !lvalue;
  return result;
}

llvm::Value *ZenJitCodeGen::GenVectorMethodParam(ZenParseTree *expr, bool *temporary, bool lineLocal) {
  auto *node = dynamic_cast<ZenParseTreeVectorMethod *>(expr);
  if (!node)
    ThrowJitNull("expr_vector_method", 3300);
  ZenParseTree *vectorExpr = node->GetVectorTree();
  const int id = node->GetMethodId();
  if (id == 4 || id == 2) { // length, concat
    Operand first;
    first.slot = GenParamValue(vectorExpr, &first.temporary, false, "#tmp_vector", true, Control);
    llvm::AllocaInst *result = nullptr;
    llvm::Value *status = nullptr;
    Operand second;
    if (id == 4) {
      result = AllocateVariable("#tmpvar_length", "@TUPLE", false, RegisterNone, nullptr, lineLocal);
      status = CallRuntime("@c__vector_length", {GenLoadContext(), Load(first.slot), result});
    } else {
      result = AllocateVariable("#tmp_vector_concat", "@VECTOR", false, RegisterNone, nullptr, lineLocal);
      second.slot = GenParamValue(node->GetOperand(0), &second.temporary, false, "#tmp_vect", true,
                                  Refined(ZenVarType(), vectorExpr));
      status = CallRuntime("@c__vector_concat", {Load(first.slot), Load(second.slot), result});
    }
    GenErrorCheck(status, Status2(), KindCopy);
    ReleaseTemporary(first, ZenVarType::KindControl, 1);
    if (id == 2)
      ReleaseTemporary(second, ZenVarType::KindControl, 1);
    if (temporary)
      *temporary = true;
    return result;
  }
  if (id != 1 && id != 3 && id != 5)
    throw ZenJitTextError("Unsupported vector method");

  m_pendingWriteBack = vectorExpr->GetVariable();
  const ZenVarType type = Refined(ZenVarType(), vectorExpr);
  bool vectorTemp = false;
  llvm::Value *vector = GenVectorOperand(vectorExpr, &vectorTemp, true, lineLocal, type);
  if (id == 3 || id == 5) {
    Operand index;
    index.slot = GenParamValue(node->GetOperand(0), &index.temporary, false, "#tmp_idx", true, Control);
    if (id == 3) {
      ZenParseTree *elementExpr = node->GetOperand(1);
      Operand element;
      element.slot = GenParamValue(elementExpr, &element.temporary, false, "#tmp_elem", true, type);
      const int elementDim = elementExpr ? elementExpr->GetVectorDimension() : 0;
      llvm::Value *status = nullptr;
      if (elementDim > 0)
        status = CallRuntime("@c__vector_vec_insert", {Load(vector), Load(index.slot), Load(element.slot)});
      else if (type.kind == ZenVarType::KindIconic)
        status = CallRuntime("@c__vector_obj_insert",
                             {Load(vector), Load(index.slot), Load(element.slot),
                              MakeTypedConstant("INT1", m_clearObject ? 1 : 0)});
      else
        status = CallRuntime("@c__vector_tup_insert", {Load(vector), Load(index.slot), Load(element.slot)});
      GenErrorCheck(status, Status2(), KindCopy);
      ReleaseTemporary(index, ZenVarType::KindControl, 0);
      ReleaseTemporary(element, type.kind, elementDim);
    } else {
      GenErrorCheck(CallRuntime("@c__vector_remove", {Load(vector), Load(index.slot)}), Status2(), KindCopy);
      ReleaseTemporary(index, ZenVarType::KindControl, 0);
    }
  } else {
    GenErrorCheck(CallRuntime("@c__vector_clear", {Load(vector)}), Status2(), KindCopy);
  }
  if (m_pendingWriteBack && m_pendingWriteBack->GetGlobal())
    GenGlobalWriteBack(m_pendingWriteBack);
  m_pendingWriteBack = nullptr;
  if (temporary)
    *temporary = false;
  return vector;
}

void ZenJitCodeGen::GenAssignAt(ZenParseTree *target, ZenParseTree *indexExpr, ZenParseTree *valueExpr) {
  if (!target)
    ThrowJitNull("expr_assign_at", 1306);
  if (!indexExpr)
    ThrowJitNull("expr_idx", 1307);
  if (!valueExpr)
    ThrowJitNull("expr_assign_val", 1308);
  if (!FindRuntimeFunction("assign_at"))
    ThrowJitNull("f", 1316);
  llvm::AllocaInst *inout = AllocateLineLocal("#assign_at_inout", "@TUPLE*");
  Operand index, value;
  index.slot = GenParamValue(indexExpr, &index.temporary, false, "#tmp_idx", true, Control);
  value.slot = GenParamValue(valueExpr, &value.temporary, false, "#tmp_assign_val", true, Control);
  auto releaseInputs = [&] {
    ReleaseTemporary(index, ZenVarType::KindControl, 0);
    ReleaseTemporary(value, ZenVarType::KindControl, 0);
  };

  if (auto *var = dynamic_cast<ZenParseTreeVar *>(target)) {
    llvm::Value *slot = GetVariableSlot(var->GetVariable(), true);
    m_builder.CreateStore(slot, inout);
    llvm::Value *status =
        CallRuntime("assign_at", {Load(index.slot), Load(value.slot), Load(inout)}, "#assign_err_val");
    releaseInputs();
    GenErrorCheck(status, Status2(), KindEngine);
    if (m_procedure)
      GenGlobalWriteBack(m_procedure->FindVariable(var->GetVariableName()));
    return;
  }
  if (target->GetNodeKind() == ZenParseTree::KindDictAccess) {
    Operand dict, key;
    GenDictAccessOperands(target, dict, key);
    llvm::Value *status = CallRuntime(
        "@c__map_assign_at", {Load(dict.slot), Load(key.slot), Load(index.slot), Load(value.slot)});
    ReleaseTemporary(key, ZenVarType::KindControl, 0);
    ReleaseTemporary(dict, ZenVarType::KindControl, 0);
    releaseInputs();
    GenErrorCheck(status, Status2(), KindEngine);
    return;
  }
  auto *element = dynamic_cast<ZenParseTreeVectorVarElement *>(target);
  if (!element)
    ThrowJitNull("expr_vect_var_elem", 1402);
  llvm::AllocaInst *tuple = AllocateLineLocal("#tmpvar_assign_at_vector", "@TUPLE");
  m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), tuple);
  m_pendingWriteBack = element->GetVectorTree() ? element->GetVectorTree()->GetVariable() : nullptr;
  bool vectorTemp = false;
  llvm::Value *vector = GenVectorOperand(element->GetVectorTree(), &vectorTemp, true, true, Control);
  Operand at;
  at.slot = GenParamValue(element->GetIndexTree(), &at.temporary, false, "#tmp_idx", true, Control);
  llvm::AllocaInst *current = AllocateLineLocal("#tmpvar_elem", "@TUPLE");
  m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), current);
  llvm::Value *found =
      CallRuntime("@c__vector_tup_at", {GenLoadContext(), Load(vector), Load(at.slot), current});
  llvm::BasicBlock *getTuple = CreateBlock("get_tuple");
  llvm::BasicBlock *next = CreateBlock("continue");
  m_builder.CreateCondBr(m_builder.CreateICmpSGT(found, MakeTypedConstant("INT4", 2), "new_tuple"),
                         next, getTuple);
  PlaceBlock(getTuple);
  PositionAt(getTuple);
  m_builder.CreateStore(Load(current), tuple);
  m_builder.CreateBr(next);
  PlaceBlock(next);
  PositionAt(next);
  m_builder.CreateStore(tuple, inout);
  llvm::Value *status =
      CallRuntime("assign_at", {Load(index.slot), Load(value.slot), Load(inout)}, "#assign_err_val2");
  releaseInputs();
  GenErrorCheck(status, Status2(), KindEngine);
  status = CallRuntime("@c__vector_set_tup_at", {Load(vector), Load(at.slot), Load(tuple)});
  ReleaseTemporary(at, ZenVarType::KindControl, 0);
  GenTempTupleFree(tuple);
  GenErrorCheck(status, Status2(), KindCopy);
  if (m_pendingWriteBack && m_pendingWriteBack->GetGlobal())
    GenGlobalWriteBack(m_pendingWriteBack);
  m_pendingWriteBack = nullptr;
}

void ZenJitCodeGen::GenVectorToTuple(ZenParseTree *vectorExpr, ZenParseTree *target) {
  Operand vector;
  vector.slot = GenParamValue(vectorExpr, &vector.temporary, false, "#tmp_vect", true, Control);
  llvm::AllocaInst *result = AllocateLineLocal("#tmptup_val", "@TUPLE");
  m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), result);
  GenErrorCheck(CallRuntime("@c__vector_to_tuple", {GenLoadContext(), Load(vector.slot), result}),
                Status2(), KindEngine);
  ReleaseTemporary(vector, ZenVarType::KindControl, 1);
  GenAssignToTarget(target, result, true, Control);
}

void ZenJitCodeGen::GenTupleToVector(ZenParseTree *tupleExpr, ZenParseTree *lengthExpr,
                                     ZenParseTree *target) {
  Operand tuple, length;
  tuple.slot = GenParamValue(tupleExpr, &tuple.temporary, false, "#tmp_tup", true, Control);
  length.slot = GenParamValue(lengthExpr, &length.temporary, false, "#tmp_sub_tup_len", true, Control);
  llvm::AllocaInst *result = AllocateLineLocal("#tmpvect_val", "@VECTOR");
  m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), result);
  GenErrorCheck(CallRuntime("@c__tuple_to_vector", {Load(tuple.slot), Load(length.slot), result}),
                Status2(), KindEngine);
  ReleaseTemporary(tuple, ZenVarType::KindControl, 0);
  ReleaseTemporary(length, ZenVarType::KindControl, 0);
  GenAssignToTarget(target, result, true, Control);
}
