//===- ZenJitCodeGenTry.cpp - try, catch, throw and loop regions ----------===//
//
// Errors are values: a failed check records code, kind and line and jumps to
// the build-exception block of the innermost open level, a throw hands its
// tuple to that level's catch block. Every for loop opens a level of its own
// so that its start, end and step are released on the way out.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "utilities/values/ZenVarType.h"

#include <llvm/IR/Constants.h>

void ZenJitCodeGen::GenTry() {
  llvm::BasicBlock *tryBlock = CreateBlock("exc_try_block");
  llvm::BasicBlock *catchBlock = CreateBlock("exc_catch_block");
  llvm::BasicBlock *buildBlock = CreateBlock("exc_catch_build_exception_block");
  llvm::BasicBlock *mergeBlock = CreateBlock("exc_merge_block");
  m_builder.CreateBr(tryBlock);
  for (llvm::BasicBlock *block : {mergeBlock, catchBlock, buildBlock, tryBlock})
    PlaceBlock(block);
  PositionAt(tryBlock);
  TryLevel level;
  // Null from the start: an endtry that no error reached releases nothing.
  level.exceptionSlot = AllocateVariable("#exception_tuple", "@TUPLE", true, RegisterNone, nullptr, false);
  level.buildExceptionBlock = buildBlock;
  level.catchBlock = catchBlock;
  level.mergeBlock = mergeBlock;
  m_tryStack.push_back(level);
}

void ZenJitCodeGen::GenCatch(ZenParseTree *catchVariable) {
  if (m_tryStack.size() < 2)
    throw ZenJitTextError("Not in a TRY, but CATCH detected");
  TryLevel &level = m_tryStack.back();
  level.closed = true;
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.mergeBlock);
  PositionAt(level.buildExceptionBlock);
  CallRuntime("@c__BuildException",
              {GenLoadContext(), Load(FindVariableSlot("@CURRENT_EXCEPTION_CODE")),
               Load(FindVariableSlot("@CURRENT_EXCEPTION_TYPE")),
               Load(FindVariableSlot("@CURRENT_EXCEPTION_LINE")), level.exceptionSlot});
  m_builder.CreateBr(level.catchBlock);
  PositionAt(level.catchBlock);
  if (catchVariable) {
    GenAssignToTarget(catchVariable, level.exceptionSlot, false, ZenVarType(ZenVarType::KindControl, 0));
    m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), level.exceptionSlot);
  }
}

void ZenJitCodeGen::GenEndTry() {
  if (m_tryStack.size() < 2 || !m_tryStack.back().closed)
    throw ZenJitTextError("Not in a CATCH, but ENDTRY detected");
  TryLevel level = m_tryStack.back();
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.mergeBlock);
  PositionAt(level.mergeBlock);
  GenTempTupleClear(level.exceptionSlot);
  m_tryStack.pop_back();
}

void ZenJitCodeGen::GenThrow(llvm::Value *thrownSlot) {
  // The thrown value is the user's own, so the line it was thrown on travels
  // beside it: a throw nobody catches is reported there.
  CallRuntime("@c__NoteThrow",
              {GenLoadContext(),
               MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(GetLineInformation()))});
  GenRaise(Load(thrownSlot));
}

void ZenJitCodeGen::GenRaise(llvm::Value *value) {
  if (!value)
    ThrowJitNull("err_val", 2160);
  llvm::BasicBlock *yesError = CreateBlock("yes_error");
  llvm::BasicBlock *noError = CreateBlock("no_error");
  m_builder.CreateBr(yesError);
  PlaceBlock(yesError);
  PositionAt(yesError);
  TryLevel &target = InnermostOpenLevel();
  llvm::Value *slot =
      &target == &m_tryStack.front() ? FindVariableSlot("@CURRENT_EXCEPTION") : target.exceptionSlot;
  m_builder.CreateStore(value, slot);
  m_builder.CreateBr(target.catchBlock);
  PlaceBlock(noError);
  PositionAt(noError);
}

void ZenJitCodeGen::OpenForRegion(llvm::Value *start, llvm::Value *end, llvm::Value *step) {
  if (!start)
    ThrowJitNull("start", 4938);
  if (!end)
    ThrowJitNull("end", 4939);
  if (!step)
    ThrowJitNull("step", 4940);
  GenTry();
  TryLevel &level = m_tryStack.back();
  level.forStart = start;
  level.forEnd = end;
  level.forStep = step;
}

void ZenJitCodeGen::ReleaseForSlots(const TryLevel &level) {
  for (llvm::Value *slot : {level.forStart, level.forEnd, level.forStep})
    GenTempTupleClear(slot);
  if (level.forIndex)
    GenTempTupleClear(level.forIndex);
}

void ZenJitCodeGen::CloseForRegion() {
  if (m_tryStack.size() < 2 || !m_tryStack.back().forStart)
    throw ZenJitTextError("Not in a FOR loop, but ENDFOR detected");
  m_tryStack.back().closed = true;
  const TryLevel level = m_tryStack.back();
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.mergeBlock);

  PositionAt(level.buildExceptionBlock);
  ReleaseForSlots(level);
  m_builder.CreateBr(InnermostOpenLevel().buildExceptionBlock);

  PositionAt(level.catchBlock);
  ReleaseForSlots(level);
  llvm::Value *thrown = Load(level.exceptionSlot);
  m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), level.exceptionSlot);
  GenRaise(thrown);
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.mergeBlock);

  PositionAt(level.mergeBlock);
  GenTempTupleClear(level.exceptionSlot);
  m_tryStack.pop_back();
}
