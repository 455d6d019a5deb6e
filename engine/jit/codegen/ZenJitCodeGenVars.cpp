//===- ZenJitCodeGenVars.cpp - Slots of variables and temporaries ---------===//
//
// Every value of a compiled procedure lives in a stack slot. Slots are made
// in a chain of small blocks at the start of the function, so a slot asked
// for in the middle of the body exists, is initialised and is registered
// before the first line runs. Temporaries of one line are pooled per type
// and handed out again by the next line.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeBinaryOp.h"
#include "codemodel/exprtree/ZenParseTreeUnaryOp.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Module.h>

#include <cstdio>

namespace {

bool IsTemporaryName(const std::string &name) { return !name.empty() && name[0] == '#'; }

} // namespace

llvm::Value *ZenJitCodeGen::FindVariableSlot(const std::string &name) const {
  auto found = m_variables.find(name);
  return found == m_variables.end() ? nullptr : found->second;
}

void ZenJitCodeGen::SetVariableSlot(const std::string &name, llvm::Value *slot) {
  m_variables[name] = slot;
}

llvm::AllocaInst *ZenJitCodeGen::AllocateVariable(const std::string &name,
                                                  const std::string &typeName, bool initialise,
                                                  int registration, llvm::Value *initial,
                                                  bool lineLocal) {
  const bool mapped = !name.empty() && !IsTemporaryName(name);
  if (mapped && m_variables[name])
    throw ZenJitTextError("Variable already exists @ ../../source/devtools/zengine/parser/ZenJitCodeGen:1002");
  if (lineLocal) {
    if (initialise || registration == RegisterFree) {
      std::printf("invalid line local: %s, %s, %d, %d\n", name.c_str(), typeName.c_str(),
                  initialise ? 1 : 0, registration);
      std::fflush(stdout);
      throw ZenJitTextError("Invalid line_local value @ ../../source/devtools/zengine/parser/ZenJitCodeGen:1010");
    }
    std::vector<llvm::AllocaInst *> &free = m_lineLocalPool[typeName];
    if (!free.empty()) {
      llvm::AllocaInst *slot = free.back();
      free.pop_back();
      return slot;
    }
  }

  llvm::Type *type = GetLlvmType(typeName);
  const bool zeroInit = typeName == "@VECTOR" || typeName == "@ICONIC" ||
                        typeName == "@ZEPH_CONTEXT" || typeName == "@GLOBAL_ZEN_VAR";
  // Refused before any block is made, so the chain stays intact.
  if (initialise && !initial && typeName != "@TUPLE" && !zeroInit)
    throw ZenJitTextError("Unknown variable type for initialization");
  llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
  AppendAllocationBlock("allocate_variable");
  llvm::AllocaInst *slot = m_builder.CreateAlloca(
      type, m_module->getDataLayout().getAllocaAddrSpace(), nullptr, name);
  if (mapped)
    m_variables[name] = slot;
  if (initialise) {
    if (initial)
      m_builder.CreateStore(initial, slot);
    else if (typeName == "@TUPLE")
      m_builder.CreateStore(llvm::Constant::getNullValue(type), slot);
    else
      m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), slot);
  }
  if (registration == RegisterFree) {
    const char *add = typeName == "@VECTOR"   ? "@c__VarMngrAddVector"
                      : typeName == "@TUPLE"  ? "@c__VarMngrAddTuple"
                      : typeName == "@ICONIC" ? "@c__VarMngrAddObj"
                                              : nullptr;
    if (add)
      CallRuntime(add, {GenLoadContext(), slot});
  } else if (registration == RegisterIgnore) {
    CallRuntime("@c__VarMngrIgnore", {slot});
  }
  if (lineLocal)
    m_lineLocalRegistry[typeName].push_back(slot);
  m_builder.CreateBr(m_entry);
  return slot;
}

llvm::AllocaInst *ZenJitCodeGen::AllocateLineLocal(const std::string &name,
                                                   const std::string &typeName) {
  return AllocateVariable(name, typeName, false, RegisterNone, nullptr, true);
}

llvm::BasicBlock *ZenJitCodeGen::AppendAllocationBlock(const std::string &name) {
  llvm::BasicBlock *block = CreateBlock(name);
  if (m_allocTail) {
    auto *branch = llvm::dyn_cast_or_null<llvm::BranchInst>(m_allocTail->getTerminator());
    if (!branch)
      ThrowJitNull("branch", 1030);
    branch->setSuccessor(0, block);
    block->insertInto(m_function);
    block->moveAfter(m_allocTail);
  } else {
    block->insertInto(m_function, &m_function->front());
  }
  m_allocTail = block;
  PositionAt(block);
  return block;
}

void ZenJitCodeGen::ResetLineLocals() { m_lineLocalPool = m_lineLocalRegistry; }

void ZenJitCodeGen::OpenVarMngr() {
  llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
  AppendAllocationBlock("open_var_mngr");
  CallRuntime("@c__VarMngrInit", {GenLoadContext()});
  m_builder.CreateBr(m_entry);
}

llvm::Value *ZenJitCodeGen::GenParamValue(ZenParseTree *expr, bool *temporary, bool copy,
                                          const std::string &tempName, bool lineLocal,
                                          const ZenVarType &expected) {
  if (!expr)
    ThrowJitNull("expr", 1100);
  switch (expr->GetNodeKind()) {
  case ZenParseTree::KindConstant:
    return GenConstParam(expr, temporary, copy, std::string(), lineLocal);
  case ZenParseTree::KindVariable:
    return GenVariableParam(expr, temporary, copy, tempName, lineLocal);
  case ZenParseTree::KindVector:
  case ZenParseTree::KindVectorAccess:
    if (dynamic_cast<ZenParseTreeVector *>(expr))
      return GenVectorParam(expr, temporary, lineLocal, expected);
    if (dynamic_cast<ZenParseTreeVectorMethod *>(expr))
      return GenVectorMethodParam(expr, temporary, lineLocal);
    if (dynamic_cast<ZenParseTreeVectorVarElement *>(expr))
      return GenVectorElementParam(expr, temporary, false, lineLocal, expected);
    break;
  case ZenParseTree::KindDictAccess:
    return GenDictReadParam(expr, temporary, expected.kind);
  case ZenParseTree::KindDictInit:
    return GenDictInit(expr, temporary);
  case ZenParseTree::KindOperation:
    if (dynamic_cast<ZenParseTreeUnaryOp *>(expr))
      return GenUnaryOpParam(expr, temporary, lineLocal);
    if (dynamic_cast<ZenParseTreeBinaryOp *>(expr))
      return GenBinaryOpParam(expr, temporary, lineLocal);
    if (dynamic_cast<ZenParseTreeTernaryOp *>(expr))
      return GenTernaryOpParam(expr, temporary, lineLocal);
    break;
  default:
    break;
  }
  // Function calls with other than one to three arguments: the procedure
  // stays interpreted.
  throw ZenJitTextError("Unsupported parameter type");
}

llvm::Value *ZenJitCodeGen::GenVariableParam(ZenParseTree *expr, bool *temporary, bool copy,
                                             const std::string &tempName, bool lineLocal) {
  auto *node = dynamic_cast<ZenParseTreeVar *>(expr);
  if (!node || !node->GetVariable())
    ThrowJitNull("expr_var", 1150);
  llvm::Value *slot = GetVariableSlot(node->GetVariable());
  const bool vector = node->GetVectorDimension() > 0;
  const bool iconic = node->GetVariable()->GetTypeDescr().kind == ZenVarType::KindIconic;
  llvm::Type *slotType = slot->getType();

  if (m_checkInit) {
    llvm::BasicBlock *isInit = CreateBlock("bb_is_init");
    llvm::BasicBlock *error = CreateBlock("bb_error");
    llvm::Value *valid = nullptr;
    if (vector)
      valid = m_builder.CreateICmpNE(CallRuntime("@c__vector_is_valid", {Load(slot)}),
                                     MakeTypedConstant("int", 0));
    else if (slotType == GetLlvmType("INT4_8*"))
      valid = m_builder.CreateICmpNE(Load(slot), MakeTypedConstant("INT4_8", 0));
    else if (slotType == GetLlvmType("@TUPLE*"))
      valid = m_builder.CreateICmpNE(Load(slot),
                                     llvm::Constant::getNullValue(GetLlvmType("@TUPLE")));
    else
      throw ZenJitTextError("Internal error - invalid type");
    m_builder.CreateCondBr(valid, isInit, error);
    PlaceBlock(error);
    PositionAt(error);
    const uint64_t code = (iconic ? 1501 : 1301) + static_cast<uint64_t>(m_currentParam);
    GenErrorCheck(MakeTypedConstant("Zerror", code), MakeTypedConstant("Zerror", 2),
                  iconic ? KindIconicUnset : KindControlUnset, isInit);
    PlaceBlock(isInit);
    PositionAt(isInit);
  }
  if (!copy) {
    if (temporary)
      *temporary = false;
    return slot;
  }
  if (temporary)
    *temporary = true;
  const char *type = vector ? "@VECTOR" : iconic ? "@ICONIC" : "@TUPLE";
  llvm::AllocaInst *target = AllocateVariable(tempName, type, false, RegisterNone, nullptr, lineLocal);
  llvm::Value *status = vector   ? CallRuntime("@c__CopyVector", {Load(slot), target})
                        : iconic ? CallRuntime("@c__obj_copy", {Load(slot), target})
                                 : CallRuntime("@c__CopyTuple", {GenLoadContext(), Load(slot), target});
  GenErrorCheck(status, MakeTypedConstant("Zerror", 2), KindCopy);
  return target;
}

llvm::Value *ZenJitCodeGen::GetVariableSlot(ZenVariable *variable, bool skipControlCheck) {
  llvm::Value *slot = FindVariableSlot(variable->GetName());
  if (!slot)
    ThrowJitNull("variable", 1180);
  if (!variable->GetGlobal())
    return slot;
  // The local copy of a global is refreshed before every read. The old
  // value is released and the slot emptied first, so a failing read leaves
  // nothing behind that would be released twice.
  llvm::Value *handle = Load(FindVariableSlot("GLOBAL_ZEN_VAR_" + variable->GetName()));
  llvm::Value *status = nullptr;
  bool check = true;
  if (variable->GetVectorDim() > 0) {
    FreeTempVector(slot);
    m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), slot);
    status = CallRuntime("@c__get_global_vect_value", {handle, slot});
    check = variable != m_pendingWriteBack;
  } else if (variable->GetTypeDescr().kind == ZenVarType::KindIconic) {
    FreeTempIconic(slot);
    m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), slot);
    status = CallRuntime("@c__get_global_icon_value", {handle, slot});
  } else {
    GenTempTupleFree(slot);
    m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), slot);
    status = CallRuntime("@c__get_global_ctrl_value", {GenLoadContext(), handle, slot});
    check = !skipControlCheck;
  }
  if (check)
    GenErrorCheck(status, MakeTypedConstant("Zerror", 2), KindCopy);
  return slot;
}

void ZenJitCodeGen::GenGlobalWriteBack(ZenVariable *variable) {
  if (!variable || !variable->GetGlobal())
    return;
  llvm::Value *slot = FindVariableSlot(variable->GetName());
  llvm::Value *handle = Load(FindVariableSlot("GLOBAL_ZEN_VAR_" + variable->GetName()));
  if (variable->GetVectorDim() > 0)
    CallRuntime("@c__set_global_vect_value", {handle, Load(slot)});
  else if (variable->GetTypeDescr().kind == ZenVarType::KindIconic)
    CallRuntime("@c__set_global_icon_value", {handle, Load(slot)});
  else
    CallRuntime("@c__set_global_ctrl_value", {handle, slot});
}

void ZenJitCodeGen::FreeTempVector(llvm::Value *slot) {
  if (!slot)
    ThrowJitNull("variable", 1210);
  CallRuntime("@c__vector_destroy", {Load(slot, "temp_clear_vector")});
}

void ZenJitCodeGen::FreeTempIconic(llvm::Value *slot) {
  if (!slot)
    ThrowJitNull("variable", 1220);
  CallRuntime("@c__obj_free", {Load(slot, "temp_clear_icon")});
}
