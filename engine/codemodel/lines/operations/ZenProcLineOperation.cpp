//===- ZenProcLineOperation.cpp - Lines the engine executes itself --------===//

#include "codemodel/lines/operations/ZenProcLineOperation.h"

#include "codemodel/lines/operations/ZenProcLineAssign.h"
#include "codemodel/lines/operations/ZenProcLineCheckMode.h"
#include "codemodel/lines/operations/ZenProcLineConvert.h"
#include "codemodel/lines/operations/ZenProcLineComment.h"
#include "codemodel/lines/operations/ZenProcLineDevQuery.h"
#include "codemodel/lines/operations/ZenProcLineDevSetting.h"
#include "codemodel/lines/operations/ZenProcLineException.h"
#include "codemodel/lines/operations/ZenProcLineExportDefOp.h"
#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/operations/ZenProcLineInsert.h"
#include "codemodel/lines/operations/ZenProcLineParJoinOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/lines/operations/ZenProcLineReturnOp.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/ZbException.h"
#include "operatordb/ZenInternalOps.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/zoperators.h>
#include <zarvik/zproc.h>

#include <memory>
#include <mutex>

namespace {

/// Blocks the calling thread for `seconds` through the library's
/// wait_seconds, so that a stop request of the library ends the wait too.
void WaitSeconds(double seconds) {
  static const int op = get_operator_id("wait_seconds");
  if (op < 0)
    return;
  ZenTuple input(1, seconds);
  Zkey noKey = 0;
  Zctuple noOutput{};
  T_call_zarvik_by_id(op, &noKey, &noKey, &input, &noOutput);
}

} // namespace

ZenProcLineOperation::ZenProcLineOperation(const ZenOperationId &id,
                                           const std::string &operatorName,
                                           const int64_t *counts)
    : ZenProcLine(id, operatorName, counts) {}

ZenProcLine *ZenProcLineOperation::Create(const ZenOperationId &id,
                                          const std::string &operatorName,
                                          const int64_t *counts) {
  using namespace ZenInternalOp;
  switch (id.GetIndex()) {
  case Assign:
    return new ZenProcLineAssignOp(id, operatorName, counts);
  case AssignAt:
    return new ZenProcLineAssignAtOp(id, operatorName, counts);
  case Return:
    return new ZenProcLineReturnOp(id, operatorName, counts);
  case Comment:
    return new ZenProcLineCommentOp(id, operatorName, counts);
  case ParJoin:
    return new ZenProcLineParJoinOp(id, operatorName, counts);
  case ExecutableExpression:
    return new ZenProcLineExecutableExpressionOp(id, operatorName, counts);
  case Throw:
    return new ZenProcLineThrowOp(id, operatorName, counts);
  case DevSetSystem:
    return new ZenProcLineDevSetSystemOp(id, operatorName, counts);
  case DevGetSystem:
    return new ZenProcLineDevGetSystemOp(id, operatorName, counts);
  case DevGetExceptionData:
    return new ZenProcLineDevGetExcDataOp(id, operatorName, counts);
  case DevErrorVar:
    return new ZenProcLineDevErrorVarOp(id, operatorName, counts);
  case DevUpdatePc:
  case DevUpdateTime:
    return new ZenProcLineDevUpdateOp(id, operatorName, counts);
  case ExportDef:
    return new ZenProcLineExportDefOp(id, operatorName, counts);
  case Global:
    return new ZenProcLineGlobalOp(id, operatorName, counts);
  case Import:
    return new ZenProcLineImportOp(id, operatorName, counts);
  case Insert:
    return new ZenProcLineInsertOp(id, operatorName, counts);
  case DevSetCheck:
    return new ZenProcLineDevSetCheckOp(id, operatorName, counts);
  case DevClearObj:
    return new ZenProcLineDevClearObjOp(id, operatorName, counts);
  case ConvertTupleToVector1d:
    return new ZenProcLineTupleToVectorOp(id, operatorName, counts);
  case ConvertVectorToTuple:
    return new ZenProcLineVectorToTupleOp(id, operatorName, counts);
  default:
    return new ZenProcLineOperation(id, operatorName, counts);
  }
}

ZenProcLine *ZenProcLineOperation::Clone() const {
  return new ZenProcLineOperation(*this);
}

int ZenProcLineOperation::GetInternalIndex() const {
  const ZenOperationId &id = GetOperationId();
  return id.GetKind() == ZenOperationId::KindInternalOperation ? id.GetIndex()
                                                               : -1;
}

int ZenProcLineOperation::GetLineKind() const {
  return GetInternalIndex() == ZenInternalOp::Stop ? 6 : 4;
}

int ZenProcLineOperation::GetDisplayClass() const {
  return GetOperatorName().compare(0, 4, "dev_") == 0 ? 2 : 3;
}

bool ZenProcLineOperation::StopsExecution(ZenProcCall *call) const {
  if (GetInternalIndex() != ZenInternalOp::Stop)
    return false;
  std::shared_ptr<ZenExecInst> inst = call ? call->GetExecInst() : nullptr;
  return !(inst && inst->GetStopOverride());
}

void ZenProcLineOperation::StampOperatorStart(ZenProcCall *call) {
  if (call->IsTimingOn())
    call->SetTimestamp(1, ZbLineClock::Now());
}

void ZenProcLineOperation::StampOperatorEnd(ZenProcCall *call) {
  if (call->IsTimingOn())
    call->SetTimestamp(2, ZbLineClock::Now());
}

int ZenProcLineOperation::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  int index = GetInternalIndex();
  if (index == ZenInternalOp::Exit) {
    ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
    ZenExecInstEditMutex::RelockGuard relock;
    if (mutex)
      relock = mutex->TemporarilyUnlock();
    if (std::shared_ptr<ZenExecInst> inst = call->GetExecInst())
      inst->Notify(inst.get(), ZenExecInst::ChangeExit, true);
    if (mutex)
      mutex->Relock(relock);
    return 21;
  }
  if (index == ZenInternalOp::Stop) {
    std::shared_ptr<ZenExecInst> inst = call->GetExecInst();
    if (inst && inst->GetStopOverride()) {
      inst->AdjustCounter(true);
      WaitSeconds(inst->GetStopOverrideTime());
      inst->AdjustCounter(false);
    }
  }
  StampOperatorEnd(call);
  return 0;
}

int ZenProcLineOperation::EvaluateInput(uint64_t callIndex, uint64_t index,
                                        ZenValueContainer &out, int *semTypeId) {
  return GetParam(2, index)->Evaluate(callIndex, &out, semTypeId);
}

void ZenProcLineOperation::ReadControlInput(uint64_t callIndex, uint64_t index,
                                            ZenTuple &out) {
  ZenLocalValueContainer value;
  EvaluateInput(callIndex, index, value);
  std::lock_guard<std::recursive_mutex> guard(value.GetLock());
  int status = ZenValueContainer::CheckKind(
      ZenVarType(ZenVarType::KindControl, 0), value.GetDataObject().kind);
  if (status != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
  out = value.GetTupleUnlocked();
}

// Lines that are never executed --------------------------------------------

ZenProcLine *ZenProcLineNoExecOp::FindExecutableLine(ZenProcCall *call, bool) {
  // Iterative so that long runs of comments cost no stack.
  ZenProcLine *line = GetNext();
  while (line && dynamic_cast<ZenProcLineNoExecOp *>(line))
    line = line->GetNext();
  return line ? line->FindExecutableLine(call, false) : nullptr;
}
