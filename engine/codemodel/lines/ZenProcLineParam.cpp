//===- ZenProcLineParam.cpp - One argument of a program line --------------===//

#include "codemodel/lines/ZenProcLineParam.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZenException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "parser/ZenParser.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenNumber.h"

namespace {
constexpr int CodeSyntaxError = 21104;
constexpr int CodeModifyingMethod = 21144;

bool IsLine(const ZenProcLine *line, const char *name) {
  return line && line->GetOperatorName() == name;
}

/// dev_inspect_ctrl and dev_close_inspect_ctrl take any vector depth in
/// their first parameter.
bool TakesAnyDimension(const ZenProcLine *line) {
  return IsLine(line, "dev_inspect_ctrl") ||
         IsLine(line, "dev_close_inspect_ctrl");
}
std::string MethodName(const ZenParseTree *node) {
  auto *call = dynamic_cast<const ZenParseTreeVectorMethod *>(node);
  if (call && call->GetOperation())
    return call->GetOperation()->name;
  return node->GetNodeText();
}
} // namespace

ZenProcLineParam::ZenProcLineParam(ZenProcLine *line, uint64_t index,
                                   const ZenVarType &expectedType,
                                   bool isInput)
    : m_procedure(line ? line->GetProcedure() : nullptr), m_line(line),
      m_index(index), m_isInput(isInput), m_expectedType(expectedType) {}

ZenProcLineParam::~ZenProcLineParam() {
  ReleaseVariables();
  delete m_tree;
  m_tree = nullptr;
}

void ZenProcLineParam::Assign(const ZenProcLineParam &other) {
  if (&other == this)
    return;
  m_text = other.m_text;
  m_index = other.m_index;
  m_expectedType = other.m_expectedType;
  m_isInput = other.m_isInput;
  m_errors.Clear();
  const int32_t noShift[2] = {0, 0};
  for (const ZenParseTreeError *error : other.m_errors.errors)
    if (!error->IsVariableTypeError())
      error->CloneShifted(&m_errors, noShift);
  ReleaseVariables();
  delete m_tree;
  m_tree = other.m_tree ? other.m_tree->Clone() : nullptr;
}

std::string ZenProcLineParam::GetText(bool rendered) const {
  if (rendered && m_tree)
    return m_tree->GetText(false);
  return m_text;
}

// Text and tree ---------------------------------------------------------------

int ZenProcLineParam::Parse(bool throwOnError) {
  ReleaseVariables();
  delete m_tree;
  m_tree = nullptr;
  m_errors.Clear();
  ZenParseTree *tree = nullptr;
  ZenParseExpressionText(m_text, tree, &m_errors);
  m_tree = tree;
  if (m_errors.errors.empty())
    return 0;
  if (throwOnError)
    throw ZenException(__FILE__, __LINE__, CodeSyntaxError,
                       m_errors.errors.front()->GetText(true));
  return CodeSyntaxError;
}

int ZenProcLineParam::SetText(const std::string &text, bool autoRename,
                              bool throwOnError) {
  m_text = text;
  if (int code = Parse(throwOnError)) {
    SetLineFlag(ZenProcLine::ParamSyntaxError);
    return code;
  }
  if (!m_tree)
    return 0;

  if (!IsLine(m_line, "executable_expression")) {
    std::list<ZenParseTree *> calls;
    m_tree->CollectModifyingCalls(calls);
    if (!calls.empty()) {
      ZenParseTree *call = calls.front();
      AddError(CodeModifyingMethod, call,
               FormatString(ZbTranslate("The modifying vector method '%s' is "
                                        "not allowed within an operator "
                                        "parameter")
                                .c_str(),
                            MethodName(call).c_str()));
      if (throwOnError)
        throw ZenException(__FILE__, __LINE__, CodeModifyingMethod, 0);
      SetLineFlag(ZenProcLine::InvalidModifyingCall);
      return CodeModifyingMethod;
    }
  }

  ZenVarType type = m_expectedType;
  ZenTypeCheckResult check = m_tree->CheckType(!m_isInput, type, false);
  if (check.IsError()) {
    AddError(check.code, check.node, std::string());
    if (throwOnError)
      throw ZenException(__FILE__, __LINE__, check.code, 0);
    SetLineFlag(ZenProcLine::WrongParamType);
    return check.code;
  }

  if (int code = CheckVariableNames(autoRename, throwOnError))
    return code;
  ResolveVariables();
  return 0;
}

int ZenProcLineParam::SetTextParseOnly(const std::string &text,
                                       bool throwOnError) {
  m_text = text;
  int code = Parse(throwOnError);
  if (code == 0 && m_tree)
    return 0;
  SetLineFlag(ZenProcLine::ParamSyntaxError);
  if (throwOnError) {
    // A text that parses to nothing has no code of its own.
    if (code == 0)
      throw ZenException(__FILE__, __LINE__, CodeSyntaxError,
                         ZbTranslate("empty expression"));
    throw ZenException(__FILE__, __LINE__, code, 0);
  }
  return code;
}

bool ZenProcLineInputParam::SetLiteralText(const std::string &text) {
  if (text == GetStoredText())
    return false;
  int32_t length = static_cast<int32_t>(text.size());
  auto *node = new ZenParseTreeConst(text.c_str(),
                                     ZenTextRange(0, 0, length, length),
                                     ZenParseTree::TypeString);
  SetStoredTextAndTree(text, node);
  return true;
}

void ZenProcLineParam::SetTree(ZenParseTree *tree) {
  if (tree == m_tree)
    return;
  ReleaseVariables();
  delete m_tree;
  m_tree = tree;
}

void ZenProcLineParam::SetStoredTextAndTree(const std::string &text,
                                            ZenParseTree *tree) {
  m_text = text;
  SetTree(tree);
}

// Variables -------------------------------------------------------------------

ZenVariable *ZenProcLineParam::GetVariable() const {
  return m_tree ? m_tree->GetVariable() : nullptr;
}

bool ZenProcLineParam::UsesVariable(ZenVariable *variable) const {
  return m_tree && m_tree->UsesVariable(variable);
}

void ZenProcLineParam::CollectVariables(std::list<ZenVariable *> &out) const {
  out.clear();
  if (!m_tree)
    return;
  std::list<ZenParseTree *> nodes;
  m_tree->CollectVarNodes(nodes, nullptr);
  for (ZenParseTree *node : nodes) {
    ZenVariable *variable = node->GetVariable();
    if (!variable)
      continue;
    bool seen = false;
    for (ZenVariable *known : out)
      seen = seen || known == variable;
    if (!seen)
      out.push_back(variable);
  }
}

void ZenProcLineParam::ForgetVariable(ZenVariable *variable) {
  if (m_tree && variable)
    m_tree->RebindVariable(variable, nullptr);
}

void ZenProcLineParam::ReleaseVariables() {
  if (!m_tree)
    return;
  std::list<ZenVariable *> variables;
  CollectVariables(variables);
  for (ZenVariable *variable : variables) {
    variable->RemoveUse(m_line);
    m_tree->RebindVariable(variable, nullptr);
  }
}

int ZenProcLineParam::SetProcedure(ZenProcedure *procedure,
                                   bool renameForKind) {
  ReleaseVariables();
  DropContextErrors();
  m_procedure = procedure;
  if (!procedure)
    return 0;
  // A line with errors of its own keeps its variables unbound: binding
  // would create variables from text that is not a valid expression.
  if (m_line && (!m_line->HasNoFlag(ZenProcLine::LineErrorMask) ||
                 m_line->IsComment()))
    return 0;
  if (renameForKind)
    RenameForKind();
  ResolveVariables();
  return 0;
}

void ZenProcLineParam::ResolveVariables() {
  if (!m_procedure || !m_tree)
    return;
  ZenVarType type = m_expectedType;
  bool write = !m_isInput;
  if (IsLine(m_line, "assign") && !m_isInput) {
    ZenParseTreeOperator *result = m_line->GetParseResult(true);
    if (!result)
      return;
    if (result->GetParamCount() > 0 && result->GetParam(0)) {
      result->GetParam(0)->NarrowType(type, false, false);
      if (type.kind == ZenVarType::KindUndefined)
        type.dimension = ZenVarType::DimAny;
    }
  } else if (IsLine(m_line, "dev_error_var")) {
    if (m_index == 0)
      write = true;
  } else if (TakesAnyDimension(m_line)) {
    if (m_index == 0) {
      type.dimension = ZenVarType::DimAny;
      m_expectedType.dimension = ZenVarType::DimAny;
    }
  } else if (IsLine(m_line, "executable_expression")) {
    write = true;
  }
  m_tree->ResolveVariables(m_procedure, m_line, type, write, true);
}

void ZenProcLineParam::DeduceVariableType(ZenVariable *variable,
                                          ZenVarType &type, int mode) {
  if (!m_procedure || !m_tree)
    return;
  ZenVarType expected = m_expectedType;
  bool write = !m_isInput;
  if (IsLine(m_line, "dev_error_var") && m_index == 0)
    write = true;
  else if (TakesAnyDimension(m_line) && m_index == 0)
    expected.dimension = ZenVarType::DimAny;
  m_tree->DeduceVariableType(variable, expected, type, write, mode != 0);
}

// Errors ----------------------------------------------------------------------

void ZenProcLineParam::AddError(int code, ZenParseTree *node,
                                const std::string &message) {
  ZenParseTree *at = node ? node : m_tree;
  int32_t position[4] = {-1, -1, -1, -1};
  if (at)
    at->GetRange().ToArray(position);
  new ZenParseTreeError(&m_errors, code, position, 2, message);
}

void ZenProcLineParam::SetLineFlag(uint32_t flag) {
  if (m_line)
    m_line->SetFlags(flag, true, false);
}

bool ZenProcLineParam::HasContextErrors() const {
  for (const ZenParseTreeError *error : m_errors.errors)
    if (error->IsVariableTypeError())
      return true;
  return false;
}

void ZenProcLineParam::DropContextErrors() {
  for (auto it = m_errors.errors.begin(); it != m_errors.errors.end();) {
    ZenParseTreeError *error = *it++;
    if (error->IsVariableTypeError())
      delete error; // unregisters itself from the list
  }
}

void ZenProcLineParam::ClearContextErrors() {
  for (auto it = m_errors.errors.begin(); it != m_errors.errors.end();) {
    ZenParseTreeError *error = *it++;
    if (error->IsVariableTypeError() && error->code != 21093)
      delete error;
  }
}
