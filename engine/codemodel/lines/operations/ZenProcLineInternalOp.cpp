//===- ZenProcLineInternalOp.cpp - Running engine-implemented ops ---------===//

#include "codemodel/lines/operations/ZenProcLineInternalOp.h"

#include "codemodel/lines/ZenLineOutputSlots.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/ZbException.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/zproc.h>

namespace {
template <class Descr>
Descr *RequireDescr(ZenOperatorDescr *descr, const char *message) {
  auto *typed = dynamic_cast<Descr *>(descr);
  if (!typed)
    throw ZbException(__FILE__, __LINE__, 20019, std::string(message));
  return typed;
}

void StampIfTiming(ZenProcCall *call, int which) {
  if (call->IsTimingOn())
    call->SetTimestamp(which, ZbLineClock::Now());
}

/// Runs `work` without the program-edit mutex; an exception still takes
/// stamp 2 (the guard retakes the mutex on every path).
template <class Work> int CallUnlocked(ZenProcCall *call, Work work) {
  ZenExecInstEditMutex::RelockGuard relock;
  if (ZenExecInstEditMutex *editMutex = ZenExecInstEditMutex::Instance())
    relock = editMutex->TemporarilyUnlock();
  try {
    return work();
  } catch (const ZbException &) {
    StampIfTiming(call, 2);
    throw;
  }
}
} // namespace

// Function operators ---------------------------------------------------------

ZenProcLineInternalOp::ZenProcLineInternalOp(const ZenOperationId &id,
                                             const std::string &operatorName,
                                             const int64_t *counts)
    : ZenProcLine(id, operatorName, counts),
      m_funcOperator(RequireDescr<ZenGenFuncOperator>(
          GetOperatorDescr(),
          "no ZenGenFuncOperator in intern or user operator")) {}

ZenProcLineInternalOp::ZenProcLineInternalOp(const ZenProcLineInternalOp &other)
    : ZenProcLine(other), m_funcOperator(other.m_funcOperator) {}

ZenProcLineInternalOp::~ZenProcLineInternalOp() = default;

ZenProcLine *ZenProcLineInternalOp::Clone() const {
  return new ZenProcLineInternalOp(*this);
}

int ZenProcLineInternalOp::Execute(ZenProcCall *call) {
  ZenLocalValueContainerZobjectArray iconic;
  if (int status = EvaluateIconicInputs(call, iconic))
    return status;
  ZenLocalValueContainerZtupleArray control;
  if (int status = EvaluateControlInputs(call, control, nullptr))
    return status;
  ZenLineOutputSlots outputs(GetParamCount(1), GetParamCount(3));
  StampIfTiming(call, 1);
  int status = CallUnlocked(call, [&] {
    return m_funcOperator->CallFunction(iconic.Keys(), outputs.Keys(),
                                        control.Tuples(), outputs.Tuples());
  });
  StampIfTiming(call, 2);
  if (status != 2)
    return call->IsFinished() ? 104 : status;
  if (call->IsFinished())
    status = 104;
  status = StoreIconicOutputs(call, outputs.Keys(), status);
  return StoreControlOutputs(call, outputs.Tuples(), status, nullptr);
}

// Exec operators ---------------------------------------------------------------

ZenProcLineInternalExec::ZenProcLineInternalExec(const ZenOperationId &id,
                                                 const std::string &operatorName,
                                                 const int64_t *counts)
    : ZenProcLine(id, operatorName, counts),
      m_execOperator(RequireDescr<ZenGenExecOperator>(
          GetOperatorDescr(),
          "no ZenGenExecOperator in intern or user operator")) {}

ZenProcLineInternalExec::ZenProcLineInternalExec(
    const ZenProcLineInternalExec &other)
    : ZenProcLine(other), m_execOperator(other.m_execOperator) {}

ZenProcLineInternalExec::~ZenProcLineInternalExec() = default;

ZenProcLine *ZenProcLineInternalExec::Clone() const {
  return new ZenProcLineInternalExec(*this);
}

int ZenProcLineInternalExec::Execute(ZenProcCall *call) {
  StampIfTiming(call, 1);
  int status =
      CallUnlocked(call, [&] { return m_execOperator->Execute(this, call); });
  StampIfTiming(call, 2);
  return status;
}
