//===- ZenExprOpEval.cpp - Evaluating expression operations -------------===//
//
// Operand tuples reach the library function without copying their elements
// (the records are passed by value, sharing storage), and the result's
// storage moves into the result container. No lock is held during the
// library call; an operand's lock is held only to look at its data object.
//
//===----------------------------------------------------------------------===//

#include "operatordb/ZenExprOpDescr.h"

#include "infra/ZenException.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/zobject.h>

#include <mutex>

namespace {

constexpr int WrongInternalType = 21900;

bool HoldsControlValue(const ZenValueContainer &operand) {
  ZenValueContainer::ScopedLock guard(operand);
  return operand.GetDataObject().IsControl();
}

/// Raises 21900 for the first operand that is no tuple or handle value.
void RequireControl(std::initializer_list<const ZenValueContainer *> operands) {
  for (const ZenValueContainer *operand : operands)
    if (!HoldsControlValue(*operand))
      throw ZenException(__FILE__, __LINE__, WrongInternalType, 0);
}

/// Stores a successful library result; handles held by the operands keep
/// their engine references in the result.
void StoreResult(ZenTuple &output,
                 std::initializer_list<const ZenValueContainer *> operands,
                 ZenValueContainer &result) {
  static const ZenVarType SingleHandle(ZenVarType::KindHandle, 0);
  ZenValueContainerList handleInputs;
  for (const ZenValueContainer *operand : operands) {
    ZenValueContainer::ScopedLock guard(*operand);
    if (operand->GetDataObject().Matches(SingleHandle))
      handleInputs.push_back(operand);
  }
  result.TakeTupleWithHandleRefs(output, handleInputs);
}

} // namespace

int ZenUnaryOperationDescr::Evaluate(const ZenValueContainer &operand,
                                     ZenValueContainer &result) const {
  const ZenTuple &in = operand.GetTuple();
  ZenTuple output;
  Zerror status = function(in, &output);
  if (status != Z_MSG_TRUE)
    return status;
  StoreResult(output, {&operand}, result);
  return 0;
}

int ZenBinaryTupleOperationDescr::Evaluate(const ZenValueContainer &a,
                                           const ZenValueContainer &b,
                                           ZenValueContainer &result) const {
  RequireControl({&a, &b});
  const ZenTuple &ta = a.GetTuple();
  const ZenTuple &tb = b.GetTuple();
  ZenTuple output;
  Zerror status = function(ta, tb, &output);
  if (status != Z_MSG_TRUE)
    return status;
  StoreResult(output, {&a, &b}, result);
  return 0;
}

int ZenGetDictObjectOperationDescr::Evaluate(const ZenValueContainer &dict,
                                             const ZenValueContainer &key,
                                             ZenValueContainer &result) const {
  const ZenTuple &td = dict.GetTuple();
  const ZenTuple &tk = key.GetTuple();
  Zkey object = 0;
  Zerror status = T_get_dict_object(&object, td, tk);
  if (status != Z_MSG_TRUE) {
    if (object)
      clear_obj(object);
    return status;
  }
  result.SetIconic(object);
  return 0;
}

int ZenIsEqualOperationDescr::Evaluate(const ZenValueContainer &a,
                                       const ZenValueContainer &b,
                                       ZenValueContainer &result) const {
  result.SetBool(a.IsEqual(b));
  return 0;
}

int ZenIsNotEqualOperationDescr::Evaluate(const ZenValueContainer &a,
                                          const ZenValueContainer &b,
                                          ZenValueContainer &result) const {
  result.SetBool(!a.IsEqual(b));
  return 0;
}

int ZenTernaryOperationDescr::EvaluateOperands(const ZenValueContainer &a,
                                               const ZenValueContainer &b,
                                               const ZenValueContainer &c,
                                               bool swapLastTwo,
                                               ZenValueContainer &result) const {
  RequireControl({&a, &b, &c});
  const ZenTuple &ta = a.GetTuple();
  const ZenTuple &tb = b.GetTuple();
  const ZenTuple &tc = c.GetTuple();
  ZenTuple output;
  Zerror status = swapLastTwo ? function(ta, tc, tb, &output)
                              : function(ta, tb, tc, &output);
  if (status != Z_MSG_TRUE)
    return status;
  StoreResult(output, {&a, &b, &c}, result);
  return 0;
}

int ZenTernaryOperationDescr::Evaluate(const ZenValueContainer &a,
                                       const ZenValueContainer &b,
                                       const ZenValueContainer &c,
                                       ZenValueContainer &result) const {
  return EvaluateOperands(a, b, c, false, result);
}

int ZenGenSequenceOperationDescr::Evaluate(const ZenValueContainer &start,
                                           const ZenValueContainer &step,
                                           const ZenValueContainer &end,
                                           ZenValueContainer &result) const {
  // The language writes [start : step : end]; the library takes start, end,
  // step.
  return EvaluateOperands(start, step, end, true, result);
}
