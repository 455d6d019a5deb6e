//===- ZenJitCodeGenExit.cpp - Parameters and the exit of a procedure -----===//
//
// Inputs arrive as values, outputs as pointers to the caller's slots, and
// the function returns null or the exception tuple. Every way out frees the
// procedure's registered values; only the normal one hands outputs over.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "jit/codegen/ZenJitTypes.h"
#include "operatordb/ZenParamDescr.h"

#include <llvm/IR/Constants.h>

void ZenJitCodeGen::FindWrittenInputs() {
  if (!m_procedure)
    return;
  int64_t counts[4] = {0, 0, 0, 0};
  m_procedure->GetParamCounts(counts);
  ZenProcBody *body = m_procedure->GetBody();
  for (int64_t i = 0; i < counts[2]; ++i) {
    ZenParamDescr *param = m_procedure->GetParamDescr(2, static_cast<uint64_t>(i));
    if (!param || param->GetType().dimension != 0)
      continue;
    const std::string &name = param->GetName();
    bool found = false;
    for (uint64_t l = 0; body && l < body->GetLineCount() && !found; ++l) {
      ZenProcLine *line = body->GetLine(l);
      for (int group : {1, 3}) {
        for (uint64_t p = 0; p < line->GetParamCount(group) && !found; ++p) {
          found = line->GetParamText(group, p) == name;
          m_writtenInputs[name] = found;
        }
      }
    }
  }
}

bool ZenJitCodeGen::IsWrittenInput(const std::string &name) const {
  auto found = m_writtenInputs.find(name);
  return found != m_writtenInputs.end() && found->second;
}

void ZenJitCodeGen::GenVarMngrFree() { CallRuntime("@c__VarMngrFree", {GenLoadContext()}); }

void ZenJitCodeGen::GenFinalHandler(bool build) {
  TryLevel &level0 = m_tryStack.front();
  PositionAt(level0.buildExceptionBlock);
  if (build)
    CallRuntime("@c__BuildException",
                {GenLoadContext(), Load(FindVariableSlot("@CURRENT_EXCEPTION_CODE")),
                 Load(FindVariableSlot("@CURRENT_EXCEPTION_TYPE")),
                 Load(FindVariableSlot("@CURRENT_EXCEPTION_LINE")),
                 FindVariableSlot("@CURRENT_EXCEPTION")});
  m_builder.CreateBr(level0.catchBlock);
  PositionAt(level0.catchBlock);
  if (build)
    GenVarMngrFree();
  m_builder.CreateRet(Load(FindVariableSlot("@CURRENT_EXCEPTION"), "current_exception"));
}

void ZenJitCodeGen::GenCopyOutputArgs() {
  if (!m_procedure)
    return;
  int64_t counts[4] = {0, 0, 0, 0};
  m_procedure->GetParamCounts(counts);
  for (int group : {1, 3}) {
    for (int64_t i = 0; i < counts[group]; ++i) {
      ZenParamDescr *param = m_procedure->GetParamDescr(group, static_cast<uint64_t>(i));
      const std::string name = param ? param->GetName() : std::string();
      llvm::Value *slot = FindVariableSlot(name);
      llvm::Value *arg = FindVariableSlot(name + OutArgSuffix);
      if (!slot || !arg)
        continue;
      llvm::Value *value = Load(slot);
      if (param->GetType().dimension > 0) {
        CallRuntime("@c__CopyVectorOutput", {value, arg});
      } else if (group == 1) {
        CallRuntime("@c__CopyObjectOutput", {value, arg});
      } else {
        CallRuntime("@c__AttachTuple", {value, arg});
        // Handed over: the variable manager must not release it as well.
        m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), slot);
      }
    }
  }
}
