// Program lines of the C# writer for the COM interface.

#include "presentation/export/com/ZuiExportHelperCS_COM.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportWindowOps.h"
#include "presentation/export/ExportNumericConstants.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

void ZuiExportHelperCS_COM::WriteFor(ZenProcLine *line) {
  const std::string t = ControlRef(TargetName(line));
  const ZenParseTree *start = line->GetParam(2, 0)->GetTree();
  const ZenParseTree *end = line->GetParam(2, 1)->GetTree();
  const ZenParseTree *step = line->GetParam(2, 2)->GetTree();
  const bool negative = IsNegativeConstant(step);
  const int types[3] = {NumericConstantType(start), NumericConstantType(end), NumericConstantType(step)};
  if (types[0] && types[1] && types[2]) {
    // Constant bounds: a plain integer or double loop.
    const bool integer = types[0] == Z_TYPE_INT && types[1] == Z_TYPE_INT && types[2] == Z_TYPE_INT;
    const std::string convert = integer ? "Convert.ToInt32(" : "Convert.ToDouble(";
    const std::string first = !integer && types[0] == Z_TYPE_INT ? "Convert.ToDouble(" + Expr(start) + ")" : Expr(start);
    EmitLine("for (" + t + "=" + first + "; " + convert + t + ")" + (negative ? ">=" : "<=") + Expr(end) + "; " + t +
             " = " + convert + t + ") + " + Expr(step) + ")");
  } else {
    EmitLine("for (" + t + "=" + Expr(start) + "; Convert.ToInt32(Tuple." +
             (negative ? "TupleGreaterEqual" : "TupleLessEqual") + "(" + t + "," + Expr(end) + "))!=0; " + t +
             " = Tuple.TupleAdd(" + t + "," + Expr(step) + "))");
  }
  EmitLine("{");
}

void ZuiExportHelperCS_COM::EndSwitchSection(const std::string &jump) {
  if (switchSections.empty())
    return;
  if (switchSections.back() && !jump.empty())
    EmitLine("  " + jump);
  switchSections.back() = true;
}

bool ZuiExportHelperCS_COM::ExportProgLine(ZenProcLine *line) {
  BeginWindowGuard(line);
  const bool written = ExportLineBody(line);
  EndWindowGuard(line);
  return written;
}

bool ZuiExportHelperCS_COM::ExportLineBody(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  auto test = [&](uint64_t i) { return "Convert.ToInt32(" + in(i) + ")"; };
  const bool wasJump = lastWasJump;
  lastWasJump = op == "break" || op == "continue" || op == "return" || op == "throw";
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return")
    WriteComment(" " + ConvertText(line->GetText()));
  if (op == "assign") {
    EmitLine(ControlRef(TargetName(line)) + " = " + in(0) + ";");
  } else if (op == "assign_at" || op == "insert") {
    const std::string t = ControlRef(TargetName(line));
    const bool insert = op == "insert";
    if (insert && line->GetParamText(2, 0) != line->GetParamText(3, 0))
      EmitLine(t + " = " + in(0) + ";");
    EmitLine("TmpIndex = Convert.ToInt32(" + in(insert ? 2 : 0) + ");");
    EmitLine("ExtendVar(ref " + t + ",TmpIndex);");
    EmitLine("((Array)" + t + ").SetValue(" + in(1) + ", TmpIndex);");
  } else if (op == "for") {
    WriteFor(line);
  } else if (op == "while") {
    EmitLine("while (" + test(0) + " != 0)");
    EmitLine("{");
  } else if (op == "endfor" || op == "endwhile" || op == "endif") {
    EmitLine("}");
  } else if (op == "repeat") {
    EmitLine("do");
    EmitLine("{");
  } else if (op == "until") {
    EmitLine("}");
    EmitLine("while (" + test(0) + " == 0);");
  } else if (op == "if") {
    EmitLine("if (" + test(0) + " != 0)");
    EmitLine("{");
  } else if (op == "elseif") {
    EmitLine("}");
    EmitLine("else if (" + test(0) + " != 0)");
    EmitLine("{");
  } else if (op == "else") {
    EmitLine("}");
    EmitLine("else");
    EmitLine("{");
  } else if (op == "switch") {
    EmitLine("switch (" + test(0) + ")");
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
    EmitLine("try");
    EmitLine("{");
    ++tryDepth;
  } else if (op == "catch") {
    const std::string exception = "ZephExpDefaultException" + std::to_string(tryDepth);
    EmitLine("}");
    WriteComment(" " + ConvertText(line->GetText()) + " ");
    EmitLine("catch (COMException " + exception + ")");
    EmitLine("{");
    EmitLine("  ExceptionToTuple(" + exception + ", (int)" + exception + ".ErrorCode - sys.ErrorBaseZarvik,out " +
             ControlRef(TargetName(line)) + ");");
  } else if (op == "endtry") {
    --tryDepth;
    EmitLine("}");
  } else if (op == "throw") {
    EmitLine("throw new ZException(" + in(0) + ");");
  } else if (op == "dev_get_exception_data") {
    EmitLine("GetExceptionData(" + in(0) + "," + in(1) + ",out " + ControlRef(TargetName(line)) + ");");
  } else if (op == "stop") {
    if (useTemplate)
      EmitLine("ZephrelStop();");
  } else if (op == "exit") {
    EmitLine("System.Environment.Exit(0);");
  } else if (op == "break" || op == "continue") {
    EmitLine(op + ";");
  } else if (op == "return") {
    WriteCopyReleases();
    WriteLocalIconicReleases();
    WriteNewline();
    EmitLine("return;");
  } else if (op == "dev_set_check" || op == "set_check") {
    ExportSetCheck(line, "(dev_)set_check", "Op.SetCheck");
  } else if (op == "dev_error_var") {
    bool changed = false;
    if (SwitchErrorVar(line, changed))
      EmitLine(ControlRef(errorVar) + " = 2;");
  } else if (op == "dev_clear_obj" || op == "clear_obj") {
    const std::string ref = IconicRef(ExportVariables::VariableName(line->GetParam(0, 0)->GetTree()));
    EmitLine(Release(ref));
    EmitLine(ref + " = null;");
  } else if (line->GetLineKind() == 0 && !giveError) {
    // A library error goes into the error variable (or is dropped); the
    // COM code minus the library's error base is the library's code.
    EmitLine("try");
    EmitLine("{");
    ++indentLevel;
    if (!errorVar.empty())
      EmitLine(ControlRef(errorVar) + " = 2;");
    ExportCall(line);
    --indentLevel;
    EmitLine("}");
    EmitLine("catch(System.Runtime.InteropServices.COMException e)");
    EmitLine("{");
    ++indentLevel;
    if (!errorVar.empty()) {
      EmitLine(ControlRef(errorVar) + " = e.ErrorCode - sys.ErrorBaseZarvik;");
      EmitLine("if (Convert.ToInt32(" + ControlRef(errorVar) + ") < 0)");
    } else {
      EmitLine("int error = e.ErrorCode - sys.ErrorBaseZarvik;");
      EmitLine("if (error < 0)");
    }
    EmitLine("  throw e;");
    --indentLevel;
    EmitLine("}");
  } else if (ExportWindowLine(line)) {
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1 || !ExportLibraryOperatorFor(op).empty()) {
    ExportCall(line);
  } else {
    Unsupported(line, "the operation '" + op + "'");
  }
  return true;
}
