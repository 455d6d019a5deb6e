//===- ZenProcLineParamEval.cpp - Evaluating a parameter in a call --------===//

#include "codemodel/lines/ZenProcLineParam.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

namespace {
constexpr int CodeNoExpression = 20019;
constexpr int CodeWrongCount = 21062;
constexpr int CodeWrongValueType = 21063;
constexpr int CodeWrongValue = 21064;

[[noreturn]] void ThrowNoExpression() {
  throw ZbException(__FILE__, __LINE__, CodeNoExpression, "no expression");
}
} // namespace

int ZenProcLineParam::Evaluate(uint64_t callIndex, ZenValueContainer *out,
                               int *semanticTypeId) {
  if (!m_tree)
    ThrowNoExpression();
  int semType = -1;
  int status = m_tree->EvaluateLocked(callIndex, *out, &semType);
  if (semanticTypeId)
    *semanticTypeId = semType;
  return status;
}

void ZenProcLineParam::EvaluateSingle(uint64_t callIndex, ZenTuple &out) {
  if (!m_tree)
    ThrowNoExpression();
  ZenLocalValueContainer value(
      ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny));
  if (m_tree->EvaluateLocked(callIndex, value, nullptr) != 0)
    throw ZenException(__FILE__, __LINE__, CodeWrongValue, 0);
  // Raises the container's kind error for a value that is not control.
  const ZenTuple &tuple = value.GetTuple();
  if (tuple.length != 1)
    throw ZenException(__FILE__, __LINE__, CodeWrongCount, 0);
  out = tuple;
}

int64_t ZenProcLineParam::EvaluateInteger(uint64_t callIndex) {
  ZenTuple tuple;
  EvaluateSingle(callIndex, tuple);
  if (tuple.At(0).GetType() != Z_TYPE_INT)
    throw ZenException(__FILE__, __LINE__, CodeWrongValueType, 0);
  return tuple.At(0).GetL();
}

std::string ZenProcLineParam::EvaluateString(uint64_t callIndex) {
  ZenTuple tuple;
  EvaluateSingle(callIndex, tuple);
  if (tuple.At(0).GetType() != Z_TYPE_STRING)
    throw ZenException(__FILE__, __LINE__, CodeWrongValueType, 0);
  return tuple.At(0).GetS();
}

void ZenProcLineParam::EvaluateHandle(uint64_t callIndex, ZCTUPLE &out) {
  ZenTuple tuple;
  EvaluateSingle(callIndex, tuple);
  if (tuple.At(0).GetType() != Z_TYPE_HANDLE)
    throw ZenException(__FILE__, __LINE__, CodeWrongValueType, 0);
  // A deep copy: handles are duplicated, the caller's copy holds its own
  // references; a failing copy leaves `out` as it was.
  ZenTuple::Transfer(out, tuple, false);
}
