//===- ZenProcLineControlFor.cpp - The for line ----------------------------===//

#include "codemodel/lines/control/ZenProcLineControlFor.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/zproc.h>
#include <zarvik/ztypes.h>

#include <cmath>
#include <limits>

namespace {
const char *const kBoundNames[3] = {"Start", "End", "Step"};

/// A real End as the integer bound of an integer loop: rounded toward the
/// inside of the loop, saturated at the integer range.
int64_t IntegerBound(double end, bool ascending) {
  double rounded = ascending ? std::floor(end) : std::ceil(end);
  if (std::isnan(rounded))
    return 0;
  if (rounded >= 9223372036854775807.0)
    return std::numeric_limits<int64_t>::max();
  if (rounded <= -9223372036854775808.0)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

bool IsInteger(const ZenTuple &tuple) {
  return tuple.At(0).GetType() == Z_TYPE_INT;
}

double AsReal(const ZenTuple &tuple) {
  return IsInteger(tuple) ? static_cast<double>(tuple.At(0).GetL())
                          : tuple.At(0).GetD();
}

ZenScalar CurrentValue(const ZenForLoopState &state) {
  return state.integerMode ? ZenScalar::Integer(state.current.i)
                           : ZenScalar::Real(state.current.d);
}

/// The loop counts on from the Index variable's value.
void TakeOverIndex(ZenForLoopState &state, const ZenScalar &index) {
  if (!index.integer) {
    state.LeaveIntegerMode();
    state.current.d = index.d;
  } else if (state.integerMode) {
    state.current.i = index.i;
  } else {
    state.current.d = static_cast<double>(index.i);
  }
}
} // namespace

ZenProcLineForOp::ZenProcLineForOp(const ZenProcLineForOp &other)
    : ZenProcLineConditionOp(other), m_compatibility(other.m_compatibility) {}

ZenProcLine *ZenProcLineForOp::Clone() const {
  return new ZenProcLineForOp(*this);
}

bool ZenProcLineForOp::InheritSettings(ZenProcLine *other) {
  auto *loop = dynamic_cast<ZenProcLineForOp *>(other);
  if (!loop)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "empty proc line in InheritSettings");
  bool changed = false;
  if (loop->m_compatibility != m_compatibility) {
    m_compatibility = loop->m_compatibility;
    DropParseResult();
    changed = true;
  }
  return ZenProcLine::InheritSettings(other) || changed;
}

bool ZenProcLineForOp::HaveDifferentSettings(const ZenProcLine *other) const {
  auto *loop = dynamic_cast<const ZenProcLineForOp *>(other);
  if (!loop)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "empty proc line in HaveDifferentSettings");
  return loop->m_compatibility != m_compatibility ||
         ZenProcLine::HaveDifferentSettings(other);
}

void ZenProcLineForOp::BuildText(std::string &out, bool renderInputControls) {
  auto text = [&](int group, uint64_t index) {
    ZenProcLineParam *param =
        index < GetParamCount(group) ? GetParam(group, index) : nullptr;
    return param ? param->GetText(renderInputControls && group == 2)
                 : std::string();
  };
  out = BuildLinePrefix(true) + "for " + text(3, 0) + " := " + text(2, 0) +
        " to " + text(2, 1) + " by " + text(2, 2);
  if (m_compatibility)
    out += " __use_internal_index__";
  out += BuildTrailingComment();
}

void ZenProcLineForOp::SetCompatibilityMode(bool on) {
  if (on == m_compatibility)
    return;
  m_compatibility = on;
  DropParseResult();
  Notify(ContentChanged);
}

void ZenProcLineForOp::EndLoopState(ZenProcCall *call) {
  if (call)
    m_states.EndLoop(call->GetCallIndex());
}

ZenProcLine *ZenProcLineForOp::FindExecutableLine(ZenProcCall *call,
                                                  bool jumpedTo) {
  if (IsPassedOver())
    return FallThrough(call);
  // Falling in starts the loop afresh; coming back advances it.
  if (IsValid() && call)
    GetLoopState(call->GetCallIndex())->advancePending = jumpedTo;
  return this;
}

bool ZenProcLineForOp::EvaluateCondition(ZenProcCall *call) {
  return GetLoopState(call->GetCallIndex())->EvaluateCondition();
}

int ZenProcLineForOp::Execute(ZenProcCall *call) {
  ZenForLoopState *state = GetLoopState(call->GetCallIndex());
  bool timing = call->IsTimingOn();
  if (timing)
    call->SetTimestamp(1, ZbLineClock::Now());
  if (state->running && state->advancePending)
    AdvanceLoop(call, *state);
  else
    StartLoop(call, *state);
  if (timing)
    call->SetTimestamp(2, ZbLineClock::Now());
  return 0;
}

void ZenProcLineForOp::StartLoop(ZenProcCall *call, ZenForLoopState &state) {
  ZenTuple bounds[3];
  for (int i = 0; i < 3; ++i) {
    try {
      ZenLocalValueContainer value;
      EvaluateInput(static_cast<uint64_t>(i), call, value);
      int status = ZenValueContainer::CheckKind(
          ZenVarType(ZenVarType::KindControl, 0), value.GetTypeDescr().kind);
      if (status != Z_MSG_TRUE)
        ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR,
                         status);
      bounds[i] = value.GetTuple();
      if (bounds[i].Length() != 1)
        throw ZenException(__FILE__, __LINE__, 21062, 1401 + i,
                           "Input parameter %d ('%s') must evaluate to one "
                           "numeric value",
                           i + 1, kBoundNames[i]);
      if (!bounds[i].IsNumeric(0))
        throw ZenException(__FILE__, __LINE__, 21080, 1201 + i,
                           "Input parameter %d ('%s') must evaluate to one "
                           "numeric value",
                           i + 1, kBoundNames[i]);
    } catch (ZbException &e) {
      if (e.GetExtCode() == 0)
        e.SetExtCode(1301 + i, 0);
      throw;
    }
  }
  const ZenTuple &start = bounds[0], &end = bounds[1], &step = bounds[2];
  if (IsInteger(start) && IsInteger(step)) {
    state.StartInteger(start.At(0).GetL(), step.At(0).GetL(), 0);
    state.end.i = IsInteger(end) ? end.At(0).GetL()
                                 : IntegerBound(end.At(0).GetD(),
                                                state.ascending);
  } else {
    state.StartReal(AsReal(start), AsReal(step), AsReal(end));
  }
  StoreIndex(call, start);
}

void ZenProcLineForOp::AdvanceLoop(ZenProcCall *call, ZenForLoopState &state) {
  ZenProcLineParam *param = GetParamCount(3) ? GetParam(3, 0) : nullptr;
  ZenParseTree *tree = param ? param->GetTree() : nullptr;
  if (!tree || !tree->GetVariableValue(call->GetCallIndex(), false))
    throw ZenException(__FILE__, __LINE__, 21072,
                       "Invalid control output parameter: %d", 1);
  ZenScalar index;
  if (!m_compatibility && tree->EvaluateScalar(call->GetCallIndex(), index, nullptr)) {
    TakeOverIndex(state, index);
  } else if (!m_compatibility) {
    // The body may have changed the Index variable: count on from there.
    ZenLocalValueContainer value;
    tree->EvaluateLocked(call->GetCallIndex(), value, nullptr);
    bool control = ZenValueContainer::CheckKind(
                       ZenVarType(ZenVarType::KindControl, 0),
                       value.GetTypeDescr().kind) == Z_MSG_TRUE;
    if (!control || value.GetTuple().Length() != 1 ||
        !value.GetTuple().IsNumeric(0))
      throw ZenException(
          __FILE__, __LINE__, 21080,
          "The Index variable must always evaluate to one numeric value");
    const ZenTuple &read = value.GetTuple();
    TakeOverIndex(state, IsInteger(read) ? ZenScalar::Integer(read.At(0).GetL())
                                         : ZenScalar::Real(read.At(0).GetD()));
  }
  state.AdvanceIfPending();
  // A step beyond the integer range ends the loop; Index keeps its value.
  if (!state.stepOverflowed) {
    ZenScalar next = CurrentValue(state);
    if (!tree->AssignScalar(call->GetCallIndex(), next, -1, true))
      StoreIndex(call, next.integer ? ZenTuple(1, next.i) : ZenTuple(1, next.d));
  }
}

void ZenProcLineForOp::StoreIndex(ZenProcCall *call, const ZenTuple &value) {
  ZenProcLineParam *param = GetParamCount(3) ? GetParam(3, 0) : nullptr;
  ZenParseTree *tree = param ? param->GetTree() : nullptr;
  if (!tree)
    throw ZenException(__FILE__, __LINE__, 21072,
                       "Invalid control output parameter: %d", 1);
  tree->AssignTuple(call->GetCallIndex(), value, -1, true);
}
