//===- ZenJitCodeGenLoops.cpp - Loops, return, break and continue ---------===//
//
// A loop is a fixed set of named blocks; the opening line pushes a level with
// the blocks that continue, break and the closing line need. The loop tests
// and the for arithmetic are run-time calls whose results steer the branches.
// Lines after a jump still get code, in a block nothing reaches.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"
#include "jit/runtime/ZenJitRuntimeTable.h"

#include <llvm/IR/Constants.h>

void ZenJitCodeGen::OpenDeadCode() {
  llvm::BasicBlock *dead = CreateBlock("dead_code");
  PlaceBlock(dead);
  PositionAt(dead);
}

ZenJitCodeGen::LoopLevel &ZenJitCodeGen::InnermostLoop(int kind, const char *mismatch) {
  if (m_loopStack.empty() || m_loopStack.back().kind != kind)
    throw ZenJitTextError(mismatch);
  return m_loopStack.back();
}

void ZenJitCodeGen::GenTempTupleClear(llvm::Value *slot) {
  GenTempTupleFree(slot);
  m_builder.CreateStore(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")), slot);
}

void ZenJitCodeGen::GenFor(const std::string &variable, llvm::Value *start, llvm::Value *end,
                           llvm::Value *step, bool internalIndex) {
  if (!start)
    ThrowJitNull("start", 4299);
  if (!end)
    ThrowJitNull("end", 4300);
  if (!step)
    ThrowJitNull("step", 4301);
  llvm::Value *var = FindVariableSlot(variable);
  if (!var)
    ThrowJitNull("var", 4304);
  llvm::BasicBlock *copyOk = CreateBlock("for_copy_start_ok");
  llvm::BasicBlock *next = CreateBlock("for_next");
  llvm::BasicBlock *nextNoErr = CreateBlock("for_next_noerr");
  llvm::BasicBlock *nextErr = CreateBlock("for_next_err");
  llvm::BasicBlock *body = CreateBlock("for_body");
  llvm::BasicBlock *cont = CreateBlock("for_continue");
  llvm::BasicBlock *merge = CreateBlock("for_merge");

  // The slot the loop arithmetic runs on: the variable itself, or a hidden
  // index whose value the variable receives after every step.
  llvm::Value *index = var;
  if (internalIndex) {
    index = AllocateVariable("#for_index", "@TUPLE", true, RegisterNone, nullptr, false);
    if (!m_tryStack.empty() && m_tryStack.back().forStart == start)
      m_tryStack.back().forIndex = index;
  }
  ZenVariable *engineVar = m_procedure ? m_procedure->FindVariable(variable) : nullptr;
  auto publish = [&]() {
    if (internalIndex) {
      GenTempTupleFree(var);
      GenTupleAlloc(var, 1);
      GenErrorCheck(CallRuntime("@c__copy_for_loop_start", {Load(var), Load(index)}),
                    MakeTypedConstant("INT4", 2), KindEngine);
    }
    GenGlobalWriteBack(engineVar);
  };

  GenTempTupleFree(index);
  GenTupleAlloc(index, 1);
  llvm::Value *r0 = CallRuntime("@c__copy_for_loop_start", {Load(index), Load(start)});
  GenErrorCheck(r0, MakeTypedConstant("INT4", 2), KindEngine, copyOk);

  PlaceBlock(copyOk);
  PositionAt(copyOk);
  publish();
  m_builder.CreateBr(next);

  PlaceBlock(next);
  PositionAt(next);
  llvm::Value *r1 = CallRuntime("@c__is_larger_step", {Load(index), Load(end), Load(step)});
  m_builder.CreateCondBr(m_builder.CreateICmpSGE(r1, MakeTypedConstant("int", 0)), nextErr, nextNoErr);

  PlaceBlock(nextErr);
  PositionAt(nextErr);
  GenErrorCheck(r1, MakeTypedConstant("INT4", static_cast<uint64_t>(-1)), KindEngine, nextNoErr);

  PlaceBlock(nextNoErr);
  PositionAt(nextNoErr);
  m_builder.CreateCondBr(m_builder.CreateICmpNE(r1, MakeTypedConstant("INT4", static_cast<uint64_t>(-2))),
                         merge, body);

  PlaceBlock(cont);
  PositionAt(cont);
  llvm::Value *r2 = CallRuntime("@c__add_inline", {Load(index), Load(step)});
  GenErrorCheck(r2, MakeTypedConstant("INT4", 2), KindEngine);
  publish();
  m_builder.CreateBr(next);

  PlaceBlock(merge);
  PositionAt(merge);
  for (llvm::Value *slot : {start, end, step})
    GenTempTupleClear(slot);
  if (internalIndex)
    GenTempTupleClear(index);

  PlaceBlock(body);
  PositionAt(body);
  m_loopStack.push_back({LoopFor, cont, merge, body, cont, merge});
  m_breakScopes.push_back('L');
}

void ZenJitCodeGen::GenEndFor() {
  LoopLevel level = InnermostLoop(LoopFor, "Not in a FOR loop, but ENDFOR detected");
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.endBranchTarget);
  PositionAt(level.endBlock);
  m_loopStack.pop_back();
  m_breakScopes.pop_back();
}

void ZenJitCodeGen::GenWhileHead() {
  llvm::BasicBlock *next = CreateBlock("while_next");
  llvm::BasicBlock *body = CreateBlock("while_body");
  llvm::BasicBlock *merge = CreateBlock("while_merge");
  m_builder.CreateBr(next);
  PlaceBlock(next);
  PositionAt(next);
  m_loopStack.push_back({LoopWhile, next, merge, body, next, merge});
  m_breakScopes.push_back('L');
}

void ZenJitCodeGen::GenWhileTest(llvm::Value *condition, bool release) {
  if (!condition)
    ThrowJitNull("condition", 4515);
  LoopLevel &level = InnermostLoop(LoopWhile, "Not in a WHILE loop, but ENDWHILE detected");
  llvm::BasicBlock *isFalse = CreateBlock("while_is_false");
  llvm::Value *r = CallRuntime(ZenJitIsNotZeroName, {condition});
  if (release)
    CallRuntime("@c__tup_free", {GenLoadContext(), condition});
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(r, MakeTypedConstant("INT4", 2)), level.body, isFalse);
  PlaceBlock(isFalse);
  PositionAt(isFalse);
  GenErrorCheck(r, MakeTypedConstant("INT4", 3), KindEngine, level.endBlock);
  PlaceBlock(level.endBlock);
  PlaceBlock(level.body);
  PositionAt(level.body);
}

void ZenJitCodeGen::GenEndWhile() {
  LoopLevel level = InnermostLoop(LoopWhile, "Not in a WHILE loop, but ENDWHILE detected");
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.endBranchTarget);
  PositionAt(level.endBlock);
  m_loopStack.pop_back();
  m_breakScopes.pop_back();
}

void ZenJitCodeGen::GenRepeat() {
  llvm::BasicBlock *loop = CreateBlock("repeat_loop");
  llvm::BasicBlock *body = CreateBlock("repeat_body");
  llvm::BasicBlock *merge = CreateBlock("repeat_merge");
  m_loopStack.push_back({LoopRepeat, loop, merge, body, loop, merge});
  m_breakScopes.push_back('L');
  PlaceBlock(body);
  m_builder.CreateBr(body);
  PositionAt(body);
}

void ZenJitCodeGen::GenUntilHead() {
  LoopLevel &level = InnermostLoop(LoopRepeat, "Not in a REPEAT loop, but UNTIL detected");
  if (!m_builder.GetInsertBlock()->getTerminator())
    m_builder.CreateBr(level.endBranchTarget);
  PlaceBlock(level.endBranchTarget);
  PositionAt(level.endBranchTarget);
}

void ZenJitCodeGen::GenUntilTest(llvm::Value *conditionSlot, bool release) {
  if (!conditionSlot)
    ThrowJitNull("condition", 4450);
  LoopLevel level = InnermostLoop(LoopRepeat, "Not in a REPEAT loop, but UNTIL detected");
  llvm::BasicBlock *isFalse = CreateBlock("until_is_false");
  llvm::Value *v = Load(conditionSlot);
  llvm::Value *r = CallRuntime("@c__is_zero", {v});
  if (release)
    CallRuntime("@c__tup_free", {GenLoadContext(), v});
  m_builder.CreateCondBr(m_builder.CreateICmpEQ(r, MakeTypedConstant("INT4", 2)), level.body, isFalse);
  PlaceBlock(isFalse);
  PositionAt(isFalse);
  GenErrorCheck(r, MakeTypedConstant("INT4", 3), KindEngine, level.endBlock);
  PlaceBlock(level.endBlock);
  PositionAt(level.endBlock);
  m_loopStack.pop_back();
  m_breakScopes.pop_back();
}

void ZenJitCodeGen::GenReturn(bool lastLine) {
  m_builder.CreateRet(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")));
  if (!lastLine)
    OpenDeadCode();
}

void ZenJitCodeGen::GenContinue() {
  if (m_loopStack.empty())
    throw ZenJitTextError("Not in a loop, but CONTINUE detected");
  m_builder.CreateBr(m_loopStack.back().continueTarget);
  OpenDeadCode();
}

void ZenJitCodeGen::GenBreak(bool inSwitch) {
  if (inSwitch ? m_switchStack.empty() : m_loopStack.empty())
    throw ZenJitTextError("Not in a loop or switch, but BREAK detected");
  m_builder.CreateBr(inSwitch ? m_switchStack.back().mergeBlock : m_loopStack.back().breakTarget);
  OpenDeadCode();
}
