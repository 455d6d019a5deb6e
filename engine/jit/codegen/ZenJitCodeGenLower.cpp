//===- ZenJitCodeGenLower.cpp - Lowering of a procedure's lines -----------===//
//
// The prologue (context, variable manager, variables, parameters, handler
// blocks), then one stop check and the lowering of each executable line,
// then the normal exit. A line whose lowering is not there yet throws, so
// the procedure stays interpreted instead of running wrongly.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenParamDescr.h"

#include <llvm/IR/Constants.h>

#include <list>
#include <set>

namespace {

const char *SlotType(int32_t kind, int32_t dimension) {
  if (dimension > 0)
    return "@VECTOR";
  return kind == ZenVarType::KindIconic ? "@ICONIC" : "@TUPLE";
}

} // namespace

void ZenJitCodeGen::GenParamPrologue() {
  int64_t counts[4] = {0, 0, 0, 0};
  m_procedure->GetParamCounts(counts);
  auto argument = m_function->arg_begin() + 1;
  for (int group = 0; group < 4; ++group) {
    if (group == 2)
      FindWrittenInputs(); // after the iconic parameters, before the control inputs
    const bool output = group == 1 || group == 3;
    for (int64_t i = 0; i < counts[group]; ++i, ++argument) {
      ZenParamDescr *param = m_procedure->GetParamDescr(group, static_cast<uint64_t>(i));
      const std::string name = param ? param->GetName() : std::string();
      const int32_t dimension = param ? param->GetType().dimension : 0;
      const char *type = SlotType(group < 2 ? ZenVarType::KindIconic : ZenVarType::KindControl, dimension);
      if (output) {
        // Registered so that an error or stop exit releases it too; the
        // normal exit hands it over first.
        llvm::AllocaInst *slot = AllocateVariable(name, type, true, RegisterFree, nullptr, false);
        SetVariableSlot(name + OutArgSuffix, &*argument);
        if (dimension > 0)
          GenVectorCreate(slot, param->GetType());
        continue;
      }
      const bool attach = dimension == 0 && group == 2 && !IsWrittenInput(name);
      // A private copy belongs to this call and is released with it; an
      // attached input stays the caller's.
      llvm::AllocaInst *slot =
          AllocateVariable(name, type, !attach, attach ? RegisterNone : RegisterFree, nullptr, false);
      llvm::Value *status = nullptr;
      if (dimension > 0)
        status = CallRuntime("@c__CopyVector", {&*argument, slot});
      else if (group == 0)
        status = CallRuntime("@c__obj_copy", {&*argument, slot});
      else if (attach)
        status = CallRuntime("@c__AttachTuple", {&*argument, slot});
      else
        status = CallRuntime("@c__CopyTuple", {GenLoadContext(), &*argument, slot});
      (void)status; // an input that cannot be copied shows as not initialised
    }
  }
}

void ZenJitCodeGen::LowerProcedureBody() {
  AllocateVariable(ContextName, "@ZEPH_CONTEXT", true, RegisterNone, m_function->getArg(0), false);
  OpenVarMngr();
  if (m_procedure) {
    std::set<std::string> params;
    int64_t counts[4] = {0, 0, 0, 0};
    m_procedure->GetParamCounts(counts);
    for (int group = 0; group < 4; ++group)
      for (int64_t i = 0; i < counts[group]; ++i)
        if (ZenParamDescr *p = m_procedure->GetParamDescr(group, static_cast<uint64_t>(i)))
          params.insert(p->GetName());
    std::list<std::string> names;
    m_procedure->CollectVariablesWithPrefix("", names);
    for (const std::string &name : names) {
      ZenVariable *variable = m_procedure->FindVariable(name);
      if (!variable || params.count(name))
        continue;
      const ZenVarType type = variable->GetTypeDescr();
      llvm::AllocaInst *slot = AllocateVariable(name, SlotType(type.kind, type.dimension), true,
                                                RegisterFree, nullptr, false);
      if (type.dimension > 0)
        GenVectorCreate(slot, type);
      if (variable->GetGlobal()) {
        llvm::AllocaInst *handle = AllocateVariable("GLOBAL_ZEN_VAR_" + name, "@GLOBAL_ZEN_VAR",
                                                    true, RegisterNone, nullptr, false);
        llvm::Value *text = m_builder.CreateIntToPtr(
            MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(InternString(name))),
            GetLlvmType("char*"));
        GenErrorCheck(CallRuntime("@c__get_global_var_by_name", {text, handle}),
                      MakeTypedConstant("Zerror", 2), KindCopy);
      }
    }
    GenParamPrologue();
  }
  GenStopBlock();
  {
    llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
    GenFinalHandler(true);
  }
  ZenProcBody *body = m_procedure ? m_procedure->GetBody() : nullptr;
  const uint64_t count = body ? body->GetLineCount() : 0;
  for (uint64_t i = 0; i < count; ++i) {
    ZenProcLine *line = body->GetLine(i);
    if (!line || !line->IsActive() || !line->IsExecutable() || !line->IsValid())
      continue;
    const std::string &op = line->GetOperatorName();
    if (op == "stop" || op == "dev_inspect_ctrl" || op == "dev_close_inspect_ctrl")
      continue;
    m_currentParam = 0;
    m_currentParamIconic = false;
    GenStopCheck(FindVariableSlot(ContextName));
    m_currentLine = line;
    ResetLineLocals();
    m_lowering = true;
    LowerLine(line);
    m_lowering = false;
    GenSwallowedLineEnd(line);
  }
  llvm::BasicBlock *block = m_builder.GetInsertBlock();
  if (!block->getTerminator()) {
    GenCopyOutputArgs();
    GenVarMngrFree();
    GenReturn(true);
  }
}

void ZenJitCodeGen::LowerLine(ZenProcLine *line) {
  switch (line->GetLineKind()) {
  case 0:
    GenOperatorLine(line);
    return;
  case 1:
    LowerProcedureCallLine(line);
    return;
  case 5:
    LowerControlLine(line);
    return;
  case 2:
  case 3:
    GenInternalOperatorLine(line, FindVariableSlot(ContextName));
    return;
  case 4:
    break;
  case 6: // stop-type operations, comments and declarations make no code
  case 7:
  case 8:
    return;
  default:
    throw ZenJitTextError("Unknown Line Type");
  }
  auto *operation = dynamic_cast<ZenProcLineOperation *>(line);
  if (line->GetLineKind() == 4 && operation) {
    ZenProcLineParam *target = nullptr;
    ZenProcLineParam *value = nullptr;
    switch (operation->GetInternalIndex()) {
    case ZenInternalOp::Assign:
      target = line->GetParam(3, 0);
      value = line->GetParam(2, 0);
      GenAssignment(target ? target->GetTree() : nullptr, value ? value->GetTree() : nullptr);
      return;
    case ZenInternalOp::AssignAt: {
      ZenProcLineParam *index = line->GetParam(2, 0);
      value = line->GetParam(2, 1);
      target = line->GetParam(3, 0);
      GenAssignAt(target ? target->GetTree() : nullptr, index ? index->GetTree() : nullptr,
                  value ? value->GetTree() : nullptr);
      return;
    }
    case ZenInternalOp::ConvertVectorToTuple:
      value = line->GetParam(2, 0);
      target = line->GetParam(3, 0);
      if (value && target) {
        GenVectorToTuple(value->GetTree(), target->GetTree());
        return;
      }
      break;
    case ZenInternalOp::ConvertTupleToVector1d: {
      ZenProcLineParam *length = line->GetParam(2, 1);
      value = line->GetParam(2, 0);
      target = line->GetParam(3, 0);
      if (value && length && target) {
        GenTupleToVector(value->GetTree(), length->GetTree(), target->GetTree());
        return;
      }
      break;
    }
    case ZenInternalOp::ExecutableExpression: {
      // A line that only evaluates (V.insert(...)): its value is dropped.
      value = line->GetParam(2, 0);
      if (!value)
        break;
      m_checkInit = false;
      bool temporary = false;
      llvm::Value *slot = nullptr;
      try {
        slot = GenParamValue(value->GetTree(), &temporary, false, "#exec_expr", true,
                             ZenVarType(ZenVarType::KindUndefined, -1));
      } catch (...) {
        m_checkInit = true;
        throw;
      }
      m_checkInit = true;
      // The value is dropped; one made for this line is released.
      if (temporary) {
        ZenVarType type;
        value->GetTree()->NarrowType(type, true, false);
        ReleaseTemporary({slot, true}, type.kind, value->GetTree()->GetVectorDimension());
      }
      return;
    }
    case ZenInternalOp::Throw: {
      value = line->GetParam(2, 0);
      if (!value)
        break;
      bool temporary = false;
      GenThrow(GenParamValue(value->GetTree(), &temporary, true, "#throw_exception", true,
                             ZenVarType(ZenVarType::KindControl, 0)));
      return;
    }
    case ZenInternalOp::Exit:
      GenExit();
      return;
    case ZenInternalOp::DevSetCheck:
      GenSetCheck(line, FindVariableSlot(ContextName));
      return;
    case ZenInternalOp::Insert:
    case ZenInternalOp::DevSetSystem:
    case ZenInternalOp::DevGetSystem:
    case ZenInternalOp::DevGetExceptionData:
    case ZenInternalOp::DevUpdatePc:
    case ZenInternalOp::DevUpdateTime:
    case ZenInternalOp::DevClearObj:
      GenInternalOperatorLine(line, FindVariableSlot(ContextName));
      return;
    case ZenInternalOp::Return: {
      GenCopyOutputArgs();
      GenVarMngrFree();
      ZenProcBody *body = m_procedure->GetBody();
      GenReturn(body->GetLine(body->GetLineCount() - 1) == line);
      return;
    }
    case ZenInternalOp::Stop:
    case ZenInternalOp::DevErrorVar:
    case ZenInternalOp::ParJoin:
      return;
    default:
      break;
    }
  }
  throw ZenJitTextError("JIT compilation of '" + line->GetOperatorName() + "' lines is not supported");
}
