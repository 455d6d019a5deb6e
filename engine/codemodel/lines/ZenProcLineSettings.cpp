//===- ZenProcLineSettings.cpp - Changing a line in place -----------------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"

#include <regex>

bool ZenProcLine::SetParamText(ZenProcLineParam *param, const std::string &text,
                               bool autoRename, bool throwOnError,
                               bool keepParseResult) {
  if (!param)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "Wrong parameter in SetParamText: op=%s",
                      m_operatorName.c_str());
  std::string old = param->GetStoredText();
  bool wasValid = IsValid();
  param->DropErrors();
  if (param->SetText(text, autoRename, throwOnError) == -1 || text == old)
    return false;
  if (!keepParseResult)
    DropParseResult();
  if (m_procedure && wasValid != IsValid()) {
    if (ZenProcBody *body = m_procedure->GetBody())
      body->UpdateInvalidLines(this);
    Notify(FlagsChanged);
  }
  return true;
}

bool ZenProcLine::SetParamText(int group, uint64_t index,
                               const std::string &text, bool autoRename,
                               bool throwOnError, bool keepParseResult) {
  ZenProcLineParam *param = GetParam(group, index);
  if (!param)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "Wrong parameter in SetParamText: op=%s idx=%d grp=%d",
                      m_operatorName.c_str(), static_cast<int>(index), group);
  return SetParamText(param, text, autoRename, throwOnError, keepParseResult);
}

bool ZenProcLine::InheritSettings(ZenProcLine *other) {
  if (!other)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "empty proc line in InheritSettings");
  // An edit in place: the next revalidation looks at this line again.
  if (m_procedure)
    m_procedure->NoteLineChanged(this);
  auto isCall = [](int kind) {
    return kind == ZenOperationId::KindNone ||
           kind == ZenOperationId::KindProcedure;
  };
  int kind = m_operationId.GetKind(), otherKind = other->m_operationId.GetKind();
  bool sameOperation =
      isCall(kind) ? isCall(otherKind)
                   : kind == otherKind && m_operationId.GetIndex() ==
                                              other->m_operationId.GetIndex();
  if (!sameOperation)
    throw ZbException(__FILE__, __LINE__, 20080,
                      "wrong proc line type in InheritSettings");
  bool textChanged = GetText() != other->GetText();
  bool changed = false;
  if (m_operatorName != other->m_operatorName) {
    m_operatorName = other->m_operatorName;
    DropParseResult();
    changed = true;
  }
  if (m_flags & LineErrorMask) {
    ChangeFlags(LineErrorMask, false);
    changed = true;
  }
  if (!other->IsValid() && (other->m_flags & LineErrorMask)) {
    ChangeFlags(LineErrorMask, false);
    ChangeFlags(other->m_flags & LineErrorMask, true);
    changed = true;
  }
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->ReleaseVariables();
  if (m_threadParam)
    m_threadParam->ReleaseVariables();
  int64_t counts[4];
  other->GetParamCounts(counts);
  if (CountsDiffer(counts))
    CreateParams(counts);
  for (int group = 0; group < 4; ++group)
    for (size_t i = 0; i < other->m_groups[group].size(); ++i)
      if (other->m_groups[group][i] &&
          SetParamText(group, i, other->m_groups[group][i]->GetStoredText(),
                       false, false, false))
        changed = true;
  bool activationChanged = m_active != other->m_active;
  if (activationChanged) {
    SetActive(other->m_active, false, 0);
    DropParseResult();
  }
  if (m_parStart != other->m_parStart ||
      GetThreadParamText() != other->GetThreadParamText()) {
    m_parStart = other->m_parStart;
    SetThreadParam(false);
    if (m_parStart && other->m_threadParam)
      SetThreadParam(true);
    DropParseResult();
    changed = true;
  }
  if (m_threadParam && other->m_threadParam)
    SetParamText(m_threadParam, other->m_threadParam->GetStoredText(), false,
                 false, false);
  SetText(other->GetText());
  GetParseResult(true);
  if (!changed) {
    if (activationChanged)
      Notify(ActivationChanged);
    else if (textChanged)
      Notify(ContentChanged);
  } else if (m_procedure) {
    InformCallsOfExecutability(CanExecute(false));
    Notify(ContentChanged);
  }
  return changed || activationChanged || textChanged;
}

bool ZenProcLine::HaveDifferentSettings(const ZenProcLine *other) const {
  if (!other)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "empty proc line in HaveDifferentSettings");
  if (m_operationId != other->m_operationId)
    throw ZbException(__FILE__, __LINE__, 20080,
                      "wrong proc line type in HaveDifferentSettings");
  if (m_active != other->m_active ||
      ((m_flags & LineErrorMask) != 0) !=
          ((other->m_flags & LineErrorMask) != 0) ||
      m_parStart != other->m_parStart ||
      GetThreadParamText() != other->GetThreadParamText())
    return true;
  for (int group = 0; group < 4; ++group) {
    if (m_groups[group].size() != other->m_groups[group].size())
      return true;
    for (size_t i = 0; i < m_groups[group].size(); ++i) {
      const ZenProcLineParam *a = m_groups[group][i];
      const ZenProcLineParam *b = other->m_groups[group][i];
      if ((a ? a->GetStoredText() : "") != (b ? b->GetStoredText() : ""))
        return true;
    }
  }
  return false;
}

void ZenProcLine::SetProcedure(ZenProcedure *procedure, bool force) {
  if (procedure == m_procedure && !force)
    return;
  m_procedure = procedure;
  SetMarksAttached(procedure != nullptr);
  uint32_t flags = m_flags;
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->SetProcedure(procedure, false);
  if (m_threadParam)
    m_threadParam->SetProcedure(procedure, false);
  if (m_procedure && flags != m_flags) {
    if (ZenProcBody *body = m_procedure->GetBody())
      body->UpdateInvalidLines(this);
    Notify(FlagsChanged);
  }
}

void ZenProcLine::OnAttached() { SetMarksAttached(m_procedure != nullptr); }

void ZenProcLine::OnDetached() { SetMarksAttached(false); }

bool ZenProcLine::IsInBody() const {
  return m_procedure && (m_procedure->GetLine(0) == this || m_prev);
}

void ZenProcLine::SetOperatorName(const std::string &name) {
  if (name == m_operatorName)
    return;
  std::string escaped;
  for (char c : m_operatorName) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      escaped += '\\';
    escaped += c;
  }
  std::regex pattern("^(\\s*)" + escaped + "(\\s*\\()");
  if (!m_operatorName.empty() && std::regex_search(m_text, pattern))
    SetText(std::regex_replace(m_text, pattern, "$1" + name + "$2",
                               std::regex_constants::format_first_only));
  else
    DropParseResult();
  m_operatorName = name;
  Notify(ContentChanged);
}
