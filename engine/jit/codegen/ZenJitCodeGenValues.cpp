//===- ZenJitCodeGenValues.cpp - Constants and assignments ----------------===//
//
// A stored single value is built with one allocation and one set call; a
// longer constant, or one that is only read, is prepared once at compile
// time. Stores into plain variables keep the old value when the new one is
// "no value".
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/ztuple.h>

#include <llvm/IR/Constants.h>

namespace {

llvm::Value *Status2() { return ZenJitCodeGen::MakeTypedConstant("Zerror", 2); }

} // namespace

llvm::Value *ZenJitCodeGen::GenConstParam(ZenParseTree *expr, bool *temporary, bool copy,
                                          const std::string &name, bool lineLocal) {
  auto *node = dynamic_cast<ZenParseTreeConst *>(expr);
  if (!node)
    ThrowJitNull("expr_const", 2462);
  return GenConstTuple(ZenTuple(node->GetTuple()), temporary, copy, name, lineLocal);
}

llvm::Value *ZenJitCodeGen::GenConstTuple(const ZenTuple &value, bool *temporary, bool copy,
                                          const std::string &name, bool lineLocal) {
  llvm::AllocaInst *result = AllocateVariable(name.empty() ? "#tmpconst_tuple" : name, "@TUPLE",
                                              false, RegisterNone, nullptr, lineLocal);
  const Zlong length = value.length;
  if (copy && length < 2) {
    llvm::Value *status = CallRuntime(
        "@c__tup_alloc",
        {GenLoadContext(), MakeTypedConstant("INT4", static_cast<uint64_t>(length)), result});
    GenErrorCheck(status, Status2(), KindCopy);
    llvm::Value *tuple = Load(result);
    if (length == 1) {
      const Zcpar element = ZctGetCPar(&value, 0);
      llvm::Value *index = MakeTypedConstant("INT4", 0);
      switch (element.type) {
      case Z_TYPE_INT:
        status = CallRuntime("@c__ZLISetL",
                             {tuple, index, MakeTypedConstant("INT8", static_cast<uint64_t>(element.par.l))});
        break;
      case Z_TYPE_REAL:
        status = CallRuntime("@c__ZLISetD",
                             {tuple, index, llvm::ConstantFP::get(GetLlvmType("double"), element.par.d)});
        break;
      case Z_TYPE_STRING: {
        const char *text = InternString(element.par.s ? element.par.s : "");
        llvm::Value *address = m_builder.CreateIntToPtr(
            MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(text)), GetLlvmType("char*"));
        status = CallRuntime("@c__ZLISetS", {tuple, index, address});
        break;
      }
      case Z_TYPE_HANDLE:
        if (element.par.h)
          throw ZenJitTextError("Only ZNULL constant handle is supported");
        status = CallRuntime("@c__ZLISetH",
                             {tuple, index, llvm::Constant::getNullValue(GetLlvmType("Zphandle"))});
        break;
      default:
        throw ZenJitTextError("Unknown tuple element type [CreateExprConstTuple]");
      }
      GenErrorCheck(status, Status2(), KindCopy);
    }
    if (temporary)
      *temporary = true;
    return result;
  }
  // Prepared once here; compiled code copies it or only points at it.
  Zctuple *prepared = nullptr;
  Zerror err = CopyTupleUnpooled(const_cast<ZenTuple *>(&value), &prepared);
  if (err != Z_MSG_TRUE) {
    ZenJitRtTupFree(nullptr, prepared);
    throw ZenJitTextError("NULL==const_tuple @ ../../source/devtools/zengine/parser/ZenJitCodeGen:2490");
  }
  m_constantTuples.push_back(prepared);
  llvm::Value *pointer = m_builder.CreateIntToPtr(
      MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(prepared)), GetLlvmType("@TUPLE"));
  llvm::Value *status = copy ? CallRuntime("@c__CopyTuple", {GenLoadContext(), pointer, result})
                             : CallRuntime("@c__tuple_attach_ptr", {result, pointer});
  GenErrorCheck(status, Status2(), KindCopy);
  if (temporary)
    *temporary = copy;
  return result;
}

void ZenJitCodeGen::StoreChecked(llvm::Value *slot, llvm::Value *value, llvm::Value *noValue,
                                 void (ZenJitCodeGen::*release)(llvm::Value *), int sourceLine) {
  if (!slot)
    ThrowJitNull("variable", sourceLine);
  if (!value)
    ThrowJitNull("val", sourceLine + 1);
  llvm::BasicBlock *valid = CreateBlock("bb_val_is_valid");
  llvm::BasicBlock *next = CreateBlock("bb_continue");
  m_builder.CreateCondBr(m_builder.CreateICmpNE(value, noValue), valid, next);
  PlaceBlock(valid);
  PositionAt(valid);
  (this->*release)(slot);
  m_builder.CreateStore(value, slot);
  m_builder.CreateBr(next);
  PlaceBlock(next);
  PositionAt(next);
}

void ZenJitCodeGen::StoreVectorChecked(llvm::Value *slot, llvm::Value *value) {
  StoreChecked(slot, value, MakeTypedConstant("INT4_8", 0), &ZenJitCodeGen::FreeTempVector, 1600);
}

void ZenJitCodeGen::StoreIconicChecked(llvm::Value *slot, llvm::Value *value) {
  StoreChecked(slot, value, MakeTypedConstant("INT4_8", 0), &ZenJitCodeGen::FreeTempIconic, 1620);
}

void ZenJitCodeGen::StoreTupleChecked(llvm::Value *slot, llvm::Value *value) {
  StoreChecked(slot, value, llvm::Constant::getNullValue(GetLlvmType("@TUPLE")),
               &ZenJitCodeGen::GenTempTupleFree, 1640);
}

void ZenJitCodeGen::GenAssignToTarget(ZenParseTree *target, llvm::Value *valueSlot, bool temporary,
                                      const ZenVarType &fallback) {
  ZenVarType type;
  target->NarrowType(type, true, false);
  if (type.kind == ZenVarType::KindUndefined && target->GetNodeKind() == ZenParseTree::KindDictAccess)
    type = fallback;
  if (type.kind == ZenVarType::KindUndefined)
    throw ZenJitTextError("Internal error: Unexpected undefined type");
  if (target->GetNodeKind() == ZenParseTree::KindDictAccess) {
    Operand dict, key;
    GenDictAccessOperands(target, dict, key);
    const bool iconic = type.kind == ZenVarType::KindIconic;
    llvm::Value *status = CallRuntime(iconic ? "@c__write_map_iconic" : "@c__write_map_tuple",
                                      {GenLoadContext(), Load(dict.slot), Load(key.slot), Load(valueSlot)});
    ReleaseTemporary(dict, ZenVarType::KindControl, 0);
    ReleaseTemporary(key, ZenVarType::KindControl, 0);
    ReleaseTemporary({valueSlot, temporary}, type.kind, 0);
    GenErrorCheck(status, Status2(), KindCopy);
    return;
  }
  if (auto *element = dynamic_cast<ZenParseTreeVectorVarElement *>(target)) {
    ZenParseTree *vectorExpr = element->GetVectorTree();
    m_pendingWriteBack = vectorExpr ? vectorExpr->GetVariable() : nullptr;
    bool vectorTemp = false;
    llvm::Value *vector = GenVectorOperand(vectorExpr, &vectorTemp, true, true, type);
    Operand index;
    index.slot = GenParamValue(element->GetIndexTree(), &index.temporary, false, "#tmp_idx", true,
                               ZenVarType(ZenVarType::KindControl, 0));
    const int dimension = element->GetVectorDimension();
    const char *set = dimension > 0                         ? "@c__vector_set_vec_at"
                      : type.kind == ZenVarType::KindIconic ? "@c__vector_set_obj_at"
                                                            : "@c__vector_set_tup_at";
    GenErrorCheck(CallRuntime(set, {Load(vector), Load(index.slot), Load(valueSlot)}), Status2(), KindCopy);
    ReleaseTemporary(index, ZenVarType::KindControl, 0);
    ReleaseTemporary({valueSlot, temporary}, type.kind, dimension);
    if (m_pendingWriteBack && m_pendingWriteBack->GetGlobal())
      GenGlobalWriteBack(m_pendingWriteBack);
    m_pendingWriteBack = nullptr;
    return;
  }
  auto *var = dynamic_cast<ZenParseTreeVar *>(target);
  if (!var)
    return;
  const std::string &name = var->GetVariableName();
  llvm::Value *slot = FindVariableSlot(name);
  if (!slot)
    ThrowJitNull("variable", 1560);
  if (var->GetVectorDimension() < 1) {
    llvm::Value *value = Load(valueSlot);
    if (type.kind == ZenVarType::KindIconic)
      StoreIconicChecked(slot, value);
    else
      StoreTupleChecked(slot, value);
  } else {
    llvm::Value *value = nullptr;
    if (temporary) {
      value = Load(valueSlot);
    } else {
      llvm::AllocaInst *copy = AllocateLineLocal("#tmp_vector", "@VECTOR");
      GenErrorCheck(CallRuntime("@c__CopyVector", {Load(valueSlot), copy}), Status2(), KindCopy);
      value = Load(copy);
    }
    StoreVectorChecked(slot, value);
  }
  if (m_procedure)
    GenGlobalWriteBack(m_procedure->FindVariable(name));
}

void ZenJitCodeGen::GenAssignment(ZenParseTree *target, ZenParseTree *value) {
  if (!target)
    ThrowJitNull("expr_assign_left", 1489);
  if (!value)
    ThrowJitNull("expr_assign_right", 1490);
  if (target->GetNodeKind() == ZenParseTree::KindDictAccess &&
      value->GetNodeKind() == ZenParseTree::KindDictAccess) {
    GenDictEntryCopy(target, value);
    return;
  }
  ZenVarType targetType, valueType;
  target->NarrowType(targetType, true, false);
  value->NarrowType(valueType, true, false);
  bool temporary = false;
  llvm::Value *slot = GenParamValue(value, &temporary, true, "", true, targetType);
  GenAssignToTarget(target, slot, temporary, valueType);
}

void ZenJitCodeGen::GenDictEntryCopy(ZenParseTree *target, ZenParseTree *source) {
  Operand sourceDict, sourceKey, targetDict, targetKey;
  GenDictAccessOperands(source, sourceDict, sourceKey);
  GenDictAccessOperands(target, targetDict, targetKey);
  llvm::Value *status =
      CallRuntime("@c__copy_map_entry", {GenLoadContext(), Load(sourceDict.slot), Load(sourceKey.slot),
                                         Load(targetDict.slot), Load(targetKey.slot)});
  for (const Operand *o : {&sourceDict, &sourceKey, &targetDict, &targetKey})
    ReleaseTemporary(*o, ZenVarType::KindControl, 0);
  GenErrorCheck(status, Status2(), KindCopy);
}
