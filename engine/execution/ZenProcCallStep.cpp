//===- ZenProcCallStep.cpp - Executing lines in a call frame -------------===//
//
// One step executes the line at the counter, moves the counter to the next
// line to execute and tells whether the run stops before that line. Errors
// are raised to the instance or, with give_error off, swallowed into the
// error variable.
//
//===----------------------------------------------------------------------===//

#include "execution/ZenProcCall.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecutionContext.h"
#include "infra/ZbLineClock.h"
#include "infra/ZbSmartPtr.h"
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"

#include <zarvik/zproc.h>
#include <zarvik/zerror.h>
#include <zarvik/zstop.h>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

bool IsReturnLine(const ZenProcLine *line) {
  const ZenOperationId &id = line->GetOperationId();
  return id.GetKind() == ZenOperationId::KindInternalOperation &&
         id.GetIndex() == 5;
}

/// Errors in conditions and loop headers, throw and uninstantiated
/// variables are never swallowed.
bool IsAlwaysRaised(const ZenProcLine *line, int code) {
  return line->IsConditionOp() || line->IsForOp() || code == 21001 ||
         code == 21060 || code == 21061;
}

} // namespace

int ZenProcCall::ExecuteStep() {
  ZenProcLine *line = GetCurrentLine();
  if (!line)
    return WriteBackOutputs();
  SetExecutingLine(line);
  InstRef inst(*this);
  if (inst && !line->IsValid() && ZenProcLine::GetFailOnInvalidLines()) {
    ZbSmartPtr<ZenExecutionContext> context(
        new ZenExecutionContext(ZenExecutionContext::InvalidLine, this));
    inst->PublishExecution(context.operator->());
    if (IsFinished())
      return StepInterrupted;
    if (context->GetResult() == -1)
      return StepStop;
  }
  if (!HasCallee())
    ClearVariableChanges();
  bool executable = line->CanExecute(false);
  int result = executable ? ExecuteCurrentLine() : 0;
  if (IsFinished())
    return StepInterrupted;
  if (result == StepBlocked || result == StepInterrupted)
    return result;
  if (HasCallee()) {
    // The line pushed its callee: stop before the callee's first line?
    ZenProcCall *callee = inst ? inst->GetInnermostCall() : nullptr;
    if (!callee || callee == this)
      return StepContinue;
    ZenProcLine *first = callee->GetCurrentLine();
    bool stop = callee->GetStopAfterLine() ||
                (first && (first->IsStopPoint(callee) ||
                           first->StopsExecution(callee)));
    return stop ? StepStop : StepContinue;
  }
  int returnCode = StepContinue;
  try {
    // A sub-thread that completed its par_start line is done.
    bool subThreadDone = line->IsParStart() && IsSubThreadDone();
    ZenProcLine *next =
        subThreadDone ? nullptr : line->NextLineToExecute(this);
    if (!lines.SetIfWatched(Lines::Counter, next)) {
      Guard guard(lock);
      lines.Set(Lines::Counter, next);
    }
    if (subThreadDone)
      returnCode = StepSubThreadDone;
    else if (next)
      returnCode = next->IsStopPoint(this) || next->StopsExecution(this)
                       ? StepStop
                       : StepContinue;
    else if (IsReturnLine(line))
      returnCode = WriteBackOutputs();
    else
      // The body's end: a callee's next step finds no counter and returns.
      returnCode = caller ? StepContinue : StepReturned;
  } catch (ZenException &exception) {
    result = HandleLineException(exception);
  } catch (ZbException &exception) {
    ZenException converted(exception);
    result = HandleLineException(converted);
  }
  if (executable && GetErrorVariable())
    StoreErrorCode(result == 0 ? 2 : result);
  ZenProcLine *now = GetCurrentLine();
  if (now && (now->IsStopPoint(this) || now->StopsExecution(this)))
    return StepStop;
  if (GetStopAfterLine())
    return StepStop;
  return returnCode;
}

int ZenProcCall::ExecuteCurrentLine() {
  InstRef inst(*this);
  if (timingOn && !HasCallee())
    timestamps[0] = ZbLineClock::Now();
  peakAllocation = -1;
  ZenProcLine *line = GetCurrentLine();
  if (!inst)
    return 1;
  if (!line)
    return StepInterrupted;
  try {
    // par_start: the line went to a new sub-thread, this frame moves on.
    if (line->IsParStart() && StartParallelLine())
      return IsFinished() ? StepInterrupted : StepContinue;
    // Keeps the line alive and closes its execution on every way out.
    struct InHand {
      ZenProcCall *call;
      ZenProcLine *line;
      ZbSmartPtr<ZenExecutionContext> held;
      ZenExecutionContext *context = nullptr;
      InHand(ZenProcCall *call, ZenProcLine *line) : call(call), line(line) {
        line->AddUse();
      }
      ~InHand() {
        try {
          call->FinishLineExecution(line, context);
        } catch (...) {
          // The line's own outcome is what the step reports.
        }
        line->ReleaseUse();
      }
    } inHand(this, line);
    if (NeedsUserInterface(line)) {
      inHand.context = new ZenExecutionContext(ZenExecutionContext::BeforeLine, this);
      inHand.held = inHand.context;
      inst->PublishExecution(inHand.context);
    }
    ZenExecutionContext *context = inHand.context;
    if (IsFinished())
      return StepInterrupted;
    bool handled =
        context && context->GetResult() != ZenExecutionContext::NotHandled;
    if (!handled &&
        (inst->GetStopMode() != ZenExecInst::StopNone || inst->IsTerminating()))
      return StepInterrupted;
    if (context)
      context->RethrowException();
    int result;
    if (handled) {
      result = static_cast<int>(context->GetResult());
    } else {
      result = line->Execute(this);
      if (context)
        context->SetResult(result == 2 ? 0 : result);
    }
    if (result == StepInterrupted || IsFinished() || !GetCurrentLine())
      return StepInterrupted;
    if (result == 21) // exit
      return StepInterrupted;
    if (result == 0 || result == 2 || result == StepBlocked)
      return result;
    throw ZenException(__FILE__, __LINE__,
                       line->GetLineKind() == 0 ? 21000 : 21002, result);
  } catch (ZenException &exception) {
    return HandleLineException(exception);
  } catch (ZbException &exception) {
    ZenException converted(exception);
    return HandleLineException(converted);
  }
}

bool ZenProcCall::NeedsUserInterface(const ZenProcLine *line) {
  // Interactive and window operators run on the user interface's thread.
  const ZenOperatorDescr *descr = line->GetOperatorDescr();
  int windowClass = descr ? descr->GetWindowClass() : 0;
  return windowClass == 1 || (windowClass >= 4 && windowClass <= 7);
}

void ZenProcCall::FinishLineExecution(ZenProcLine *line,
                                      ZenExecutionContext *context) {
  InstRef inst(*this);
  if (inst && context) {
    context->SetKind(ZenExecutionContext::AfterLine);
    inst->PublishExecution(context);
  }
  if (inst) {
    ZenProcCall *innermost = inst->GetInnermostCall();
    if (!innermost || (innermost != this && innermost->GetCaller() != this))
      inst->Notify(inst.get(), ZenExecInst::ChangeFrameLeft, false);
  }
  if (timingOn)
    timestamps[3] = ZbLineClock::Now();
  if (!HasCallee() && countingOn)
    line->IncrementExecutionCount();
  if (inst && inst->IsProfilerActive())
    line->AccumulateProfile(this);
}

void ZenProcCall::StoreErrorCode(int64_t code) {
  ZenParseTree *tree = GetErrorVariable();
  if (!tree || !tree->GetVariableValue(callIndex, false))
    return;
  ZenTuple value(1, static_cast<Zlong>(code));
  ZenTuple index;
  {
    Guard guard(lock);
    index = errorVariableIndex;
  }
  if (index.Length() == 0)
    tree->AssignTuple(callIndex, value, -1, true);
  else
    tree->AssignElementTuple(callIndex, index, value, true);
}

int ZenProcCall::HandleLineException(ZenException &exception) {
  ZenProcLine *line = GetCurrentLine();
  if (!line)
    return exception.GetExtCode();
  if (timingOn && timestamps[0] > timestamps[2]) {
    // The operator was cut short.
    double now = ZbLineClock::Now();
    timestamps[2] = now;
    if (timestamps[0] > timestamps[1])
      timestamps[1] = now;
  }
  InstRef inst(*this);
  if (!inst)
    return 1;
  // An operator that the stop hook cut short has not failed: the program
  // stops before the line, which runs again on the next run.
  const int extCode = exception.GetExtCode();
  if ((extCode == Z_ERR_STOPPED || extCode == Z_ERR_STOPPED_DRAW) &&
      (ZStopRequested() != 0 || inst->GetStopMode() != ZenExecInst::StopNone))
    return StepInterrupted;
  // An error that already names a procedure was raised by a compiled callee
  // that ran inside this line; it passes on as an interpreted callee's would.
  if (IsAlwaysRaised(line, exception.GetCode()) || inst->GetGiveError() ||
      !exception.procedureName.empty()) {
    StoreErrorCode(exception.GetExtCode());
    if (exception.procedureName.empty() && procedure) {
      exception.procedureName = procedure->GetName();
      exception.SetInProtectedProcedure(procedure->GetProtectionState() != 0);
      exception.callDepth = static_cast<int32_t>(inst->GetCallDepth());
      exception.line = line->GetLineIndex(true) + 1;
      // The report shows the whole line; a locked procedure never shows it.
      exception.operationName =
          procedure->IsLocked() ? std::string("--protected--") : line->GetText();
    }
    throw ZenException(exception);
  }
  line->ClearIconicOutputVars(callIndex);
  line->ClearControlOutputVars(callIndex);
  return exception.GetExtCode();
}

int ZenProcCall::WriteBackOutputs() {
  if (!caller)
    return StepReturned;
  if (caller->IsTimingOn())
    caller->SetTimestamp(2, ZbLineClock::Now());
  ZenProcLine *callLine = caller->GetCurrentLine();
  if (!callLine || !procedure)
    return StepReturned;
  for (int group : {1, 3}) {
    uint64_t count = callLine->GetParamCount(group);
    if (procedure->GetParamCount(group) < count)
      count = procedure->GetParamCount(group);
    for (uint64_t i = 0; i < count; ++i) {
      ZenParamDescr *descr = procedure->GetParamDescr(group, i);
      ZenVariable *variable = descr ? descr->GetParamVariable() : nullptr;
      ZenVariableInst *inst = variable ? variable->GetInst(callIndex) : nullptr;
      ZenProcLineParam *param = callLine->GetParam(group, i);
      ZenParseTree *tree = param ? param->GetTree() : nullptr;
      if (!inst || !tree || !inst->IsDefined())
        continue; // the caller's variable keeps its value
      int semType = descr->GetSemTypeId();
      if (semType == 0)
        semType = inst->GetSemTypeId(true);
      tree->AssignValue(caller->GetCallIndex(), inst->GetValue(), semType, true);
    }
  }
  return StepReturned;
}

int ZenProcCall::ExecuteLineDirect(ZenProcLine *line) {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  if (!inst || !line)
    return 1;
  return inst->ExecuteSingleLine(this, line);
}
