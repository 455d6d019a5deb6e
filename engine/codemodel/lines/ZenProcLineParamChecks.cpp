//===- ZenProcLineParamChecks.cpp - Checks of a parameter's expression ----===//
//
// The type check against the position's expected type, reserved variable
// names and their automatic renaming, the renaming of references whose name
// a variable of the other kind holds, and the errors that line-level
// variable checks leave at the exact places of the text.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/ZenProcLineParam.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenString.h"

#include <set>

namespace {
constexpr int CodeReservedName = 21083;
const char *const AutoRenamePrefix = "_AUTO_RENAME_";

/// The name a variable node stands for; empty for other nodes.
std::string NodeName(const ZenParseTree *node) {
  if (auto *var = dynamic_cast<const ZenParseTreeVar *>(node))
    return var->GetVariableName();
  const char *text = node->GetVariableText();
  return text ? text : "";
}

bool IsKnownKind(int kind) { return kind >= 1 && kind <= 5; }
} // namespace

int ZenProcLineParam::CheckType(bool throwOnError, bool checkVariables,
                                ZenVarType *type) {
  if (!m_tree)
    return 0;
  ZenVarType checked = m_expectedType;
  if (type) {
    if (!IsKnownKind(checked.kind))
      checked.kind = type->kind;
    if (checked.dimension < 0)
      checked.dimension = type->dimension;
  }
  // A vector method called as a statement (V.insert(0, 5)) has the type of
  // its receiver, whatever the statement's parameter declares.
  if (m_line && m_line->GetOperatorName() == "executable_expression")
    checked = ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny);
  ZenTypeCheckResult result = m_tree->CheckType(!m_isInput, checked,
                                                checkVariables);
  if (type)
    *type = checked;
  if (!result.IsError())
    return 0;
  AddError(result.code, result.node, std::string());
  if (throwOnError)
    throw ZenException(__FILE__, __LINE__, result.code, 0);
  SetLineFlag(checkVariables ? ZenProcLine::WrongVariableKind
                             : ZenProcLine::WrongParamType);
  return result.code;
}

int ZenProcLineParam::CheckVariableNames(bool autoRename, bool throwOnError) {
  if (!m_tree)
    return 0;
  if (autoRename) {
    std::set<std::string> reserved;
    m_tree->CollectReservedNames(reserved);
    for (const std::string &name : reserved) {
      int searchPos = 0;
      m_tree->RenameVariableInText(m_text, searchPos, name,
                                   AutoRenamePrefix + name, true, true);
    }
    RenameForKind();
    return 0;
  }
  std::list<ZenParseTree *> nodes;
  m_tree->CollectVarNodes(nodes, nullptr);
  int answer = 0;
  for (ZenParseTree *node : nodes) {
    if (CheckIdentifier(NodeName(node)) != ZenIdentifierReserved)
      continue;
    AddError(CodeReservedName, node, std::string());
    if (throwOnError)
      throw ZenException(__FILE__, __LINE__, CodeReservedName, 0);
    SetLineFlag(ZenProcLine::ReservedVariableName);
    answer = CodeReservedName;
  }
  return answer;
}

bool ZenProcLineParam::RenameForKind() {
  if (!m_tree || !m_procedure || !IsKnownKind(m_expectedType.kind))
    return false;
  std::list<ZenParseTree *> nodes;
  m_tree->CollectVarNodes(nodes, nullptr);
  if (nodes.empty())
    return false;
  bool control = m_expectedType.kind <= ZenVarType::KindHandle;
  const char *suffix = control ? "_CTRL" : "_ICON";
  ZenVarType other = control ? ZenVarType(ZenVarType::KindIconic, 0)
                             : ZenVarType(ZenVarType::KindControl, 0);
  bool renamed = false;
  for (ZenParseTree *node : nodes) {
    std::string name = NodeName(node);
    if (name.empty() || !m_procedure->FindVariableOfType(name, other))
      continue;
    int searchPos = 0;
    if (m_tree->RenameVariableInText(m_text, searchPos, name, name + suffix,
                                     true, true) > 0)
      renamed = true;
  }
  return renamed;
}

void ZenProcLineParam::AddVariableError(ZenVariable *variable, uint32_t flag,
                                        bool conflicting) {
  if (!m_tree || !variable)
    return;
  std::list<ZenParseTree *> nodes;
  m_tree->CollectVarNodes(nodes, variable);
  if (nodes.empty())
    return;
  std::string message =
      FormatString(ZbTranslate("Variable: %s ").c_str(),
                   variable->GetName().c_str());
  int code = 0;
  switch (flag) {
  case ZenProcLine::WrongParamType:
    code = 21087;
    message.clear();
    break;
  case ZenProcLine::WrongVariableKind: {
    const ZenVarType &type = variable->GetTypeDescr();
    bool vector = ZenIsVectorDim(type.dimension);
    if (type.kind == ZenVarType::KindIconic)
      code = vector ? 21077 : 21075;
    else
      code = vector ? 21078 : 21076;
    message.clear();
    break;
  }
  case ZenProcLine::UndefinedVariableType:
    code = conflicting ? 21088 : 21086;
    break;
  case ZenProcLine::UninitializedVariable:
    code = 21089;
    break;
  default:
    return;
  }
  for (ZenParseTree *node : nodes)
    AddError(code, node, message);
}

void ZenProcLineParam::ReportKindError(ZenVariable *variable,
                                       bool parameterType) {
  AddVariableError(variable,
                   parameterType ? ZenProcLine::WrongParamType
                                 : ZenProcLine::WrongVariableKind,
                   false);
}

bool ZenProcLineParam::IsNameInError(const std::string &name) const {
  for (const ZenParseTreeError *error : m_errors.errors) {
    if (!error->IsVariableTypeError())
      continue;
    if (name.empty())
      return true;
    int64_t size = static_cast<int64_t>(m_text.size());
    int64_t start = error->begin[0], end = error->end[0];
    std::string covered;
    if (start < 0)
      covered = m_text;
    else if (start >= size)
      covered.clear();
    else if (end < 0)
      covered = m_text.substr(start);
    else if (end > start)
      covered = m_text.substr(start, std::min(end, size) - start);
    if (TrimString(covered) == name)
      return true;
  }
  return false;
}
