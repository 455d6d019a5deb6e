//===- ZenProcLineControlFlow.cpp - Where execution goes next -------------===//
//
// After a line has run the interpreter asks it for the next line; a line
// that control reaches is asked where execution really stops, told whether
// a block statement jumped there. Block lines answer from their partner
// links and keep no state of their own: several calls may run one line.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/control/ZenProcLineControlOp.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenControlOpDescr.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/ztypes.h>

using namespace ZenControlStatement;

// Shared helpers -------------------------------------------------------------------

ZenProcLine *ZenProcLineControlOp::FallThrough(ZenProcCall *call) {
  return GetNext() ? GetNext()->FindExecutableLine(call, false) : nullptr;
}

bool ZenProcLineControlOp::IsPassedOver() const {
  return !IsActive() || (!IsValid() && !GetFailOnInvalidLines());
}

void ZenProcLineControlOp::EvaluateInput(uint64_t index, ZenProcCall *call,
                                         ZenLocalValueContainer &out) {
  ZenProcLineParam *param =
      index < GetParamCount(2) ? GetParam(2, index) : nullptr;
  if (!param)
    throw ZbException(__FILE__, __LINE__, 20019, "no expression");
  int status = param->Evaluate(call->GetCallIndex(), &out, nullptr);
  if (status != 0)
    throw ZenException(__FILE__, __LINE__, 21064, status,
                       "Wrong value of control parameter");
}

bool ZenProcLineBlockOp::IsStopPointFor(ZenProcCall *call) const {
  return call && IsStopPoint(call);
}

bool ZenProcLineBlockOp::IsLoopEndStop(ZenProcCall *call) const {
  if (IsStopPointFor(call) || StopsExecution(call))
    return true;
  if (!call)
    return false;
  // While single stepping the loop end shows once per pass.
  int mode = call->GetRunModeWhileRunning();
  return mode == ZenExecInst::RunStepOver || mode == ZenExecInst::RunStepInto ||
         mode == ZenExecInst::RunStepIntoThread;
}

// Plain block lines ------------------------------------------------------------------

ZenProcLine *ZenProcLineBlockOp::FindExecutableLine(ZenProcCall *call,
                                                    bool jumpedTo) {
  if (IsPassedOver())
    return FallThrough(call);
  if (!IsValid())
    return this; // fails when executed
  switch (GetStatement()) {
  case Else:
  case Catch:
    // A branch that ends here skips the rest of the statement.
    if (jumpedTo)
      return this;
    return m_nextPart ? m_nextPart->FindExecutableLine(call, true)
                      : FallThrough(call);
  case EndIf:
  case EndTry:
  case EndSwitch:
    return jumpedTo ? FallThrough(call) : this;
  case EndFor:
  case EndWhile:
    if (jumpedTo)
      return FallThrough(call);
    if (IsLoopEndStop(call))
      return this;
    if (m_prevPart && m_prevPart->IsActive() && m_prevPart->IsValid())
      return m_prevPart->FindExecutableLine(call, true);
    return FallThrough(call);
  default:
    return this;
  }
}

ZenProcLine *ZenProcLineBlockOp::NextLineToExecute(ZenProcCall *call) {
  bool loopEnd = GetStatement() == EndFor || GetStatement() == EndWhile;
  if (loopEnd && IsActive() && IsValid() && m_prevPart)
    return m_prevPart->FindExecutableLine(call, true);
  return FallThrough(call);
}

// Condition lines ----------------------------------------------------------------------

ZenProcLine *ZenProcLineConditionOp::FindExecutableLine(ZenProcCall *call,
                                                        bool jumpedTo) {
  if (IsPassedOver())
    return FallThrough(call);
  if (!IsValid())
    return this;
  int statement = GetStatement();
  if (IsStopPointFor(call) && (jumpedTo || statement != ElseIf))
    return this;
  if (statement == Until)
    return jumpedTo ? FallThrough(call) : this;
  if (statement == ElseIf && !jumpedTo) {
    // The branch before has ended: skip on to the end of the statement.
    ZenProcLineBlockOp *next = GetNextPart();
    return next ? next->FindExecutableLine(call, false) : FallThrough(call);
  }
  return this;
}

ZenProcLine *ZenProcLineConditionOp::NextLineToExecute(ZenProcCall *call) {
  if (!IsActive() || !IsValid())
    return FallThrough(call);
  if (EvaluateCondition(call))
    return FallThrough(call);
  if (GetStatement() == Until)
    return GetPrevPart() ? GetPrevPart()->FindExecutableLine(call, true)
                         : FallThrough(call);
  return GetNextPart() ? GetNextPart()->FindExecutableLine(call, true)
                       : FallThrough(call);
}

bool ZenProcLineConditionOp::EvaluateCondition(ZenProcCall *call) {
  try {
    ZenLocalValueContainer value;
    EvaluateInput(0, call, value);
    int status = ZenValueContainer::CheckKind(
        ZenVarType(ZenVarType::KindControl, 0), value.GetTypeDescr().kind);
    if (status != Z_MSG_TRUE)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
    const ZenTuple &tuple = value.GetTuple();
    if (tuple.Length() != 1)
      throw ZenException(__FILE__, __LINE__, 21067, 1401,
                         "Wrong number of control values in condition variable");
    if (tuple.At(0).GetType() != Z_TYPE_INT)
      throw ZenException(
          __FILE__, __LINE__, 21068, 1201,
          "Wrong type: Condition variable must be an integer or boolean");
    return tuple.At(0).GetL() != 0;
  } catch (ZbException &e) {
    if (e.GetExtCode() == 0)
      e.SetExtCode(1301, 0);
    throw;
  }
}

// Jump lines ----------------------------------------------------------------------------

ZenProcLine *ZenProcLineJumpOp::NextLineToExecute(ZenProcCall *call) {
  if (!IsActive() || !IsValid() || !m_block || !m_block->IsValid())
    return FallThrough(call);
  if (GetStatement() == Break) {
    ZenProcLineBlockOp *end = m_block->EnclosingBlockEnd();
    return end ? end->FindExecutableLine(call, true) : nullptr;
  }
  // continue: a for loop advances, a while loop tests again, a repeat loop
  // tests its until condition.
  if (m_block->IsConditionOp())
    return m_block->FindExecutableLine(call, true);
  ZenProcLineBlockOp *end = m_block->EnclosingBlockEnd();
  return end ? end->FindExecutableLine(call, false) : nullptr;
}
