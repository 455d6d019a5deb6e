//===- ZenProcLineZarvikOp.cpp - Calling a library operator ---------------===//

#include "codemodel/lines/ZenProcLineZarvikOp.h"

#include "infra/ZbLineClock.h"
#include "codemodel/lines/ZenLineOutputSlots.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/zoperators.h>
#include <zarvik/zproc.h>
#include <zarvik/ztuple.h>

#include <memory>

namespace {
/// Counts the instance as waiting for the lifetime of the guard.
class WaitCounter {
public:
  WaitCounter(ZenExecInst *inst, bool waits) : m_inst(waits ? inst : nullptr) {
    if (m_inst)
      m_inst->AdjustCounter(true);
  }
  ~WaitCounter() { Leave(); }
  void Leave() {
    if (m_inst)
      m_inst->AdjustCounter(false);
    m_inst = nullptr;
  }

private:
  ZenExecInst *m_inst;
};

/// Replaces the requested duration of `wait_seconds` when the instance
/// overrides it.
void ApplyWaitOverride(ZenExecInst &inst,
                       ZenLocalValueContainerZtupleArray &control) {
  int mode = inst.GetWaitOverrideMode();
  if (mode == 0 || control.count == 0)
    return;
  const Zctuple &first = control.Tuples()[0];
  if (first.length < 1)
    return; // nothing requested: the operator reports it
  double requested = ZctGetD(&first, 0, 0);
  double duration = ZenProcLineZarvikOp::WaitDuration(
      mode, inst.GetWaitOverrideTime(), requested);
  if (duration == requested)
    return;
  control[0].SetTuple(ZenTuple(1, duration));
  control.ShareTuple(0);
}
} // namespace

double ZenProcLineZarvikOp::WaitDuration(int mode, double overrideTime,
                                         double requested) {
  switch (mode) {
  case 1:
    return overrideTime;
  case 2:
    return overrideTime < requested ? overrideTime : requested;
  case 3:
    return overrideTime > requested ? overrideTime : requested;
  default:
    return requested;
  }
}

bool ZenProcLineZarvikOp::IsUserOperator() const {
  return GetOperationId().GetIndex() >= ZGVGet_NumSysOp();
}

int ZenProcLineZarvikOp::Execute(ZenProcCall *call) {
  ZenProcCall::InstRef inst(*call);
  if (!inst)
    return 1;
  ZenLocalValueContainerZobjectArray iconic;
  if (int status = EvaluateIconicInputs(call, iconic))
    return status;
  ZenLocalValueContainerZtupleArray control;
  if (int status = EvaluateControlInputs(call, control, nullptr))
    return status;

  ZenLineOutputSlots outputs(GetParamCount(1), GetParamCount(3));
  ZenOperatorDescr *descr = GetOperatorDescr();
  bool waits = descr && descr->GetWindowClass() == WaitOperatorClass;
  WaitCounter waiting(inst.get(), waits);
  if (waits)
    ApplyWaitOverride(*inst.get(), control);

  bool timing = call->IsTimingOn();
  if (timing)
    call->SetTimestamp(1, ZbLineClock::Now());
  int result;
  {
    // Lets the program be edited while the operator runs.
    ZenExecInstEditMutex::RelockGuard relock;
    if (ZenExecInstEditMutex *editMutex = ZenExecInstEditMutex::Instance())
      relock = editMutex->TemporarilyUnlock();
    result = T_call_zarvik_by_id(GetOperationId().GetIndex(), iconic.Keys(),
                                 outputs.Keys(), control.Tuples(),
                                 outputs.Tuples());
  }
  if (timing)
    call->SetTimestamp(2, ZbLineClock::Now());
  waiting.Leave();
  Zproc_handle handle = ZTSProcHandle();
  call->SetPeakAllocation(handle ? ZPHGet_PreviousMaxAlloc(handle) : 0);

  if (result != 2)
    return call->IsFinished() ? 104 : result;
  int status = result;
  if (call->IsFinished())
    status = 104;
  else if (descr && descr->ModifiesInput())
    status = MarkModifiedInputs(call);
  status = StoreIconicOutputs(call, outputs.Keys(), status);
  return StoreControlOutputs(call, outputs.Tuples(), status, &control);
}
