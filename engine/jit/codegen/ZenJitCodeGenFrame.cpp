//===- ZenJitCodeGenFrame.cpp - Frame, error values and stop checks -------===//
//
// Compiled code has no native exception handling: errors are values. Every
// failing call is followed by a check that records code, kind and line and
// branches to the innermost handler; every line starts with a stop check.
//
//===----------------------------------------------------------------------===//

#include "jit/codegen/ZenJitCodeGen.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/codegen/ZenJitTypes.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/Module.h>

void ZenJitCodeGen::GenProcedureFrame() {
  m_stopBlock = nullptr;
  m_allocTail = nullptr;
  m_entry = nullptr;
  m_checkInit = true;
  m_clearObject = false;
  m_pendingWriteBack = nullptr;

  DeclareRuntimeFunctions();
  DeclareOperatorFunctions();

  m_entry = CreateBlock("entry");
  m_entry->insertInto(m_function, m_function->empty() ? nullptr : &m_function->front());

  AllocateVariable("@CURRENT_EXCEPTION", "@TUPLE", false, RegisterNone, nullptr, false);
  AllocateVariable("@CURRENT_EXCEPTION_CODE", "Zerror", false, RegisterIgnore, nullptr, false);
  AllocateVariable("@CURRENT_EXCEPTION_LINE", "INT4_8", false, RegisterIgnore, nullptr, false);
  AllocateVariable("@CURRENT_EXCEPTION_TYPE", "INT4", false, RegisterIgnore, nullptr, false);

  llvm::BasicBlock *finalCatch = CreateBlock("final_catch");
  PlaceBlock(finalCatch);
  llvm::BasicBlock *buildEx = CreateBlock("final_catch_build_ex");
  PlaceBlock(buildEx);
  llvm::BasicBlock *merge = CreateBlock("final_merge");
  PlaceBlock(merge);
  PositionAt(merge);
  m_builder.CreateRet(llvm::Constant::getNullValue(GetLlvmType("@TUPLE")));

  TryLevel level0;
  level0.buildExceptionBlock = buildEx;
  level0.catchBlock = finalCatch;
  level0.mergeBlock = merge;
  m_tryStack.push_back(level0);

  PositionAt(m_entry);
}

void ZenJitCodeGen::GenStopBlock() {
  if (m_stopBlock)
    return;
  llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
  m_stopBlock = CreateBlock("free_local_vars_exec_stopped");
  PlaceBlock(m_stopBlock);
  PositionAt(m_stopBlock);
  GenVarMngrFree();
  llvm::Value *exception = FindVariableSlot("@CURRENT_EXCEPTION");
  GenCreateException(exception, MakeTypedConstant("INT4", 21));
  m_builder.CreateRet(Load(exception, "current_exception"));
}

void ZenJitCodeGen::GenCreateException(llvm::Value *exceptionSlot, llvm::Value *error) {
  if (!error)
    ThrowJitNull("err_val_in", 1918);
  auto *type = llvm::FunctionType::get(GetLlvmType("void"),
                                       {GetLlvmType("@TUPLE*"), GetLlvmType("ZINT8")}, false);
  llvm::Function *f = llvm::Function::Create(type, llvm::Function::ExternalLinkage,
                                             "fun__CreateException", m_module);
  {
    llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
    m_builder.SetInsertPoint(llvm::BasicBlock::Create(GetContext(), "entry__CreateException", f));
    llvm::Value *slot = f->getArg(0);
    CallRuntime("@c__ZLICreateTuple", {slot});
    llvm::Value *t = Load(slot);
    CallRuntime("@c__ZLICreateElements", {t, MakeTypedConstant("INT4", 8)});
    CallRuntime("@c__ZLISetL", {t, MakeTypedConstant("INT4", 0), f->getArg(1)});
    m_builder.CreateRetVoid();
  }
  m_builder.CreateCall(f, {exceptionSlot, m_builder.CreateSExt(error, GetLlvmType("ZINT8"))});
}

void ZenJitCodeGen::GenStopCheck(llvm::Value *contextSlot) {
  llvm::Value *context = Load(contextSlot);
  llvm::Value *result = CallRuntime("@c__IF_call_is_exec_stopped", {context}, "#ret_is_exec_stopped");
  llvm::Value *expected = MakeTypedConstant("INT4", 2);
  GenStopBlock();
  llvm::BasicBlock *noError = CreateBlock("no_error");
  m_builder.CreateCondBr(m_builder.CreateICmpNE(result, expected, "is_error"), m_stopBlock, noError);
  PlaceBlock(noError);
  PositionAt(noError);
}

void ZenJitCodeGen::GenExit() { CallRuntime("@c__IF_call_exit", {GenLoadContext()}); }

void ZenJitCodeGen::GenFinalErrorCheck(llvm::Value *error, llvm::Value *expected) {
  if (!error)
    ThrowJitNull("err_val", 1862);
  if (!expected)
    ThrowJitNull("correct_val", 1863);
  llvm::BasicBlock *yesError = CreateBlock("yes_error");
  llvm::BasicBlock *noError = CreateBlock("no_error");
  m_builder.CreateCondBr(m_builder.CreateICmpNE(error, expected, "is_error"), yesError, noError);
  PlaceBlock(yesError);
  PositionAt(yesError);
  llvm::Value *exception = FindVariableSlot("@CURRENT_EXCEPTION");
  CallRuntime("@c__ZLICreateTuple", {exception});
  CallRuntime("@c__ZLICreateElements", {Load(exception), MakeTypedConstant("INT4", 1)});
  llvm::Value *code = m_builder.CreateSExt(error, GetLlvmType("ZINT8"));
  CallRuntime("@c__ZLISetL", {Load(exception), MakeTypedConstant("INT4", 0), code});
  m_builder.CreateBr(m_tryStack.front().catchBlock);
  PlaceBlock(noError);
  PositionAt(noError);
}

LineInformation *ZenJitCodeGen::GetLineInformation() {
  if (!m_currentLine)
    return nullptr;
  std::shared_ptr<LineInformation> &info = m_lineInfo[m_currentLine];
  if (!info) {
    info = std::make_shared<LineInformation>();
    // Errors name the whole line, as the interpreter's reports do; a locked
    // procedure never shows its lines.
    info->operatorName = m_procedure && m_procedure->IsLocked()
                             ? std::string("--protected--")
                             : m_currentLine->GetText();
    if (m_procedure) {
      info->procedureName = m_procedure->GetName();
      info->protectedProcedure = m_procedure->GetProtectionState() != 0;
      if (ZenProcBody *body = m_procedure->GetBody())
        for (uint64_t i = 0; i < body->GetLineCount(); ++i)
          if (body->GetLine(i) == m_currentLine) {
            info->lineNumber = static_cast<int32_t>(i + 1);
            break;
          }
    }
  }
  return info.get();
}

LineInformation *ZenJitCodeGen::GetOperationInformation(const std::string &name) {
  LineInformation *line = GetLineInformation();
  if (!line)
    return nullptr;
  // The interpreter marks a failure inside a line's parameter with that
  // parameter's position; compiled code keeps the same mark.
  const int32_t extCode = (m_currentParamIconic ? 1501 : 1301) + m_currentParam;
  std::shared_ptr<LineInformation> &info = m_operationInfo[{m_currentLine, name, extCode}];
  if (!info) {
    info = std::make_shared<LineInformation>(*line);
    info->expressionOperation = name;
    info->extendedCode = extCode;
  }
  return info.get();
}

void ZenJitCodeGen::GenErrorCheck(llvm::Value *error, llvm::Value *expected, int kind,
                                  llvm::BasicBlock *continuation, int mode,
                                  LineInformation *record) {
  if (!error)
    ThrowJitNull("err_val", 2041);
  if (!expected)
    ThrowJitNull("correct_val", 2042);
  llvm::Type *zerror = GetLlvmType("Zerror");
  llvm::Value *code = m_builder.CreateSExtOrTrunc(error, zerror);
  m_builder.CreateStore(code, FindVariableSlot("@CURRENT_EXCEPTION_CODE"));
  m_builder.CreateStore(MakeTypedConstant("INT4", static_cast<uint64_t>(kind)),
                        FindVariableSlot("@CURRENT_EXCEPTION_TYPE"));
  m_builder.CreateStore(
      MakeTypedConstant("INT4_8", reinterpret_cast<uint64_t>(record ? record : GetLineInformation())),
      FindVariableSlot("@CURRENT_EXCEPTION_LINE"));
  llvm::Value *expectedValue = m_builder.CreateSExtOrTrunc(expected, error->getType());
  llvm::Value *isError = mode == CheckGreater
                             ? m_builder.CreateICmpSGT(error, expectedValue, "is_error")
                             : m_builder.CreateICmpNE(error, expectedValue, "is_error");
  // Errors in conditions and loop headers are raised whatever give_error
  // says, as interpreted.
  const bool lineRaises = m_lowering && m_currentLine &&
                          (m_currentLine->IsConditionOp() || m_currentLine->IsForOp());
  // Operator errors count only while give_error is on. The switch is asked
  // only once a check has failed, so passing checks cost no call; a constant
  // side folds the test away.
  const bool askGiveError =
      !lineRaises && kind != KindCopy && kind != KindOperation && kind != KindLibraryRead &&
      kind != KindIconicUnset && kind != KindControlUnset &&
      !(llvm::isa<llvm::ConstantInt>(isError) && llvm::cast<llvm::ConstantInt>(isError)->isZero());
  llvm::BasicBlock *target = continuation;
  if (!target)
    target = CreateBlock("no_error");
  llvm::BasicBlock *raise = InnermostOpenLevel().buildExceptionBlock;
  if (!m_pendingForValues.empty()) {
    llvm::IRBuilderBase::InsertPointGuard keep(m_builder);
    llvm::BasicBlock *release = CreateBlock("release_for_values");
    PlaceBlock(release);
    PositionAt(release);
    for (llvm::Value *slot : m_pendingForValues)
      GenTempTupleClear(slot);
    m_builder.CreateBr(raise);
    raise = release;
  }
  // With give_error off, a failed operation skips the rest of its line as
  // interpreted; other failures go on with the line.
  llvm::BasicBlock *giveErrorOff = nullptr;
  if (kind == KindOperation || kind == KindLibraryRead)
    giveErrorOff = SwallowTarget();
  else if (askGiveError)
    giveErrorOff = target;
  if (giveErrorOff) {
    llvm::BasicBlock *failed = CreateBlock("operation_failed");
    m_builder.CreateCondBr(isError, failed, target);
    PlaceBlock(failed);
    PositionAt(failed);
    llvm::Value *giveError = CallRuntime("@c__get_give_error", {GenLoadContext()});
    m_builder.CreateCondBr(m_builder.CreateICmpNE(giveError, MakeTypedConstant("int", 0)), raise,
                           giveErrorOff);
  } else {
    m_builder.CreateCondBr(isError, raise, target);
  }
  if (!continuation) {
    PlaceBlock(target);
    PositionAt(target);
  }
}
