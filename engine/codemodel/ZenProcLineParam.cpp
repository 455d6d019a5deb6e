//===- ZenProcLineParam.cpp - One argument of a program line --------------===//

#include "codemodel/ZenProcLineParam.h"

#include "codemodel/ZenParseTree.h"
#include "codemodel/ZenProcLine.h"
#include "codemodel/ZenVariable.h"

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

int ZenProcLineParam::SetText(const std::string &text, bool, bool) {
  if (text == m_text && m_tree)
    return -1;
  bool unchanged = text == m_text;
  m_text = text;
  m_errors.Clear();
  ReleaseVariables();
  delete m_tree;
  m_tree = nullptr;
  return unchanged ? -1 : 0;
}

void ZenProcLineParam::SetTree(ZenParseTree *tree) {
  if (tree == m_tree)
    return;
  ReleaseVariables();
  delete m_tree;
  m_tree = tree;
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

int ZenProcLineParam::SetProcedure(ZenProcedure *procedure, bool) {
  ReleaseVariables();
  DropContextErrors();
  m_procedure = procedure;
  ResolveVariables();
  return 0;
}

void ZenProcLineParam::ResolveVariables() {
  if (m_tree && m_procedure)
    m_tree->ResolveVariables(m_procedure, m_line, m_expectedType, !m_isInput,
                             true);
}

void ZenProcLineParam::DeduceVariableType(ZenVariable *variable,
                                          ZenVarType &type, int mode) {
  if (!m_tree)
    return;
  ZenVarType deduced = type;
  m_tree->DeduceVariableType(variable, m_expectedType, deduced, !m_isInput,
                             mode != 0);
  type = deduced;
}
