// Statements of the .NET writers that C# and Visual Basic .NET write
// alike apart from their keywords: the dispose block of intermediate
// results, the suppressed-error block of library calls, the error-mode
// lines and the copies of changed input parameters.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportVectorTrees.h"
#include "presentation/export/ExportWindowOps.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

void ZuiExportHelperDOTNET::EmitStatement(const std::string &text) {
  for (const std::string &statement : pending)
    EmitLine(statement);
  pending.clear();
  if (text.find("dh.") == std::string::npos) {
    EmitLine(text + StatementEndText());
    return;
  }
  BeginDisposeBlock();
  ++indentLevel;
  EmitLine(text + StatementEndText());
  --indentLevel;
  EndDisposeBlock();
}

namespace {

/// The text of a constant string argument; empty for anything else.
std::string ConstantText(ZenProcLine *line, uint64_t index) {
  if (line->GetParamCount(2) <= index)
    return std::string();
  auto *constant = dynamic_cast<const ZenParseTreeConst *>(line->GetParam(2, index)->GetTree());
  if (!constant || constant->GetTuple().Length() < 1 || constant->GetTuple()[0].GetType() != Z_TYPE_STRING)
    return std::string();
  const char *text = constant->GetTuple()[0].GetS();
  return text ? text : "";
}

} // namespace

bool ZuiExportHelperDOTNET::ExportErrorModeLine(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  if (op == "dev_set_check" || op == "set_check") {
    const std::string mode = ConstantText(line, 0);
    if (mode == "give_error" || mode == "~give_error") {
      // The mode is the writer's: later library calls are wrapped or not.
      WriteComment(" (dev_)set_check (\"" + mode + "\")");
      giveError = mode == "give_error";
      return true;
    }
    EmitStatement("ZOperatorSet.SetCheck(" + Expr(line->GetParam(2, 0)->GetTree()) + ")");
    return true;
  }
  if (op == "dev_error_var") {
    const std::string name = ExportVariables::VariableName(line->GetParam(2, 0)->GetTree());
    const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "an error variable that is no control variable");
    if (line->GetParamCount(2) > 1 && line->GetParamText(2, 1) == "0") {
      if (!errorVar.empty())
        WriteComment(" Error variable '" + ControlRef(errorVar) + "' deactivated");
      errorVar.clear();
      return true;
    }
    if (errorVar != name)
      WriteComment(" Error variable '" + ControlRef(name) + "' activated");
    errorVar = name;
    // 2 is the library's success code.
    EmitStatement(SetErrorVariableText(NewTuple("2")));
    return true;
  }
  if (op == "dev_clear_obj" || op == "clear_obj") {
    EmitStatement(IconicExpr(line->GetParam(0, 0)->GetTree()) + ".Dispose()");
    return true;
  }
  return false;
}

void ZuiExportHelperDOTNET::ExportCallStatement(ZenProcLine *line) {
  // Only calls of library operators report errors through the mode.
  const bool suppressed = !giveError && line->GetLineKind() == 0;
  if (!OwnsCallArguments()) {
    const std::string text = CallName(line) + "(" + CallArguments(line, OutMarker()) + ")";
    if (suppressed)
      BeginSuppressedErrors();
    EmitStatement(text);
    if (suppressed)
      EndSuppressedErrors();
    return;
  }
  const CallPlan plan = PlanCall(line);
  const std::string name = CallName(line);
  if (suppressed)
    BeginSuppressedErrors();
  // A display operator of the environment draws into the active window;
  // in the template project that is the project's window.
  int position = -1;
  std::string handle;
  if (line->GetOperatorName().compare(0, 4, "dev_") == 0 && ExportWindowOperatorCall(line, position))
    handle = ActiveWindowText();
  // The call is written inside the block its frame opens: continuation
  // lines are measured from there.
  const int blockDepth = plan.usingBlock || plan.temporaries ? 1 : 0;
  indentLevel += blockDepth;
  const std::string args =
      PlannedArguments(line, plan, static_cast<size_t>(LineIndentWidth()) + name.size() + 1, handle, position);
  indentLevel -= blockDepth;
  for (const std::string &statement : pending)
    EmitLine(statement);
  pending.clear();
  WriteBeforeCall(line, plan);
  EmitLine(name + "(" + args + ")" + StatementEndText());
  WriteAfterCall(line, plan);
  if (suppressed)
    EndSuppressedErrors();
}

void ZuiExportHelperDOTNET::DeclareInputCopies() {
  if (vars.WrittenInputs().empty())
    return;
  WriteNewline();
  WriteComment(" Local copy input parameter variables ");
  for (const std::string &name : vars.WrittenInputs()) {
    const ExportVariable *var = vars.Find(name);
    if (!var)
      continue;
    const std::string prefix = var->dimension > 0 ? "zvec_" : var->iconic ? "zo_" : "zv_";
    const std::string type = var->dimension > 0 ? (var->iconic ? "ZObjectVector" : "ZTupleVector")
                                                : var->iconic ? "ZObject" : "ZTuple";
    WriteLineIndent();
    Write("%s\n", CopyDeclaration(type, prefix + name + CopySuffix(), prefix + name).c_str());
  }
}

bool ZuiExportHelperDOTNET::ExportElementAssign(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  if (op != "assign_at" && op != "insert")
    return false;
  const std::string name = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
  const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
  if (!var || var->iconic || var->dimension > 0)
    Unsupported(line, "an element write into what is no tuple variable");
  const std::string target = ControlTarget(name);
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  const bool insert = op == "insert";
  const bool inPlace = !insert || line->GetParamText(2, 0) == line->GetParamText(3, 0);
  // The input is copied: the element write must not change it too.
  if (!inPlace)
    EmitStatement(target + " = " +
                  (ExportVariables::VariableName(line->GetParam(2, 0)->GetTree()).empty() ? in(0) : NewTuple(in(0))));
  else if (IsGlobalValue(name))
    // The element is written into the global's own tuple.
    EmitStatement(target + " = " + ControlRef(name));
  const std::string index = in(insert ? 2 : 0);
  const std::string value = in(1);
  for (const std::string &text : pending)
    EmitLine(text);
  pending.clear();
  for (const std::string &text : EnsureTupleLines(target))
    EmitLine(text);
  EmitStatement(target + OpenIndex() + index + CloseIndex() + " = " + value);
  WriteGlobalWriteBack(name);
  return true;
}

bool ZuiExportHelperDOTNET::ExportConvertLine(ZenProcLine *line, const std::string &separator) {
  const std::string op = line->GetOperatorName();
  if (op != "convert_tuple_to_vector_1d" && op != "convert_vector_to_tuple")
    return false;
  const ZenParseTree *out = line->GetParam(3, 0)->GetTree();
  auto in = [&](uint64_t i) { return line->GetParam(2, i)->GetTree(); };
  if (op == "convert_tuple_to_vector_1d") {
    // A vector is changed in place, also a global one: no write-back.
    EmitStatement(VectorExpr(out) + " = new ZTupleVector(" + Expr(in(0)) + separator + Expr(in(1)) + ")");
    return true;
  }
  EmitStatement(TupleTarget(line, out, "a tuple") + " = " + VectorExpr(in(0)) + ".ConvertVectorToTuple()");
  WriteGlobalWriteBack(ExportVariables::VariableName(out));
  return true;
}

std::string ZuiExportHelperDOTNET::TupleTarget(ZenProcLine *line, const ZenParseTree *out, const std::string &what) {
  if (IsElementNode(out)) {
    // Only C# and Visual Basic .NET know how to store into an element.
    const std::string name = BaseVariableName(out);
    const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
    if (!OwnsCallArguments() || !var || var->iconic || out->GetVectorDimension() > 0 ||
        ExportVariables::VariableName(SplitElementChain(out).base) != name)
      Unsupported(line, what + " into what is no tuple element");
    return ElementPath(out) + ".T";
  }
  const std::string name = ExportVariables::VariableName(out);
  const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
  if (!var || var->iconic || var->dimension > 0)
    Unsupported(line, what + " into what is no tuple variable");
  return ControlTarget(name);
}
