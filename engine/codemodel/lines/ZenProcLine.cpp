//===- ZenProcLine.cpp - Construction, copying and parameters of a line ---===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "infra/ZbList.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"

#include <cstdio>

namespace {
std::string FormatDebugId(const void *line, const std::string &name) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[%p:", line);
  return buffer + name + "]";
}

const ZenVarType kThreadParamType(ZenVarType::KindControl, 0);
} // namespace

ZenProcLine::ZenProcLine(const ZenOperationId &id,
                         const std::string &operatorName,
                         const int64_t *counts)
    : m_operationId(id), m_operatorName(operatorName) {
  m_debugId = FormatDebugId(this, operatorName);
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  try {
    m_operatorDescr = db->GetOperatorDescr(id);
  } catch (const ZbException &) {
    m_flags = ObsoleteOperator;
    return;
  }
  if (counts)
    CreateParams(counts);
  if (id.GetKind() == ZenOperationId::KindNone) {
    m_flags = UnresolvedProcedureCall;
    return;
  }
  int64_t expected[4] = {0, 0, 0, 0};
  if (db->GetParamCounts(id, expected) != 0) {
    m_flags = NoAccessToProcedure;
    return;
  }
  if (!counts) {
    CreateParams(expected);
    m_flags = 0;
  } else {
    m_flags = CountsDiffer(expected) ? uint32_t(WrongSignature) : 0u;
  }
}

ZenProcLine::ZenProcLine(const ZenProcLine &other)
    : m_operatorDescr(other.m_operatorDescr),
      m_operationId(other.m_operationId),
      m_operatorName(other.m_operatorName), m_text(other.m_text),
      m_flags(other.m_flags), m_active(other.m_active),
      m_indent(other.m_indent), m_textValid(other.m_textValid),
      m_indentKnown(other.m_indentKnown),
      m_prefixApplied(other.m_prefixApplied), m_comment(other.m_comment),
      m_executionCount(other.m_executionCount),
      m_parStart(other.m_parStart) {
  CopyMarks(other);
  CopyProfile(other);
  if (other.m_parseResult)
    m_parseResult = other.m_parseResult->Clone();
  int64_t counts[4];
  other.GetParamCounts(counts);
  CreateParams(counts);
  for (int group = 0; group < 4; ++group)
    for (size_t i = 0; i < m_groups[group].size(); ++i)
      if (other.m_groups[group][i])
        m_groups[group][i]->Assign(*other.m_groups[group][i]);
  if (other.m_threadParam) {
    m_threadParam = new ZenProcLineOutputParam(this, 0, kThreadParamType);
    m_threadParam->Assign(*other.m_threadParam);
  }
  if (other.m_parseErrors) {
    m_parseErrors = new ZenParseTreeErrorList(true);
    const int32_t noShift[2] = {0, 0};
    for (const ZenParseTreeError *error : other.m_parseErrors->errors)
      if (!error->IsVariableTypeError())
        error->CloneShifted(m_parseErrors, noShift);
  }
}

ZenProcLine::~ZenProcLine() {
  DeleteMarks();
  DeleteParseResult();
  delete m_threadParam;
  m_threadParam = nullptr;
  for (int group = 3; group >= 0; --group)
    ClearGroup(group);
}

void ZenProcLine::DeleteParseResult() {
  ZenParseTreeErrorList *errors = m_parseErrors;
  m_parseErrors = nullptr;
  delete errors;
  ZenParseTreeOperator *result = m_parseResult;
  m_parseResult = nullptr;
  delete result;
}

// Parameter groups -------------------------------------------------------------

void ZenProcLine::ClearGroup(int group) {
  std::vector<ZenProcLineParam *> params;
  params.swap(m_groups[group]);
  for (ZenProcLineParam *param : params)
    delete param;
}

void ZenProcLine::ResizeGroup(int group, uint64_t size) {
  std::vector<ZenProcLineParam *> &params = m_groups[group];
  for (uint64_t i = size; i < params.size(); ++i)
    delete params[i];
  params.resize(size, nullptr);
}

bool ZenProcLine::CountsDiffer(const int64_t counts[4]) const {
  for (int group = 0; group < 4; ++group)
    if (static_cast<int64_t>(m_groups[group].size()) != counts[group])
      return true;
  return false;
}

ZenProcLineParam *ZenProcLine::GetParam(int group, uint64_t index) const {
  if (group < 0 || group > 3)
    return nullptr;
  ZbListCheckIndex(index, m_groups[group].size(),
                   "wrong index in ZenProcLine::GetParam");
  return m_groups[group][index];
}

void ZenProcLine::GetParamCounts(int64_t counts[4]) const {
  for (int group = 0; group < 4; ++group)
    counts[group] = static_cast<int64_t>(m_groups[group].size());
}

uint64_t ZenProcLine::GetParamCount(int group) const {
  return group >= 0 && group < 4 ? m_groups[group].size() : 0;
}

void ZenProcLine::SetThreadParam(bool present) {
  if (present && !m_threadParam)
    m_threadParam = new ZenProcLineOutputParam(this, 0, kThreadParamType);
  else if (!present) {
    delete m_threadParam;
    m_threadParam = nullptr;
  }
}

const std::string &ZenProcLine::GetParamText(int group, uint64_t index) const {
  if (group < 0 || group > 3)
    ZbListCheckIndex(index, 0, "wrong group in ZenProcLine::GetParamText");
  return GetParam(group, index)->GetStoredText();
}

std::string ZenProcLine::GetThreadParamText() const {
  return m_threadParam ? m_threadParam->GetStoredText() : std::string();
}

bool ZenProcLine::SignatureDiffers(const ZenOperatorDescr *descr) const {
  if (!descr)
    return true;
  for (int group = 0; group < 4; ++group) {
    const std::vector<ZenParamDescr *> &params = descr->GetParams(group);
    if (params.size() != m_groups[group].size())
      return true;
    for (size_t i = 0; i < params.size(); ++i) {
      if (!params[i] || !m_groups[group][i])
        continue;
      const ZenVarType &expected = m_groups[group][i]->GetExpectedType();
      if (params[i]->GetType().kind != expected.kind ||
          params[i]->GetType().dimension != expected.dimension)
        return true;
    }
  }
  return false;
}

void ZenProcLine::ResolveParams() {
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->ResolveVariables();
  if (m_threadParam)
    m_threadParam->ResolveVariables();
}

// Attaching ------------------------------------------------------------------

void ZenProcLine::AttachToProcedure(ZenProcedure *procedure) {
  if (UsesVariable(nullptr))
    SetFlags(UndefinedVariableType, true, false);
  m_procedure = procedure;
  GetParseResult(true);
  SetProcedure(procedure, true);
  UpdateIndent(true);
}

bool ZenProcLine::DetachFromProcedure() {
  for (auto &group : m_groups)
    for (ZenProcLineParam *param : group)
      if (param)
        param->ReleaseVariables();
  if (m_threadParam)
    m_threadParam->ReleaseVariables();
  SetProcedure(nullptr, false);
  m_prev = m_next = nullptr;
  DetachFromBlock();
  return true;
}

int32_t ZenProcLine::GetLineIndex(bool update) const {
  if (!update)
    return m_lineIndex;
  ZenProcBody *body = m_procedure ? m_procedure->GetBody() : nullptr;
  if (!body)
    return -1;
  if (!body->AreIndicesValid())
    body->ReindexLines(nullptr);
  return m_lineIndex;
}

void ZenProcLine::Notify(int kind, int64_t value) {
  if (m_procedure) {
    // Indentation, marks and profiling do not bear on variable types.
    if (kind == ContentChanged || kind == ActivationChanged)
      m_procedure->NoteLineChanged(this);
    m_procedure->PublishLine(this, kind, value);
  }
}
