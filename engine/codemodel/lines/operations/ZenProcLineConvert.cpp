//===- ZenProcLineConvert.cpp - Tuple and vector conversions --------------===//

#include "codemodel/lines/operations/ZenProcLineConvert.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <mutex>

using namespace ZenDevLineParams;

namespace {

[[noreturn]] void ThrowInvalid(int extCode) {
  throw ZenException(__FILE__, __LINE__, 21064, extCode);
}

bool IsControlValue(const ZenValueContainer &value) {
  std::lock_guard<std::recursive_mutex> guard(value.GetLock());
  return value.GetDataObject().IsControl();
}

/// Stores `value` through output control parameter 1 of `line`.
void StoreResult(ZenProcLine &line, ZenProcCall *call,
                 const ZenValueContainer &value) {
  ZenProcLineParam *param =
      line.GetParamCount(3) > 0 ? line.GetParam(3, 0) : nullptr;
  ZenParseTree *tree = param ? param->GetTree() : nullptr;
  if (!tree)
    throw ZenException(__FILE__, __LINE__, 21072,
                       ZbTranslate("Invalid control output parameter: %d").c_str(),
                       1);
  ZenParamDescr *descr = line.GetParamDescr(3, 0);
  tree->AssignValue(call->GetCallIndex(), value,
                    descr ? descr->GetSemTypeId() : -1, true);
}

} // namespace

int ZenProcLineTupleToVectorOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  const uint64_t callIndex = call->GetCallIndex();
  ZenLocalValueContainer input;
  int status = WithExtCode(1301, ExtCodeRule::KeepLibrary,
                           [&] { return EvaluateInput(callIndex, 0, input); });
  if (!IsControlValue(input))
    ThrowInvalid(1301);

  ZenLocalValueContainer lengthValue;
  status = WithExtCode(1302, ExtCodeRule::KeepLibrary,
                       [&] { return EvaluateInput(callIndex, 1, lengthValue); });
  Zlong length = 0;
  {
    std::lock_guard<std::recursive_mutex> guard(lengthValue.GetLock());
    const ZenValueContainer::DataObject &data = lengthValue.GetDataObject();
    if (!data.IsControl())
      ThrowInvalid(1302);
    int kindCheck = ZenValueContainer::CheckKind(
        ZenVarType(ZenVarType::KindControl, 0), data.kind);
    if (kindCheck != 2)
      ThrowLibraryError(kindCheck);
    const ZenTuple &tuple = lengthValue.GetTupleUnlocked();
    // A pure integer tuple; further elements are ignored.
    if (tuple.Length() < 1 || tuple.Type() != Z_TYPE_INT ||
        tuple.GetL(0) <= 0)
      ThrowInvalid(1302);
    length = tuple.GetL(0);
  }
  StampOperatorEnd(call);
  if (status != 0)
    return status;

  ZenLocalValueContainer result;
  input.ConvertToVector(length, result);
  StoreResult(*this, call, result);
  return 0;
}

int ZenProcLineVectorToTupleOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  ZenLocalValueContainer input;
  int status = WithExtCode(1301, ExtCodeRule::KeepLibrary, [&] {
    return EvaluateInput(call->GetCallIndex(), 0, input);
  });
  {
    std::lock_guard<std::recursive_mutex> guard(input.GetLock());
    if (!input.GetDataObject().Matches(
            ZenVarType(ZenVarType::KindControl, ZenVarType::DimAny)))
      ThrowInvalid(1301);
  }
  StampOperatorEnd(call);
  if (status != 0)
    return status;

  ZenLocalValueContainer result;
  input.ConvertVectorToTuple(result);
  StoreResult(*this, call, result);
  return 0;
}
