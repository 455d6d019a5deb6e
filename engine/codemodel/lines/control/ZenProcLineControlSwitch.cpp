//===- ZenProcLineControlSwitch.cpp - switch, case and default ------------===//

#include "codemodel/lines/control/ZenProcLineControlSwitch.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenControlOpDescr.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <zarvik/ztypes.h>

using namespace ZenControlStatement;

namespace {
const char *const kSwitchValueMessage =
    "Wrong type: The switch statement requires an integer value as parameter";
const char *const kCaseLabelMessage =
    "Wrong type: The case statement requires a constant integer value as "
    "parameter";

bool IsLabelLine(const ZenProcLineBlockOp *line) {
  return line &&
         (line->GetStatement() == Case || line->GetStatement() == Default);
}
} // namespace

// switch -------------------------------------------------------------------------

ZenProcLine *ZenProcLineSwitchOp::Clone() const {
  return new ZenProcLineSwitchOp(*this);
}

void ZenProcLineSwitchOp::BuildText(std::string &out, bool renderInputControls) {
  ZenProcLine::BuildText(out, renderInputControls);
}

ZenProcLine *ZenProcLineSwitchOp::FindExecutableLine(ZenProcCall *call, bool) {
  return IsPassedOver() ? FallThrough(call) : this;
}

ZenProcLine *ZenProcLineSwitchOp::NextLineToExecute(ZenProcCall *call) {
  if (!IsActive() || !IsValid())
    return FallThrough(call);
  int64_t value = 0;
  try {
    ZenLocalValueContainer container;
    EvaluateInput(0, call, container);
    int status = ZenValueContainer::CheckKind(
        ZenVarType(ZenVarType::KindControl, 0), container.GetTypeDescr().kind);
    if (status != Z_MSG_TRUE)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
    const ZenTuple &tuple = container.GetTuple();
    if (tuple.Length() != 1)
      throw ZenException(__FILE__, __LINE__, 21228, 1401, kSwitchValueMessage);
    if (tuple.At(0).GetType() != Z_TYPE_INT)
      throw ZenException(__FILE__, __LINE__, 21228, 1201, kSwitchValueMessage);
    value = tuple.At(0).GetL();
  } catch (ZbException &e) {
    if (e.GetExtCode() == 0)
      e.SetExtCode(1301, 0);
    throw;
  }
  for (ZenProcLineBlockOp *part = GetNextPart(); part;
       part = part->GetNextPart()) {
    if (part->GetStatement() == EndSwitch)
      return part->FindExecutableLine(call, true);
    auto *label = dynamic_cast<ZenProcLineCaseOp *>(part);
    // A label that cannot run is passed without looking at its value.
    if (!label || !label->CanExecute(true))
      continue;
    int64_t labelValue = 0;
    if (label->IsDefault() ||
        (label->GetLabelValue(labelValue, true) && labelValue == value))
      return label->FindExecutableLine(call, true);
  }
  return FallThrough(call);
}

// case and default ---------------------------------------------------------------

ZenProcLine *ZenProcLineCaseOp::Clone() const {
  return new ZenProcLineCaseOp(*this);
}

bool ZenProcLineCaseOp::IsDefault() const { return GetStatement() == Default; }

void ZenProcLineCaseOp::BuildText(std::string &out, bool renderInputControls) {
  out = BuildLinePrefix(true);
  if (IsDefault()) {
    out += "default:";
  } else {
    ZenProcLineParam *param = GetParamCount(2) ? GetParam(2, 0) : nullptr;
    out += "case " + (param ? param->GetText(renderInputControls) : "") + ":";
  }
  out += BuildTrailingComment();
}

ZenProcLine *ZenProcLineCaseOp::FindExecutableLine(ZenProcCall *call, bool) {
  return IsPassedOver() ? FallThrough(call) : this;
}

bool ZenProcLineCaseOp::GetLabelValue(int64_t &value, bool throwOnError) const {
  value = 0;
  auto fail = [throwOnError](int extCode) {
    if (throwOnError)
      throw ZenException(__FILE__, __LINE__, 21229, extCode, kCaseLabelMessage);
    return false;
  };
  ZenProcLineParam *param = GetParamCount(2) ? GetParam(2, 0) : nullptr;
  ZenParseTree *tree = param ? param->GetTree() : nullptr;
  if (!tree || !tree->HasValue())
    return fail(1301);
  ZenLocalValueContainer constant(tree->GetStoredValue());
  int32_t kind = constant.GetTypeDescr().kind;
  if (kind != ZenVarType::KindControl && kind != ZenVarType::KindTuple)
    return fail(1201);
  int status =
      ZenValueContainer::CheckKind(ZenVarType(ZenVarType::KindControl, 0), kind);
  if (status != Z_MSG_TRUE) {
    if (throwOnError)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
    return false;
  }
  const ZenTuple &tuple = constant.GetTuple();
  if (tuple.Length() != 1)
    return fail(1401);
  if (tuple.At(0).GetType() != Z_TYPE_INT)
    return fail(1201);
  value = tuple.At(0).GetL();
  return true;
}

bool ZenProcLineCaseOp::CheckSwitchLabels(ZenProcLineCaseOp *line,
                                          bool notify) {
  ZenProcLineBlockOp *start = line;
  while (IsLabelLine(start->GetPrevPart()))
    start = start->GetPrevPart();
  std::set<int64_t> labels;
  bool defaultSeen = false;
  bool unique = true;
  for (ZenProcLineBlockOp *part = start; IsLabelLine(part);
       part = part->GetNextPart()) {
    auto *label = dynamic_cast<ZenProcLineCaseOp *>(part);
    if (!label)
      break;
    if (!CheckLabel(label, labels, defaultSeen, label == line ? notify : true))
      unique = false;
  }
  return unique;
}

bool ZenProcLineCaseOp::CheckLabel(ZenProcLineCaseOp *line,
                                   std::set<int64_t> &labels,
                                   bool &defaultSeen, bool notify) {
  uint32_t before = line->GetFlags();
  line->AssignFlag(DuplicateLabel, false);
  bool duplicate = false;
  bool counts = line->IsActive() &&
                (line->GetFlags() == 0 || GetFailOnInvalidLines());
  if (counts && line->IsDefault()) {
    duplicate = defaultSeen;
    defaultSeen = true;
  } else if (counts) {
    int64_t value = 0;
    if (line->GetLabelValue(value, false))
      duplicate = !labels.insert(value).second;
  }
  if (duplicate)
    line->AssignFlag(DuplicateLabel, true);
  line->NotifyIfChanged(before, notify);
  return !duplicate;
}

bool ZenProcLineCaseOp::SetParamText(ZenProcLineParam *param,
                                     const std::string &text, bool autoRename,
                                     bool throwOnError, bool keepParseResult) {
  if (!param || !param->IsInput() || param->GetLine() != this)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "Wrong parameter in SetParamText: op=%s",
                      GetOperatorName().c_str());
  if (text == param->GetStoredText())
    return false;
  bool wasValid = IsValid();
  try {
    ZenProcLine::SetParamText(param, text, autoRename, true, true);
    CheckSwitchLabels(this, false);
  } catch (ZbException &) {
    if (throwOnError)
      throw;
  }
  if (!keepParseResult)
    DropParseResult();
  if (GetProcedure() && wasValid != IsValid())
    Notify(FlagsChanged);
  return true;
}

void ZenProcLineCaseOp::SetActive(bool active, bool notify, int changeValue) {
  ZenProcLineBlockOp::SetActive(active, notify, changeValue);
  CheckSwitchLabels(this, notify);
}
