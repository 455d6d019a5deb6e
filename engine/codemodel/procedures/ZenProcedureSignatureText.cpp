//===- ZenProcedureSignatureText.cpp - Signatures as the user reads them --===//
//
// Menus and tool tips show a procedure's plain signature; the call stack
// view shows one call of it with the values the caller passed, evaluated
// in the caller's frame.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

namespace {

constexpr size_t WrapColumn = 80;
constexpr const char *Continuation = "\n    ";
constexpr size_t ContinuationIndent = 4;
// Longer tuples are cut, the call stack shows a glimpse only.
constexpr Zlong ShownElements = 5;

/// The display text of the value `param` passes in the call `callIndex`.
std::string ControlValueText(ZenProcLineParam *param, uint64_t callIndex) {
  ZenValueContainer value(ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny));
  param->Evaluate(callIndex, &value, nullptr);
  const ZenTuple &tuple = value.GetTuple();
  std::string text;
  if (tuple.Length() == 1)
    tuple.ElementToString(text, 0, ZenTuple::TextUtf8, '\'');
  else
    tuple.ToString(text, ShownElements, ZenTuple::TextUtf8, "[", ",", "]", '\'');
  return text;
}

} // namespace

std::string ZenProcedure::GetSignatureText(bool paramsOnly) const {
  if (ZenProcInterface *interface = GetInterface())
    return interface->GetSignature(paramsOnly);
  if (m_externDescr)
    return paramsOnly ? std::string("(...)")
                      : m_externDescr->GetProcName() + " (...)";
  throw ZbException(__FILE__, __LINE__, 20019,
                    "Unexpected access to NULL pointer");
}

std::string ZenProcedure::GetCallSignatureText(ZenProcCall *caller,
                                               bool multiLine) const {
  if (!caller)
    return GetSignatureText(false);
  if (IsLocked()) {
    ZenProcedure *calling = caller->GetProcedure();
    if (calling && calling->IsLocked())
      return "-- locked --";
  }
  std::string text = GetInterfaceName() + " (";
  text.reserve(400);
  ZenProcLine *line = caller->GetCurrentLine();
  ZenProcInterface *interface = GetInterface();
  if (!line || !interface)
    return GetSignatureText(false);

  size_t width = text.size();
  auto wrapIfWide = [&](size_t restart) {
    if (multiLine && width > WrapColumn) {
      text += Continuation;
      width = restart;
    }
  };
  wrapIfWide(ContinuationIndent);
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    const std::vector<ZenParamDescr *> &params = interface->GetParams(group);
    for (size_t i = 0; i < params.size(); ++i) {
      std::string piece = (params[i] ? params[i]->GetName() : std::string()) + "=";
      // A line edited since the call may have fewer arguments.
      if (i < line->GetParamCount(group)) {
        ZenProcLineParam *param = line->GetParam(group, i);
        piece += group == Zen::ParInputControl
                     ? ControlValueText(param, caller->GetCallIndex())
                     : param->GetText(false);
      }
      if (multiLine) {
        width += piece.size();
        wrapIfWide(piece.size() + ContinuationIndent);
      }
      text += piece;
      if (i + 1 < params.size()) {
        text += multiLine ? ", " : ",";
        width += multiLine ? 2 : 0;
      }
    }
    if (group < Zen::ParOutputControl) {
      text += " : ";
      if (multiLine) {
        width += 3;
        wrapIfWide(ContinuationIndent);
      }
    }
  }
  text += ")";
  if (multiLine) {
    text += "\n" + interface->GetKindName();
    std::string description = GetShortDescription();
    if (!description.empty())
      text += ":  " + description;
  }
  return text;
}

bool ZenProcedure::UsesAdvancedLanguageElements() const {
  if (!m_body)
    return false;
  for (ZenProcLine *line = m_body->GetFirstLine(); line; line = line->GetNext())
    if (line->IsLegacyIncompatible())
      return true;
  return false;
}
