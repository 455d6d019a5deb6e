//===- ZenJitCodeGenBranches.cpp - if and switch --------------------------===//
//
// Each statement line emits its blocks at the insertion point; later lines
// re-target the false edge of the branch an earlier line emitted instead of
// rebuilding it. A temporary condition is released right after its test, a
// temporary switch value as soon as a case matches or at the end.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "jit/runtime/ZenJitRuntimeTable.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Instructions.h>

namespace {

llvm::BranchInst *EndingBranch(llvm::BasicBlock *block, int sourceLine) {
  auto *branch = block ? llvm::dyn_cast_or_null<llvm::BranchInst>(block->getTerminator()) : nullptr;
  if (!branch)
    ThrowJitNull("branch", sourceLine);
  return branch;
}

} // namespace

llvm::Value *ZenJitCodeGen::GenConditionTest(llvm::Value *conditionSlot, bool release) {
  llvm::Value *v = Load(conditionSlot);
  llvm::Value *r = CallRuntime(ZenJitIsNotZeroName, {v});
  if (release)
    CallRuntime("@c__tup_free", {GenLoadContext(), v});
  // 2 and 3 are the two answers; anything above is an error code.
  GenErrorCheck(r, MakeTypedConstant("INT4", 3), KindEngine, nullptr, CheckGreater);
  return r;
}

void ZenJitCodeGen::GenIf(llvm::Value *conditionSlot, bool release) {
  llvm::BasicBlock *body = CreateBlock("if_body");
  llvm::BasicBlock *merge = CreateBlock("if_merge");
  llvm::Value *r = GenConditionTest(conditionSlot, release);
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(r, MakeTypedConstant("INT4", 2)), body, merge);
  llvm::BasicBlock *condition = m_builder.GetInsertBlock();
  PlaceBlock(merge);
  PlaceBlock(body);
  PositionAt(body);
  m_ifStack.push_back({condition, merge});
}

void ZenJitCodeGen::GenElseIfHead() {
  if (m_ifStack.empty())
    throw ZenJitTextError("Not in an IF, but ELSEIF detected");
  IfLevel &level = m_ifStack.back();
  if (!level.conditionBlock)
    throw ZenJitTextError("Detected ELSEIF after ELSE");
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.mergeBlock);
  llvm::BasicBlock *cond = CreateBlock("if_elseif_cond");
  PlaceBlock(cond);
  PositionAt(cond);
  EndingBranch(level.conditionBlock, 4609)->setSuccessor(1, cond);
}

void ZenJitCodeGen::GenElseIfTest(llvm::Value *conditionSlot, bool release) {
  IfLevel &level = m_ifStack.back();
  if (!level.conditionBlock)
    throw ZenJitTextError("Detected ELSEIF after ELSE");
  llvm::BasicBlock *body = CreateBlock("if_elseif_body");
  llvm::Value *r = GenConditionTest(conditionSlot, release);
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(r, MakeTypedConstant("INT4", 2)), body,
                         level.mergeBlock);
  level.conditionBlock = m_builder.GetInsertBlock();
  PlaceBlock(body);
  PositionAt(body);
}

void ZenJitCodeGen::GenElse() {
  if (m_ifStack.empty() || !m_ifStack.back().conditionBlock)
    throw ZenJitTextError("Not in an IF, but ELSE detected");
  IfLevel &level = m_ifStack.back();
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.mergeBlock);
  llvm::BasicBlock *body = CreateBlock("if_else_body");
  PlaceBlock(body);
  PositionAt(body);
  EndingBranch(level.conditionBlock, 4655)->setSuccessor(1, body);
  level.conditionBlock = nullptr;
}

void ZenJitCodeGen::GenEndIf() {
  if (m_ifStack.empty())
    throw ZenJitTextError("Not in an IF, but ENDIF detected");
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(m_ifStack.back().mergeBlock);
  PositionAt(m_ifStack.back().mergeBlock);
  m_ifStack.pop_back();
}

void ZenJitCodeGen::GenSwitch(llvm::Value *valueSlot, bool release) {
  llvm::BasicBlock *body = CreateBlock("switch_body");
  llvm::BasicBlock *merge = CreateBlock("switch_merge");
  PlaceBlock(merge);
  m_builder.CreateBr(body);
  PlaceBlock(body);
  PositionAt(body);
  SwitchLevel level;
  level.valueSlot = valueSlot;
  level.release = release;
  level.mergeBlock = merge;
  level.falseTarget = merge;
  m_switchStack.push_back(level);
  m_breakScopes.push_back('S');
}

void ZenJitCodeGen::GenCaseHead() {
  if (m_switchStack.empty())
    throw ZenJitTextError("Not in a SWITCH, but CASE detected");
  SwitchLevel &level = m_switchStack.back();
  llvm::BasicBlock *cond = CreateBlock("case_cond");
  if (level.previousTest) {
    EndingBranch(level.previousTest, 4732)->setSuccessor(1, cond);
    // The fall-through branch of the previous body is set by the test.
    if (!m_builder.GetInsertBlock()->getTerminator())
      level.previousBodyEnd = m_builder.GetInsertBlock();
    else
      level.previousBodyEnd = nullptr;
  }
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(cond);
  PlaceBlock(cond);
  PositionAt(cond);
}

void ZenJitCodeGen::GenCaseTest(llvm::Value *caseSlot, bool release) {
  SwitchLevel &level = m_switchStack.back();
  llvm::BasicBlock *previousTest = level.previousTest;
  llvm::BasicBlock *clear = CreateBlock("clear_switch_cond");
  llvm::BasicBlock *body = CreateBlock("case_body");
  if (caseSlot) {
    // After default the switch value may be released already.
    if (level.defaultSeen)
      throw ZenJitTextError("CASE after DEFAULT is not supported");
    llvm::Value *sv = Load(level.valueSlot);
    llvm::Value *cv = Load(caseSlot);
    llvm::Value *e = CallRuntime("@c__err_case", {sv, cv});
    GenErrorCheck(e, MakeTypedConstant("INT4", 2), KindEngine);
    llvm::Value *m = CallRuntime("@c__is_case", {Load(level.valueSlot), Load(caseSlot)});
    if (release)
      CallRuntime("@c__tup_free", {GenLoadContext(), Load(caseSlot)});
    m_builder.CreateCondBr(m_builder.CreateICmpEQ(m, MakeTypedConstant("INT4", 1)), clear,
                           level.falseTarget);
    level.previousTest = m_builder.GetInsertBlock();
  } else {
    level.defaultSeen = true;
    m_builder.CreateBr(clear);
  }
  PlaceBlock(clear);
  PositionAt(clear);
  if (level.release)
    GenTempTupleClear(level.valueSlot);
  m_builder.CreateBr(body);
  if (previousTest && level.previousBodyEnd)
    EndingBranch(level.previousBodyEnd, 4797)->setSuccessor(0, body);
  level.previousBodyEnd = nullptr;
  PlaceBlock(body);
  PositionAt(body);
}

void ZenJitCodeGen::GenEndSwitch() {
  if (m_switchStack.empty())
    throw ZenJitTextError("Not in a SWITCH, but ENDSWITCH detected");
  SwitchLevel level = m_switchStack.back();
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.falseTarget);
  PositionAt(level.mergeBlock);
  if (level.release)
    GenTempTupleFree(level.valueSlot);
  m_switchStack.pop_back();
  m_breakScopes.pop_back();
}
