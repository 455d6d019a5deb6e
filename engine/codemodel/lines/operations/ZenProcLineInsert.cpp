//===- ZenProcLineInsert.cpp - The obsolete insert operation --------------===//

#include "codemodel/lines/operations/ZenProcLineInsert.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"
#include "utilities/ZenTupleIndexedWrite.h"
#include "utilities/text/ZenString.h"

#include <zarvik/zerror.h>

#include <limits>

using namespace ZenDevLineParams;

namespace {

// Parameter positions among the input control parameters.
constexpr uint64_t TupleParam = 0;
constexpr uint64_t ValueParam = 1;
constexpr uint64_t IndexParam = 2;

ZenProcLineParam *ParamOf(const ZenProcLine &line, int group, uint64_t index) {
  return index < line.GetParamCount(group) ? line.GetParam(group, index)
                                           : nullptr;
}

std::string ParamText(const ZenProcLine &line, int group, uint64_t index,
                      bool rendered) {
  ZenProcLineParam *param = ParamOf(line, group, index);
  return param ? param->GetText(rendered) : std::string();
}

} // namespace

bool ZenProcLineInsertOp::IsAssignAtForm() {
  if (notation == -1)
    notation = ParamText(*this, 2, TupleParam, false) ==
                       ParamText(*this, 3, 0, false)
                   ? 1
                   : 0;
  return notation == 1;
}

bool ZenProcLineInsertOp::InheritSettings(ZenProcLine *other) {
  notation = -1;
  return ZenProcLineOperation::InheritSettings(other);
}

void ZenProcLineInsertOp::BuildText(std::string &out, bool renderInputControls) {
  if (!IsAssignAtForm()) {
    ZenProcLineOperation::BuildText(out, renderInputControls);
    return;
  }
  std::string index =
      TrimString(ParamText(*this, 2, IndexParam, renderInputControls));
  if (index.empty() || index.front() != '[' || index.back() != ']')
    index = "[" + index + "]";
  out = BuildLinePrefix(true) + ParamText(*this, 2, TupleParam, false) + index +
        " := " + ParamText(*this, 2, ValueParam, renderInputControls) +
        BuildTrailingComment();
}

int ZenProcLineInsertOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  const uint64_t callIndex = call->GetCallIndex();
  int extCode = 1302;
  try {
    ZenTuple values;
    ReadControlInput(callIndex, ValueParam, values);

    extCode = 1303;
    ZenTuple indices;
    EvaluateIndexParam(callIndex, IndexParam, indices);
    if (values.Length() != indices.Length() && values.Length() != 1)
      throw ZenException(
          __FILE__, __LINE__, 21062, 1403,
          ZbTranslate("Input parameter 2 ('Value') must have one element or "
                      "the same number of elements as parameter 3 ('Index')"));

    ZenProcLineParam *resultParam = ParamOf(*this, 3, 0);
    ZenParseTree *result = resultParam ? resultParam->GetTree() : nullptr;
    ZenVariableInst *inst =
        result ? result->GetVariableValue(callIndex, false) : nullptr;
    if (!inst)
      throw ZenException(
          __FILE__, __LINE__, 21072,
          ZbTranslate("Invalid control output parameter: %d").c_str(), 1);

    // The new value is built aside and stored whole, so a failure leaves
    // the variable as it was.
    ZenTuple target;
    if (IsAssignAtForm()) {
      inst->GetTuple(target);
    } else {
      WithExtCode(1301, ExtCodeRule::KeepLibrary,
                  [&] { ReadControlInput(callIndex, TupleParam, target); });
    }
    // Grow first: the tuple cannot reach an index of the largest integer,
    // and a length the library cannot allocate must fail, not wrap.
    const Zlong largest = ZenMaxTupleIndex(indices);
    if (largest == std::numeric_limits<Zlong>::max())
      throw ZenException(__FILE__, __LINE__, 21012, "FF_set_cpar err=%d",
                         Z_ERR_NO_MEMORY);
    if (largest >= target.Length())
      target.Resize(largest + 1);
    ZenWriteTupleElements(target, indices, values);

    ZenParamDescr *descr = GetParamDescr(3, 0);
    result->AssignTupleMove(callIndex, target,
                            descr ? descr->GetSemTypeId() : -1, true);
    StampOperatorEnd(call);
    return 0;
  } catch (ZbException &error) {
    if (error.GetExtCode() == 0)
      error.SetExtCode(extCode, 0);
    throw;
  }
}
