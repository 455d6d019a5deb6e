//===- ZenProcLineVarUses.cpp - Which variables a line uses and how -------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariable.h"

namespace {
bool IsIconic(const ZenVariable *variable) {
  int kind = variable->GetTypeDescr().kind;
  return kind == ZenVarType::KindIconic || kind == ZenVarType::KindConflicting;
}

bool IsControl(const ZenVariable *variable) {
  int kind = variable->GetTypeDescr().kind;
  return (kind >= ZenVarType::KindControl && kind <= ZenVarType::KindHandle) ||
         kind == ZenVarType::KindConflicting;
}

bool AnyOccurs(const std::vector<ZenProcLineParam *> &params,
               ZenVariable *variable) {
  for (ZenProcLineParam *param : params)
    if (param && param->UsesVariable(variable))
      return true;
  return false;
}

bool AnyBound(const std::vector<ZenProcLineParam *> &params,
              ZenVariable *variable) {
  for (ZenProcLineParam *param : params) {
    ZenVariable *bound = param ? param->GetVariable() : nullptr;
    if (bound && (!variable || bound == variable))
      return true;
  }
  return false;
}
} // namespace

bool ZenProcLine::UsesVarAsInputIconic(ZenVariable *variable) const {
  return variable && IsIconic(variable) && AnyOccurs(m_groups[0], variable);
}

bool ZenProcLine::UsesVarAsOutputIconic(ZenVariable *variable) const {
  return variable && IsIconic(variable) && AnyBound(m_groups[1], variable);
}

bool ZenProcLine::UsesVarAsInputControl(ZenVariable *variable) const {
  return variable && IsControl(variable) && AnyOccurs(m_groups[2], variable);
}

bool ZenProcLine::UsesVarAsOutputControl(ZenVariable *variable) const {
  if (!variable || !IsControl(variable))
    return false;
  return (m_threadParam && m_threadParam->GetVariable() == variable) ||
         AnyBound(m_groups[3], variable);
}

bool ZenProcLine::UsesVarAsIconic(ZenVariable *variable) const {
  return UsesVarAsInputIconic(variable) || UsesVarAsOutputIconic(variable);
}

bool ZenProcLine::UsesVarAsControl(ZenVariable *variable) const {
  return UsesVarAsInputControl(variable) || UsesVarAsOutputControl(variable);
}

bool ZenProcLine::UsesVariable(ZenVariable *variable) const {
  if (m_threadParam) {
    ZenVariable *bound = m_threadParam->GetVariable();
    if (bound && (!variable || bound == variable))
      return true;
  }
  return AnyOccurs(m_groups[0], variable) || AnyBound(m_groups[1], variable) ||
         AnyOccurs(m_groups[2], variable) || AnyBound(m_groups[3], variable);
}

void ZenProcLine::ForgetVariable(ZenVariable *variable) {
  if (!variable)
    return;
  variable->RemoveUse(this);
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->ForgetVariable(variable);
  if (m_threadParam)
    m_threadParam->ForgetVariable(variable);
}

int ZenProcLine::FindVariablePosition(ZenVariable *variable) {
  ZenParseTreeOperator *result = GetParseResult(true);
  if (!result || !variable || !UsesVariable(variable))
    return -1;
  return result->FindVariablePosition(variable->GetName());
}

void ZenProcLine::DeduceVariableType(ZenVariable *variable, ZenVarType &out,
                                     int mode) {
  out = ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny);
  if (!m_active || (IsProcedureCall() && !GetCalledProcedure()))
    return;
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group) {
      if (param)
        param->DeduceVariableType(variable, out, mode);
      if (out.kind == ZenVarType::KindConflicting)
        return;
    }
}

void ZenProcLine::CollectOutputIconicExprs(
    std::list<ZenParseTree *> &out) const {
  for (ZenProcLineParam *param : m_groups[1])
    if (param && param->GetTree())
      out.push_back(param->GetTree());
}

void ZenProcLine::CollectOutputControlExprs(
    std::list<ZenParseTree *> &out) const {
  for (ZenProcLineParam *param : m_groups[3])
    if (param && param->GetTree())
      out.push_back(param->GetTree());
}

void ZenProcLine::ReplaceVariables(const VarRenameTable &table) {
  bool textChanged = false, needsResolving = false;
  auto rename = [&](ZenProcLineParam *param) {
    if (!param || !param->GetTree())
      return;
    std::string text = param->GetStoredText();
    // A name that stands in a context error is no variable of the
    // parameter's own yet: it is bound again instead of renamed.
    bool resolve = false;
    auto apply = [&](const std::map<std::string, std::string> &map) {
      for (const auto &entry : map) {
        if (param->IsNameInError(entry.first)) {
          resolve = true;
          continue;
        }
        int searchPos = 0;
        param->GetTree()->RenameVariableInText(text, searchPos, entry.first,
                                               entry.second, true, true);
      }
    };
    apply(table.first);
    if (!resolve)
      apply(table.second);
    needsResolving = needsResolving || resolve;
    if (text != param->GetStoredText() &&
        SetParamText(param, text, false, false, false))
      textChanged = true;
  };
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      rename(param);
  rename(m_threadParam);
  if (textChanged) {
    DropParseResult();
    if (needsResolving)
      ResolveParams();
    if (m_procedure)
      Notify(ContentChanged);
  } else if (needsResolving) {
    ResolveParams();
  }
}
