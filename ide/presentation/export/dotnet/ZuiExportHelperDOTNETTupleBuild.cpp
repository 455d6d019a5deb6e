// A tuple assembled from constants and concatenations is built into its
// target piece by piece: constant elements are written one by one, runs of
// variables are appended in one TupleConcat, so no chain of intermediate
// tuples is made for a long literal.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

namespace {

bool IsConstant(const ZenParseTree *tree) { return tree && tree->GetNodeKind() == ZenParseTree::KindConstant; }

const ZenTuple &ConstantValue(const ZenParseTree *tree) {
  return dynamic_cast<const ZenParseTreeConst *>(tree)->GetTuple();
}

} // namespace

bool ZuiExportHelperDOTNET::ExportTupleBuild(ZenProcLine *line, const std::string &target) {
  const ZenParseTree *value = line->GetParam(2, 0)->GetTree();
  const ExportVariable *var = vars.Find(target);
  if (!value || !var || var->iconic || var->dimension > 0)
    return false;
  const bool appends = IsSelfConcatenation(value, target);
  std::vector<const ZenParseTree *> operands;
  if (IsConstant(value)) {
    if (ConstantValue(value).Length() < 2)
      return false;
    operands.push_back(value);
  } else {
    operands = ConcatOperands(value);
    if (operands.empty() || (ContainsVariable(value, target) && !appends))
      return false;
    if (appends)
      operands.erase(operands.begin());
  }
  const bool global = IsGlobalValue(target);
  const std::string ref = ControlTarget(target);
  std::vector<std::string> statements;
  if (!appends)
    statements.push_back(ref + " = " + NewTuple(std::string()));
  // A global's working copy may be stale: appending starts from the
  // global's value, later pieces go on from the copy.
  std::string current = appends ? ControlRef(target) : ref;
  auto concatTo = [&]() {
    std::string text = ref + " = " + current + ".TupleConcat(";
    current = ref;
    return text;
  };
  std::vector<std::string> variables; // consecutive variables share one TupleConcat
  auto flushVariables = [&]() {
    if (variables.empty())
      return;
    std::string list;
    for (const std::string &name : variables)
      list += (list.empty() ? "" : ", ") + name;
    statements.push_back(concatTo() + list + ")");
    variables.clear();
  };
  for (size_t i = 0; i < operands.size(); ++i) {
    const ZenParseTree *operand = operands[i];
    const std::string name = ExportVariables::VariableName(operand);
    if (!name.empty() && !IsConstant(operand)) {
      variables.push_back(Expr(operand));
      continue;
    }
    flushVariables();
    if (!IsConstant(operand)) {
      statements.push_back(concatTo() + Expr(operand) + ")");
      continue;
    }
    const ZenTuple &tuple = ConstantValue(operand);
    if (i == 0 && !appends) {
      // The leading constant fills the emptied target element by element.
      for (Zlong k = 0; k < tuple.Length(); ++k)
        statements.push_back(ref + OpenIndex() + std::to_string(k) + CloseIndex() + " = " + Element(tuple, k, operand));
      continue;
    }
    if (tuple.Length() == 0)
      continue;
    // Runs of elements of one type become one tuple each.
    std::string runs;
    for (Zlong k = 0; k < tuple.Length();) {
      Zlong end = k + 1;
      while (end < tuple.Length() && tuple[end].GetType() == tuple[k].GetType())
        ++end;
      std::string run;
      for (Zlong e = k; e < end; ++e)
        run += (e == k ? "" : ", ") + Element(tuple, e, operand);
      runs += (runs.empty() ? "" : ", ") + (end - k == 1 ? run : NewTuple(run));
      k = end;
    }
    statements.push_back(concatTo() + runs + ")");
  }
  flushVariables();
  if (current != ref)
    statements.push_back(ref + " = " + current);

  for (const std::string &statement : pending)
    EmitLine(statement);
  pending.clear();
  const std::string end = StatementEndText();
  // Appending reads the old value: it is kept.
  if (!global && !appends)
    EmitLine(ref + ".Dispose()" + end);
  const bool usingBlock = !IsConstant(value);
  if (usingBlock) {
    BeginDisposeBlock();
    ++indentLevel;
  }
  for (const std::string &statement : statements)
    EmitLine(statement + end);
  if (usingBlock) {
    --indentLevel;
    EndDisposeBlock();
  }
  WriteGlobalWriteBack(target);
  return true;
}
