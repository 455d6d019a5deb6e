//===- ZenProcLineAssign.cpp - Result := Expression and its kin ----------===//

#include "codemodel/lines/operations/ZenProcLineAssign.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/text/ZenString.h"

#include <mutex>

namespace {

/// Input control parameters render their expression on request; all other
/// parameters give the text as written. A missing parameter gives "".
std::string ParamText(const ZenProcLine &line, int group, uint64_t index,
                      bool renderInputControls) {
  if (index >= line.GetParamCount(group))
    return std::string();
  ZenProcLineParam *param = line.GetParam(group, index);
  if (!param)
    return std::string();
  return param->GetText(renderInputControls && group == 2);
}

ZenParseTree *TreeOf(const ZenProcLine &line, int group, uint64_t index) {
  if (index >= line.GetParamCount(group))
    return nullptr;
  ZenProcLineParam *param = line.GetParam(group, index);
  return param ? param->GetTree() : nullptr;
}

/// Whether the bracket that opens `text` is the one that closes it, so the
/// text already reads as an index list. Quoted strings do not count.
bool IsBracketedList(const std::string &text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    return false;
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '\\')
        ++i;
      else if (c == '\'')
        quoted = false;
    } else if (c == '\'') {
      quoted = true;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']' && --depth == 0) {
      return i + 1 == text.size();
    }
  }
  return false;
}

[[noreturn]] void ThrowNoResultTree() {
  throw ZenException(__FILE__, __LINE__, 21072,
                     ZbTranslate("Invalid control output parameter: %d").c_str(),
                     1);
}

} // namespace

// Text -------------------------------------------------------------------------

void ZenProcLineAssignOp::BuildText(std::string &out, bool renderInputControls) {
  out = BuildLinePrefix(true) + ParamText(*this, 3, 0, false) + " := " +
        ParamText(*this, 2, 0, renderInputControls) + BuildTrailingComment();
}

void ZenProcLineAssignAtOp::BuildText(std::string &out,
                                      bool renderInputControls) {
  std::string index = TrimString(ParamText(*this, 2, 0, renderInputControls));
  if (!IsBracketedList(index))
    index = "[" + index + "]";
  out = BuildLinePrefix(true) + ParamText(*this, 3, 0, false) + index +
        " := " + ParamText(*this, 2, 1, renderInputControls) +
        BuildTrailingComment();
}

void ZenProcLineExecutableExpressionOp::BuildText(std::string &out,
                                                  bool renderInputControls) {
  out = BuildLinePrefix(true) + ParamText(*this, 2, 0, renderInputControls) +
        BuildTrailingComment();
}

// assign -----------------------------------------------------------------------

int ZenProcLineAssignOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  const uint64_t callIndex = call->GetCallIndex();
  if (ExecuteScalar(call, callIndex))
    return 0;
  ZenLocalValueContainer value;
  int semTypeId = -1;
  int status;
  try {
    status = EvaluateInput(callIndex, 0, value, &semTypeId);
  } catch (ZbException &error) {
    error.SetExtCode(1301, 1);
    throw;
  }
  if (semTypeId == -1) {
    ZenParamDescr *descr = GetParamDescr(3, 0);
    semTypeId = descr ? descr->GetSemTypeId() : -1;
  }
  StampOperatorEnd(call);
  if (status != 0)
    return status;
  ZenParseTree *result = TreeOf(*this, 3, 0);
  if (!result)
    ThrowNoResultTree();
  result->AssignValue(callIndex, value, semTypeId, true);
  return 0;
}

bool ZenProcLineAssignOp::ExecuteScalar(ZenProcCall *call, uint64_t callIndex) {
  ZenParseTree *expression = TreeOf(*this, 2, 0);
  ZenParseTree *result = TreeOf(*this, 3, 0);
  ZenScalar value;
  int semTypeId = -1;
  if (!expression || !result ||
      result->GetNodeKind() != ZenParseTree::KindVariable ||
      !expression->EvaluateScalar(callIndex, value, &semTypeId))
    return false;
  if (semTypeId == -1) {
    ZenParamDescr *descr = GetParamDescr(3, 0);
    semTypeId = descr ? descr->GetSemTypeId() : -1;
  }
  StampOperatorEnd(call);
  if (result->AssignScalar(callIndex, value, semTypeId, true))
    return true;
  ZenLocalValueContainer general;
  ZenTuple tuple = value.integer ? ZenTuple(1, value.i) : ZenTuple(1, value.d);
  general.TakeTuple(tuple);
  result->AssignValue(callIndex, general, semTypeId, true);
  return true;
}

void ZenProcLineAssignOp::DeduceVariableType(ZenVariable *variable,
                                             ZenVarType &out, int mode) {
  out = ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny);
  ZenParseTree *expression = TreeOf(*this, 2, 0);
  ZenParseTree *result = TreeOf(*this, 3, 0);
  if (!IsActive() || !expression || !result)
    return;
  ZenVarType yielded(ZenVarType::KindUndefined, ZenVarType::DimAny);
  expression->NarrowType(yielded, true, false);
  if (yielded.kind == ZenVarType::KindConflicting)
    return;
  if (yielded.kind == ZenVarType::KindTuple ||
      yielded.kind == ZenVarType::KindHandle)
    yielded.kind = ZenVarType::KindControl;
  expression->DeduceVariableType(variable, yielded, out, false, mode != 0);
  result->DeduceVariableType(variable, yielded, out, true, mode != 0);
}

bool ZenProcLineAssignOp::CheckVariableKinds() {
  ZenParseTree *expression = TreeOf(*this, 2, 0);
  ZenParseTree *result = TreeOf(*this, 3, 0);
  ZenVarType type(ZenVarType::KindUndefined, ZenVarType::DimAny);
  if (result)
    result->NarrowType(type, true, false);
  if (type.kind == ZenVarType::KindUndefined && expression)
    expression->NarrowType(type, true, false);
  bool failed = false;
  if (GetParamCount(3) > 0 && GetParam(3, 0))
    failed = GetParam(3, 0)->CheckType(false, true, &type) != 0;
  if (GetParamCount(2) > 0 && GetParam(2, 0))
    failed = GetParam(2, 0)->CheckType(false, true, &type) != 0 || failed;
  return failed;
}

// assign_at --------------------------------------------------------------------

int ZenProcLineAssignAtOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  const uint64_t callIndex = call->GetCallIndex();
  int extCode = 1303;
  try {
    ZenTuple indices;
    EvaluateIndexParam(callIndex, 0, indices);
    extCode = 1302;
    ZenLocalValueContainer values;
    EvaluateInput(callIndex, 1, values);
    ZenParseTree *result = TreeOf(*this, 3, 0);
    if (!result)
      ThrowNoResultTree();
    Zlong count = 1;
    {
      std::lock_guard<std::recursive_mutex> guard(values.GetLock());
      // Values of another kind are refused by the store below.
      if (values.GetDataObject().IsControl())
        count = values.GetTupleUnlocked().Length();
    }
    if (count != indices.Length() && count != 1)
      throw ZenException(
          __FILE__, __LINE__, 21062, 1403,
          ZbTranslate("Input parameter 2 ('Value') must have one element or "
                      "the same number of elements as parameter 1 ('Index')"));
    ZenParamDescr *descr = GetParamDescr(3, 0);
    result->AssignAt(callIndex, indices, values,
                     descr ? descr->GetSemTypeId() : -1, true);
    StampOperatorEnd(call);
    return 0;
  } catch (ZbException &error) {
    if (error.GetExtCode() == 0)
      error.SetExtCode(extCode, 0);
    throw;
  }
}

// executable_expression --------------------------------------------------------

int ZenProcLineExecutableExpressionOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  ZenLocalValueContainer value;
  int status;
  try {
    status = EvaluateInput(call->GetCallIndex(), 0, value);
  } catch (ZbException &error) {
    error.SetExtCode(1301, 1);
    throw;
  }
  StampOperatorEnd(call);
  return status;
}
