// Failed built-in operations of a line while give_error is off: the
// interpreter skips the rest of the line and resets its outputs, and
// compiled code does the same.

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariable.h"

llvm::BasicBlock *ZenJitCodeGen::SwallowTarget() {
  // Errors in conditions and loop headers are never swallowed.
  if (!m_lowering || !m_currentLine || m_currentLine->IsConditionOp() || m_currentLine->IsForOp())
    return nullptr;
  if (!m_swallowBlock)
    m_swallowBlock = CreateBlock("line_failed");
  return m_swallowBlock;
}

void ZenJitCodeGen::GenSwallowedLineEnd(ZenProcLine *line) {
  if (!m_swallowBlock)
    return;
  llvm::BasicBlock *swallow = m_swallowBlock;
  m_swallowBlock = nullptr;
  llvm::BasicBlock *next = CreateBlock("line_next");
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(next);
  PlaceBlock(swallow);
  PositionAt(swallow);
  // The outputs read as reset to their type: an empty tuple, no object, an
  // empty vector.
  for (int group : {1, 3}) {
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i) {
      ZenProcLineParam *param = line->GetParam(group, i);
      ZenVariable *variable = param ? param->GetVariable() : nullptr;
      llvm::Value *slot = variable ? FindVariableSlot(variable->GetName()) : nullptr;
      if (!slot)
        continue;
      if (variable->GetVectorDim() > 0) {
        FreeTempVector(slot);
        GenVectorCreate(slot, variable->GetTypeDescr());
      } else if (variable->GetTypeDescr().kind == ZenVarType::KindIconic) {
        FreeTempIconic(slot);
        m_builder.CreateStore(MakeTypedConstant("INT4_8", 0), slot);
      } else {
        GenTempTupleFree(slot);
        GenTupleAlloc(slot, 0);
      }
      GenGlobalWriteBack(variable);
    }
  }
  m_builder.CreateBr(next);
  PlaceBlock(next);
  PositionAt(next);
}
