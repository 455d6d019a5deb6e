// Program lines of the C# writer.

#include "presentation/export/dotnet/ZuiExportHelperCS_DOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"

bool ZuiExportHelperCS_DOTNET::ExportProgLine(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  auto cond = [&]() { return Expr(line->GetParam(2, 0)->GetTree()); };
  auto test = [&]() { return "(" + cond() + ".I != 0)"; };
  const bool wasJump = lastWasJump;
  lastWasJump = op == "break" || op == "continue" || op == "return" || op == "throw";
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return")
    WriteComment(" " + ConvertText(line->GetText()));
  if (line->GetThreadParam()) {
    ExportParallelCall(line);
  } else if (op == "par_join") {
    EmitLine("ZephThread.ParJoin(" + cond() + ");");
  } else if (op == "assign") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    const ExportVariable *var = vars.Find(target);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "this assignment");
    EmitLine(ControlRef(target) + " = " + cond() + ";");
  } else if (op == "if") {
    EmitLine("if " + test());
    EmitLine("{");
  } else if (op == "elseif") {
    EmitLine("}");
    EmitLine("else if " + test());
    EmitLine("{");
  } else if (op == "else") {
    EmitLine("}");
    EmitLine("else");
    EmitLine("{");
  } else if (op == "endif" || op == "endwhile" || op == "endtry") {
    EmitLine("}");
    if (op == "endtry")
      --tryDepth;
  } else if (op == "while") {
    EmitLine("while " + test());
    EmitLine("{");
  } else if (op == "for") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    if (target.empty())
      Unsupported(line, "a loop over an expression");
    const std::string ref = ControlRef(target);
    const std::string id = std::to_string(line->GetLineIndex(true));
    EmitLine("{");
    EmitLine("  ZTuple zc_end_" + id + " = " + Expr(line->GetParam(2, 1)->GetTree()) + ";");
    EmitLine("  ZTuple zc_step_" + id + " = " + Expr(line->GetParam(2, 2)->GetTree()) + ";");
    EmitLine("  for (" + ref + " = " + Expr(line->GetParam(2, 0)->GetTree()) + "; " + ref + ".Continue(zc_end_" +
             id + ", zc_step_" + id + "); " + ref + " = " + ref + ".TupleAdd(zc_step_" + id + "))");
    EmitLine("{");
  } else if (op == "endfor") {
    EmitLine("} }");
  } else if (op == "repeat") {
    EmitLine("do");
    EmitLine("{");
  } else if (op == "until") {
    EmitLine("} while (" + cond() + ".I == 0);");
  } else if (op == "break" || op == "continue") {
    EmitLine(op + ";");
  } else if (op == "switch") {
    EmitLine("switch (" + cond() + ".I)");
    EmitLine("{");
    switchSections.push_back(false);
  } else if (op == "case") {
    EndSwitchSection(wasJump ? std::string() : "goto case " + line->GetParamText(2, 0) + ";");
    EmitLine("case " + line->GetParamText(2, 0) + ":");
  } else if (op == "default") {
    EndSwitchSection(wasJump ? std::string() : "goto default;");
    EmitLine("default:");
  } else if (op == "endswitch") {
    if (!wasJump && !switchSections.empty() && switchSections.back())
      EmitLine("  break;");
    EmitLine("}");
    if (!switchSections.empty())
      switchSections.pop_back();
  } else if (op == "try") {
    ++tryDepth;
    EmitLine("try");
    EmitLine("{");
  } else if (op == "catch") {
    const std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    const std::string exception = "ZephExpDefaultException" + std::to_string(tryDepth);
    EmitLine("}");
    EmitLine("catch (ZarvikException " + exception + ")");
    EmitLine("{");
    EmitLine("  " + exception + ".ToZTuple(out " + ControlRef(target) + ");");
  } else if (op == "throw") {
    EmitLine("throw new ZarvikException(" + cond() + ");");
  } else if (op == "return") {
    EmitLine("return;");
  } else if (op == "exit") {
    EmitLine("System.Environment.Exit(0);");
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1) {
    ExportCall(line);
  } else {
    Unsupported(line, "the operation '" + op + "'");
  }
  return true;
}

void ZuiExportHelperCS_DOTNET::EndSwitchSection(const std::string &jump) {
  if (switchSections.empty())
    return;
  if (switchSections.back() && !jump.empty())
    EmitLine("  " + jump);
  switchSections.back() = true;
}

void ZuiExportHelperCS_DOTNET::ExportCall(ZenProcLine *line) {
  EmitLine(CallName(line) + "(" + CallArguments(line, "out ") + ");");
}
