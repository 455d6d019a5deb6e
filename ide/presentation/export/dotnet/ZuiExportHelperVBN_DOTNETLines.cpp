// Program lines of the Visual Basic .NET writer.

#include "presentation/export/dotnet/ZuiExportHelperVBN_DOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportWindowOps.h"
#include "codemodel/procedures/ZenProcedure.h"

std::string ZuiExportHelperVBN_DOTNET::Condition(ZenProcLine *line) {
  const ZenParseTree *tree = line->GetParam(2, 0)->GetTree();
  const std::string text = Expr(tree);
  return tree && tree->GetNodeKind() == ZenParseTree::KindConstant ? "(" + text + ")" : text;
}

void ZuiExportHelperVBN_DOTNET::WriteLoopEndEvents() {
  for (const char *text : {"#If USE_DO_EVENTS Then", "' Please note: The call of DoEvents() is only a hack to",
                           "' enable VB to react on events. Please change the code",
                           "' so that it can handle events in a standard way.",
                           "System.Windows.Forms.Application.DoEvents()", "#End If"})
    EmitLine("  " + std::string(text));
}

bool ZuiExportHelperVBN_DOTNET::ExportProgLine(ZenProcLine *line) {
  BeginWindowGuard(line);
  const bool written = ExportLineBody(line);
  EndWindowGuard(line);
  return written;
}

bool ZuiExportHelperVBN_DOTNET::ExportLineBody(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  const int index = line->GetLineIndex(true);
  const bool wasJump = lastWasJump;
  lastWasJump = op == "break" || op == "continue" || op == "return" || op == "throw";
  auto open = [&]() { blocks.Open(op, index); };
  auto close = [&]() { blocks.Close(); };
  auto label = [&]() {
    const std::string text = blocks.LabelIfUsed(index);
    if (!text.empty())
      EmitLine(text);
  };
  // Conditions evaluated again on every pass cannot take statements before
  // them; if, for and switch run theirs once, right where they stand.
  auto flush = [&]() {
    for (const std::string &statement : pending)
      EmitLine(statement);
    pending.clear();
  };
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return")
    WriteComment(" " + ConvertText(line->GetText()));
  if (line->IsParStart()) {
    ExportParallelCall(line);
  } else if (op == "par_join") {
    EmitStatement("ZephThread.ParJoin(" + Expr(line->GetParam(2, 0)->GetTree()) + ")");
  } else if (op == "assign" && (ExportDictAssign(line) || ExportVectorAssign(line))) {
  } else if (op == "executable_expression") {
    ExportVectorMethodLine(line);
  } else if (op == "assign") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    const ExportVariable *var = vars.Find(target);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "this assignment");
    ExportPlainAssign(line, target);
  } else if (op == "if" || op == "elseif") {
    const std::string condition = Condition(line);
    if (op == "if")
      flush();
    else
      CheckNoPending(line);
    EmitLine((op == "if" ? "If " : "Elseif ") + condition + ".I() Then");
    if (op == "if")
      open();
  } else if (op == "else") {
    EmitLine("Else");
  } else if (op == "endif") {
    EmitLine("End If");
    close();
  } else if (op == "for") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    if (target.empty())
      Unsupported(line, "a loop over an expression");
    auto bound = [&](int i) {
      const ZenParseTree *tree = line->GetParam(2, static_cast<uint64_t>(i))->GetTree();
      const std::string text = Expr(tree);
      return tree && tree->GetNodeKind() == ZenParseTree::KindConstant ? "(" + text + ")" : text;
    };
    if (IsCompatibilityLoop(line)) {
      // The loop counts in a variable of its own and hands each value to
      // the program's variable.
      const std::string counter = "for_loop_var_" + std::to_string(index);
      auto value = [&](int i) { return "(" + bound(i) + ").O()"; };
      const std::string head = "For " + counter + "=" + value(0) + " To " + value(1) + " Step " + value(2);
      flush();
      EmitLine("Dim " + counter + " As Object");
      EmitLine(head);
      const std::string copy = "new ZTuple(" + counter + ")";
      EmitLine(IsGlobalValue(target) ? "ExpSetGlobalVar_" + target + "(" + copy + ")"
                                     : ControlRef(target) + " = " + copy);
    } else {
      const std::string head =
          "For " + ControlTarget(target) + "=" + bound(0) + " To " + bound(1) + " Step " + bound(2);
      flush();
      EmitLine(head);
      WriteGlobalWriteBack(target);
    }
    open();
  } else if (op == "while") {
    const std::string condition = Condition(line);
    CheckNoPending(line);
    EmitLine("Do While " + condition + ".I()");
    open();
  } else if (op == "endfor" || op == "endwhile") {
    WriteLoopEndEvents();
    label();
    EmitLine(op == "endfor" ? "Next" : "Loop");
    close();
  } else if (op == "repeat") {
    EmitLine("Do");
    open();
  } else if (op == "until") {
    WriteLoopEndEvents();
    label();
    const std::string condition = Condition(line);
    CheckNoPending(line);
    EmitLine("Loop Until " + condition + ".I()");
    close();
  } else if (op == "switch") {
    const std::string condition = Condition(line);
    flush();
    for (const std::string &text : blocks.SwitchLines(op, index, wasJump, "Select Case " + condition + ".I()"))
      EmitLine(text);
  } else if (op == "case" || op == "default" || op == "endswitch") {
    const std::string text =
        op == "case" ? "Case " + line->GetParamText(2, 0) : op == "default" ? "Case Else" : "End Select";
    for (const std::string &part : blocks.SwitchLines(op, index, wasJump, text))
      EmitLine(part);
  } else if (op == "break" || op == "continue") {
    const std::string jump = blocks.Jump(op);
    if (!jump.empty())
      EmitLine(jump);
  } else if (op == "try") {
    ++tryDepth;
    EmitLine("Try");
    open();
  } else if (op == "catch") {
    // Visual Basic passes an element's tuple by reference as it is.
    const ZenParseTree *out = line->GetParam(3, 0)->GetTree();
    const std::string target = TupleTarget(line, out, "an exception");
    const std::string exception = "ZephExpDefaultException" + std::to_string(tryDepth);
    WriteComment(" " + ConvertText(line->GetText()) + " ");
    EmitLine("Catch " + exception + " As ZarvikException");
    ++indentLevel;
    EmitLine(exception + ".ToZTuple(" + target + ")");
    WriteGlobalWriteBack(ExportVariables::VariableName(out));
    --indentLevel;
  } else if (op == "endtry") {
    --tryDepth;
    EmitLine("End Try");
    close();
  } else if (op == "throw") {
    EmitStatement("Throw new ZarvikException(" + Expr(line->GetParam(2, 0)->GetTree()) + ")");
  } else if (op == "dev_get_exception_data") {
    const ZenParseTree *out = line->GetParam(3, 0)->GetTree();
    const std::string target = TupleTarget(line, out, "exception data");
    EmitStatement("ZarvikException.GetExceptionData(" + Expr(line->GetParam(2, 0)->GetTree()) + "," +
                  Expr(line->GetParam(2, 1)->GetTree()) + "," + target + ")");
    WriteGlobalWriteBack(ExportVariables::VariableName(out));
  } else if (op == "stop") {
    EmitLine("ZephrelStop");
  } else if (op == "return") {
    WriteReleasesOnLeaving();
    EmitLine("Exit Sub");
  } else if (op == "exit") {
    EmitLine("End");
  } else if (ExportErrorModeLine(line) || ExportElementAssign(line) || ExportWindowLine(line) ||
             ExportConvertLine(line, ", ")) {
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1 || !ExportLibraryOperatorFor(op).empty()) {
    ExportCallStatement(line);
  } else {
    Unsupported(line, "the operation '" + op + "'");
  }
  return true;
}

void ZuiExportHelperVBN_DOTNET::BeginDisposeBlock() { EmitLine("Using dh As New ZephDisposeHelper()"); }
void ZuiExportHelperVBN_DOTNET::EndDisposeBlock() { EmitLine("End Using"); }

// A library error is stored in the error variable (or dropped) and the
// program goes on; a negative code is no library error and is thrown on.
void ZuiExportHelperVBN_DOTNET::BeginSuppressedErrors() {
  EmitLine("Try");
  ++indentLevel;
  if (!errorVar.empty())
    EmitLine(SetErrorVariableText("new ZTuple(2)"));
}

void ZuiExportHelperVBN_DOTNET::EndSuppressedErrors() {
  --indentLevel;
  EmitLine("Catch e As ZarvikException");
  ++indentLevel;
  if (!errorVar.empty()) {
    EmitLine(SetErrorVariableText("new ZTuple(e.GetErrorCode())"));
    EmitLine("If " + ControlRef(errorVar) + ".I() < 0 Then");
  } else {
    EmitLine("Dim err As Integer");
    EmitLine("err = e.GetErrorCode()");
    EmitLine("If err < 0 Then");
  }
  EmitLine("  Throw e");
  EmitLine("End If");
  --indentLevel;
  EmitLine("End Try");
}

// The temporaries of a call need a block; without a dispose block an
// always-true If makes one.
void ZuiExportHelperVBN_DOTNET::OpenTemporaryBlock() { EmitLine("If True Then"); }

void ZuiExportHelperVBN_DOTNET::CloseCallBlock(bool usingBlock, bool temporaries) {
  if (usingBlock)
    EmitLine("End Using");
  else if (temporaries)
    EmitLine("End If");
}

std::string ZuiExportHelperVBN_DOTNET::TemporaryDeclaration(bool iconic, int dimension, const std::string &name) const {
  const char *type = iconic ? "ZObject" : "ZTuple";
  if (dimension < 1)
    return "Dim " + name + " As " + type + " = Nothing";
  return "Dim " + name + " As " + type + "Vector = new " + type + "Vector(" + std::to_string(dimension) + ")";
}

void ZuiExportHelperVBN_DOTNET::WriteTemporaryAssignment(const std::string &type, const std::string &name,
                                                          const std::string &value) {
  EmitLine("Dim " + name + " As " + type + " = Nothing");
  EmitLine(name + " = " + value);
}
