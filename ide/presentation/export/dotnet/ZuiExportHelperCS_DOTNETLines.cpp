// Program lines of the C# writer.

#include "presentation/export/dotnet/ZuiExportHelperCS_DOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportVectorTrees.h"
#include "presentation/export/ExportWindowOps.h"
#include "presentation/export/ExportNumericConstants.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

bool ZuiExportHelperCS_DOTNET::ExportProgLine(ZenProcLine *line) {
  BeginWindowGuard(line);
  const bool written = ExportLineBody(line);
  EndWindowGuard(line);
  return written;
}

bool ZuiExportHelperCS_DOTNET::ExportLineBody(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  auto cond = [&]() { return Expr(line->GetParam(2, 0)->GetTree()); };
  auto test = [&]() { return "((int)(" + cond() + ") != 0)"; };
  // Conditions evaluated again on every pass cannot take statements before
  // them; if and switch run their condition once, right where it stands.
  auto flush = [&]() {
    for (const std::string &statement : pending)
      EmitLine(statement);
    pending.clear();
  };
  const bool wasJump = lastWasJump;
  lastWasJump = op == "break" || op == "continue" || op == "return" || op == "throw";
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return")
    WriteComment(" " + ConvertText(line->GetText()));
  if (line->IsParStart()) {
    ExportParallelCall(line);
  } else if (op == "par_join") {
    EmitStatement("ZephThread.ParJoin(" + cond() + ")");
  } else if (op == "assign" && (ExportDictAssign(line) || ExportVectorAssign(line))) {
  } else if (op == "executable_expression") {
    ExportVectorMethodLine(line);
  } else if (op == "assign") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    const ExportVariable *var = vars.Find(target);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "this assignment");
    if (!ExportTupleBuild(line, target))
      ExportPlainAssign(line, target);
  } else if (op == "if") {
    const std::string condition = test();
    flush();
    EmitLine("if " + condition);
    EmitLine("{");
  } else if (op == "elseif") {
    const std::string condition = test();
    CheckNoPending(line);
    EmitLine("}");
    EmitLine("else if " + condition);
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
    const std::string condition = test();
    CheckNoPending(line);
    EmitLine("while " + condition);
    EmitLine("{");
  } else if (op == "for") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    if (target.empty())
      Unsupported(line, "a loop over an expression");
    const std::string ref = ControlTarget(target);
    const ZenParseTree *bounds[3] = {line->GetParam(2, 0)->GetTree(), line->GetParam(2, 1)->GetTree(),
                                     line->GetParam(2, 2)->GetTree()};
    int types[3];
    for (int i = 0; i < 3; ++i)
      types[i] = NumericConstantType(bounds[i]);
    if (types[0] && types[1] && types[2]) {
      // Constant bounds: a plain integer or double loop.
      const bool integer = types[0] == Z_TYPE_INT && types[1] == Z_TYPE_INT && types[2] == Z_TYPE_INT;
      const std::string cast = integer ? "(int)" : "(double)";
      auto number = [&](int i) {
        const ZenTuple &value = dynamic_cast<const ZenParseTreeConst *>(bounds[i])->GetTuple();
        return Element(value, 0, bounds[i]);
      };
      const std::string start = !integer && types[0] == Z_TYPE_INT ? "(double)(" + number(0) + ")" : number(0);
      EmitLine("for (" + ref + "=" + start + "; " + cast + ref + (IsNegativeConstant(bounds[2]) ? ">=" : "<=") +
               number(1) + "; " + ref + " = " + cast + ref + " + " + number(2) + ")");
    } else if (IsCompatibilityLoop(line)) {
      // The bounds are evaluated on every pass, as the loop did then.
      const std::string start = Expr(bounds[0]);
      const std::string end = Expr(bounds[1]);
      const std::string step = Expr(bounds[2]);
      CheckNoPending(line);
      EmitLine("for (" + ref + "=" + start + "; " + ref + ".Continue(" + end + ", " + step + "); " + ref + " = " + ref +
               ".TupleAdd(" + step + "))");
    } else {
      const std::string id = std::to_string(line->GetLineIndex(true));
      const std::string end = Expr(bounds[1]);
      const std::string step = Expr(bounds[2]);
      const std::string start = Expr(bounds[0]);
      flush();
      EmitLine("ZTuple end_val" + id + " = " + end + ";");
      EmitLine("ZTuple step_val" + id + " = " + step + ";");
      EmitLine("for (" + ref + "=" + start + "; " + ref + ".Continue(end_val" + id + ", step_val" + id + "); " + ref +
               " = " + ref + ".TupleAdd(step_val" + id + "))");
    }
    EmitLine("{");
    // The global takes every value of the loop.
    ++indentLevel;
    WriteGlobalWriteBack(target);
    --indentLevel;
  } else if (op == "endfor") {
    EmitLine("}");
  } else if (op == "repeat") {
    EmitLine("do");
    EmitLine("{");
  } else if (op == "until") {
    const std::string condition = cond();
    CheckNoPending(line);
    EmitLine("} while ((int)(" + condition + ") == 0);");
  } else if (op == "break" || op == "continue") {
    EmitLine(op + ";");
  } else if (op == "switch") {
    const std::string condition = cond();
    flush();
    EmitLine("switch (" + condition + ".I)");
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
    const ZenParseTree *out = line->GetParam(3, 0)->GetTree();
    const std::string target = TupleTarget(line, out, "an exception");
    const std::string exception = "ZephExpDefaultException" + std::to_string(tryDepth);
    EmitLine("}");
    WriteComment(" " + ConvertText(line->GetText()) + " ");
    EmitLine("catch (ZarvikException " + exception + ")");
    EmitLine("{");
    ++indentLevel;
    EmitOutCall(exception + ".ToZTuple(", out, target, "TmpExcData");
    WriteGlobalWriteBack(ExportVariables::VariableName(out));
    --indentLevel;
  } else if (op == "throw") {
    EmitStatement("throw new ZarvikException(" + cond() + ")");
  } else if (op == "dev_get_exception_data") {
    const ZenParseTree *out = line->GetParam(3, 0)->GetTree();
    const std::string target = TupleTarget(line, out, "exception data");
    const std::string call =
        "ZarvikException.GetExceptionData(" + cond() + "," + Expr(line->GetParam(2, 1)->GetTree()) + ",";
    EmitOutCall(call, out, target, "TmpExcData");
    WriteGlobalWriteBack(ExportVariables::VariableName(out));
  } else if (op == "stop") {
    EmitLine("ZephrelStop();");
  } else if (op == "return") {
    WriteReleasesOnLeaving();
    EmitLine("return;");
  } else if (op == "exit") {
    EmitLine("System.Environment.Exit(0);");
  } else if (ExportErrorModeLine(line) || ExportElementAssign(line) || ExportWindowLine(line) ||
             ExportConvertLine(line, ",")) {
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1 || !ExportLibraryOperatorFor(op).empty()) {
    ExportCallStatement(line);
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

void ZuiExportHelperCS_DOTNET::BeginDisposeBlock() {
  EmitLine("using (ZephDisposeHelper dh = new ZephDisposeHelper())");
  EmitLine("{");
}

void ZuiExportHelperCS_DOTNET::EndDisposeBlock() { EmitLine("}"); }

// A library error is stored in the error variable (or dropped) and the
// program goes on; a negative code is no library error and is thrown on.
void ZuiExportHelperCS_DOTNET::BeginSuppressedErrors() {
  EmitLine("try");
  EmitLine("{");
  ++indentLevel;
  if (!errorVar.empty())
    EmitLine(SetErrorVariableText("2") + ";");
}

void ZuiExportHelperCS_DOTNET::EndSuppressedErrors() {
  --indentLevel;
  EmitLine("}");
  EmitLine("catch(ZarvikException e)");
  EmitLine("{");
  ++indentLevel;
  if (!errorVar.empty()) {
    EmitLine(SetErrorVariableText("e.GetErrorCode()") + ";");
    EmitLine("if ((int)" + ControlRef(errorVar) + " < 0)");
  } else {
    EmitLine("int error = e.GetErrorCode();");
    EmitLine("if (error < 0)");
  }
  EmitLine("  throw e;");
  --indentLevel;
  EmitLine("}");
}

// The temporaries of a call live in a block of their own.
void ZuiExportHelperCS_DOTNET::OpenTemporaryBlock() { EmitLine("{"); }

void ZuiExportHelperCS_DOTNET::CloseCallBlock(bool usingBlock, bool temporaries) {
  if (usingBlock || temporaries)
    EmitLine("}");
}

std::string ZuiExportHelperCS_DOTNET::TemporaryDeclaration(bool iconic, int dimension, const std::string &name) const {
  const char *type = iconic ? "ZObject" : "ZTuple";
  if (dimension < 1)
    return std::string(type) + " " + name + ";";
  return std::string(type) + "Vector " + name + " = new " + type + "Vector(" + std::to_string(dimension) + ");";
}

// The declaration of the temporary continues on the next line.
void ZuiExportHelperCS_DOTNET::WriteTemporaryAssignment(const std::string &type, const std::string &name,
                                                          const std::string &value) {
  EmitLine(type + " ");
  WriteSpaces(2);
  WriteLineIndent();
  Write("%s = %s;\n", name.c_str(), value.c_str());
}

// An out argument cannot be an element's property: the value is received
// in a temporary and stored into the element.
void ZuiExportHelperCS_DOTNET::EmitOutCall(const std::string &call, const ZenParseTree *out,
                                            const std::string &target, const std::string &temporary) {
  if (!IsElementNode(out)) {
    EmitStatement(call + "out " + target + ")");
    return;
  }
  for (const std::string &statement : pending)
    EmitLine(statement);
  pending.clear();
  EmitLine("{");
  EmitLine("ZTuple " + temporary + ";");
  EmitLine(call + "out " + temporary + ");");
  EmitLine(target + " = " + temporary + ";");
  EmitLine("}");
}
