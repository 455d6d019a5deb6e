// The frame of a call statement on the .NET interface: every output object
// or tuple is released before it is overwritten, computed arguments live
// in a dispose block, and an output that the same call also reads (or one
// that is no plain variable) is received in a temporary and moved to its
// target afterwards.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "operatordb/ZenExprOpDescr.h"
#include "presentation/export/ExportWindowOps.h"

namespace {

bool IsPlain(const ZenParseTree *tree) { return !ExportVariables::VariableName(tree).empty(); }

/// Neither a variable nor a constant: its value is made by the call's
/// statement and must be released with it.
bool IsComputed(const ZenParseTree *tree) {
  return tree && !IsPlain(tree) && tree->GetNodeKind() != ZenParseTree::KindConstant;
}

const ZenParseTree *Param(ZenProcLine *line, int group, uint64_t index) {
  return line->GetParam(group, index)->GetTree();
}

} // namespace

bool ZuiExportHelperDOTNET::ContainsVariable(const ZenParseTree *tree, const std::string &name) {
  if (!tree)
    return false;
  if (ExportVariables::VariableName(tree) == name)
    return true;
  for (int i = 0; i < tree->GetOperandCount(); ++i)
    if (ContainsVariable(tree->GetOperand(i), name))
      return true;
  return false;
}

std::vector<const ZenParseTree *> ZuiExportHelperDOTNET::ConcatOperands(const ZenParseTree *value) {
  auto isConcat = [](const ZenParseTree *node) {
    auto *op = dynamic_cast<const ZenParseTreeOp *>(node);
    return op && op->GetOperation() && op->GetOperation()->name == "concat" && op->GetOperandCount() >= 2;
  };
  // [[a, b], c] nests to the left: collected from the right.
  std::vector<const ZenParseTree *> reversed;
  const ZenParseTree *left = value;
  while (isConcat(left)) {
    for (int i = left->GetOperandCount() - 1; i >= 1; --i)
      reversed.push_back(left->GetOperand(i));
    left = left->GetOperand(0);
  }
  if (reversed.empty())
    return {};
  reversed.push_back(left);
  return {reversed.rbegin(), reversed.rend()};
}

// [T, ...] whose further operands do not read T: appending to T, which
// needs no copy of T.
bool ZuiExportHelperDOTNET::IsSelfConcatenation(const ZenParseTree *value, const std::string &target) {
  const std::vector<const ZenParseTree *> operands = ConcatOperands(value);
  if (operands.empty() || ExportVariables::VariableName(operands.front()) != target)
    return false;
  for (size_t i = 1; i < operands.size(); ++i)
    if (ContainsVariable(operands[i], target))
      return false;
  return true;
}

void ZuiExportHelperDOTNET::ExportPlainAssign(ZenProcLine *line, const std::string &target) {
  const ZenParseTree *value = Param(line, 2, 0);
  const ExportVariable *var = vars.Find(target);
  const bool iconic = var && var->iconic;
  const bool global = var && var->role == ExportVariable::Global;
  const bool appends = IsSelfConcatenation(value, target);
  const bool aliased = !global && ContainsVariable(value, target) && !appends;
  const bool usingBlock = IsComputed(value);
  // A variable (or a vector's element) is copied: the target is released
  // on its next assignment and must not share its value.
  std::string text;
  if (iconic) {
    text = "new ZObject(" + IconicExpr(value) + ")";
  } else {
    text = Expr(value);
    const bool elementRead = value && value->GetNodeKind() != ZenParseTree::KindConstant && !IsPlain(value) &&
                             !VectorAccess(value).empty() && text.size() > 2 &&
                             text.compare(text.size() - 2, 2, ".T") == 0;
    if (IsPlain(value) || elementRead)
      text = NewTuple(text);
  }
  for (const std::string &statement : pending)
    EmitLine(statement);
  pending.clear();
  // A global's value is the setter's to release; its working copy is set.
  const std::string ref = iconic ? IconicTarget(target) : ControlTarget(target);
  const std::string end = StatementEndText();
  // Appending reads the old value: releasing it first would lose it.
  if (!global && !aliased && !appends)
    EmitLine(ref + ".Dispose()" + end);
  if (usingBlock) {
    BeginDisposeBlock();
    ++indentLevel;
  }
  if (aliased) {
    const std::string temporary = WorkingCopy(target);
    OpenTemporaryBlock();
    ++indentLevel;
    WriteTemporaryAssignment(iconic ? "ZObject" : "ZTuple", temporary, text);
    EmitLine(ref + ".Dispose()" + end);
    EmitLine(ref + " = " + temporary + end);
    --indentLevel;
    EmitLine(TemporaryBlockEnd());
  } else {
    EmitLine(ref + " = " + text + end);
  }
  if (usingBlock) {
    --indentLevel;
    EndDisposeBlock();
  }
  WriteGlobalWriteBack(target);
}

ZuiExportHelperDOTNET::CallPlan ZuiExportHelperDOTNET::PlanCall(ZenProcLine *line) {
  CallPlan plan;
  for (int g = 0; g < 4 && !plan.usingBlock; g += 2)
    for (uint64_t i = 0; i < line->GetParamCount(g); ++i)
      if (IsComputed(Param(line, g, i)))
        plan.usingBlock = true;
  int count = 0;
  for (int g = 1; g < 4; g += 2) {
    std::vector<std::string> &names = g == 1 ? plan.iconic : plan.control;
    for (uint64_t i = 0; i < line->GetParamCount(g); ++i) {
      const ZenParseTree *tree = Param(line, g, i);
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      // A global is written through its own field and never aliased here.
      bool alias = false;
      if (!name.empty() && !(var && var->role == ExportVariable::Global))
        for (uint64_t j = 0; j < line->GetParamCount(g - 1); ++j)
          if (line->GetParamText(g - 1, j) == line->GetParamText(g, i) ||
              (g == 3 && ContainsVariable(Param(line, g - 1, j), name)))
            alias = true;
      names.push_back(name.empty() || alias ? "ExpTmpOutVar_" + std::to_string(count++) : std::string());
      if (!names.back().empty())
        plan.temporaries = true;
    }
  }
  return plan;
}

std::string ZuiExportHelperDOTNET::OutputVariableRef(const ZenParseTree *tree, bool iconic) {
  const std::string name = ExportVariables::VariableName(tree);
  const ExportVariable *var = vars.Find(name);
  if (var && var->dimension > 0)
    return VectorRef(name);
  return iconic ? IconicTarget(name) : ControlTarget(name);
}

void ZuiExportHelperDOTNET::WriteBeforeCall(ZenProcLine *line, const CallPlan &plan) {
  // Everything inside the call's block is one level deeper.
  if (plan.usingBlock) {
    BeginDisposeBlock();
    ++indentLevel;
  }
  std::string open; // the line being filled (C# shares lines)
  auto endLine = [&]() {
    if (!open.empty())
      EmitLine(open);
    open.clear();
  };
  auto put = [&](const std::string &text, bool declaration) {
    if (!SharesCallLines()) {
      EmitLine(text);
      return;
    }
    open += text;
    if (declaration && LineIndentWidth() + static_cast<int>(open.size()) > 80)
      endLine();
  };
  bool first = true;
  for (int g = 1; g < 4; g += 2) {
    const std::vector<std::string> &names = g == 1 ? plan.iconic : plan.control;
    for (uint64_t i = 0; i < names.size(); ++i) {
      const ZenParseTree *tree = Param(line, g, i);
      if (!names[i].empty()) {
        if (first && !plan.usingBlock) {
          endLine();
          OpenTemporaryBlock();
          ++indentLevel;
        }
        first = false;
        const std::string name = ExportVariables::VariableName(tree);
        const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
        const int dimension = var ? var->dimension : tree ? tree->GetVectorDimension() : 0;
        put(TemporaryDeclaration(g == 1, dimension, names[i]), true);
        continue;
      }
      const ExportVariable *var = vars.Find(ExportVariables::VariableName(tree));
      if (var && var->role != ExportVariable::Global)
        put(OutputVariableRef(tree, g == 1) + ".Dispose()" + StatementEndText(), false);
    }
  }
  endLine();
}

void ZuiExportHelperDOTNET::WriteAfterCall(ZenProcLine *line, const CallPlan &plan) {
  const std::string end = StatementEndText();
  for (int g = 1; g < 4; g += 2) {
    const std::vector<std::string> &names = g == 1 ? plan.iconic : plan.control;
    for (uint64_t i = 0; i < names.size(); ++i) {
      const ZenParseTree *tree = Param(line, g, i);
      if (names[i].empty()) {
        WriteGlobalWriteBack(ExportVariables::VariableName(tree));
        continue;
      }
      if (IsPlain(tree)) {
        const std::string target = OutputVariableRef(tree, g == 1);
        EmitLine(target + ".Dispose()" + end);
        EmitLine(target + " = " + names[i] + end);
      } else {
        // An element of a vector: the element takes a copy of the result.
        const bool leaf = tree && tree->GetVectorDimension() == 0;
        EmitLine(ElementPath(tree) + (leaf ? (g == 1 ? ".O" : ".T") : "") + " = " + names[i] + end);
        EmitLine(names[i] + ".Dispose()" + end);
      }
    }
  }
  if (plan.usingBlock || plan.temporaries)
    --indentLevel;
  CloseCallBlock(plan.usingBlock, plan.temporaries);
}

std::string ZuiExportHelperDOTNET::PlannedArguments(ZenProcLine *line, const CallPlan &plan, size_t column,
                                                    const std::string &handle, int handlePosition) {
  const std::string continuation =
      ContinuationMark() + "\n" + std::string(static_cast<size_t>(LineIndentWidth() + 2 * indentWidth), ' ');
  std::string args;
  bool first = true;
  // The template project owns the window: a window argument of a library
  // operator becomes the project's window.
  int templateWindow = -1;
  if (!useTemplate || line->GetOperatorName().compare(0, 4, "dev_") == 0 ||
      !ExportWindowOperatorCall(line, templateWindow))
    templateWindow = -1;
  auto add = [&](const std::string &arg) {
    if (!first) {
      args += ", ";
      column += 2;
      if (column > 80) {
        args += continuation;
        column = static_cast<size_t>(LineIndentWidth() + 2 * indentWidth);
      }
    }
    first = false;
    args += arg;
    column += arg.size();
  };
  for (int g = 0; g < 4; ++g)
    for (uint64_t i = 0; i <= line->GetParamCount(g); ++i) {
      if (g == 2 && !handle.empty() && static_cast<int>(i) == handlePosition)
        add(handle);
      if (i == line->GetParamCount(g))
        break;
      const ZenParseTree *tree = Param(line, g, i);
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      const bool vector = var ? var->dimension > 0 : tree && tree->GetVectorDimension() > 0;
      std::string arg;
      if (g == 0)
        arg = vector ? VectorExpr(tree) : IconicExpr(tree);
      else if (g == 2 && static_cast<int>(i) == templateWindow)
        arg = "zv_ExpDefaultWinHandle";
      else if (g == 2)
        arg = vector ? VectorExpr(tree) : Expr(tree);
      else {
        const std::string &substitute = (g == 1 ? plan.iconic : plan.control)[i];
        arg = substitute.empty() ? OutMarker() + OutputVariableRef(tree, g == 1) : SubstituteMarker() + substitute;
      }
      add(arg);
    }
  return args;
}
