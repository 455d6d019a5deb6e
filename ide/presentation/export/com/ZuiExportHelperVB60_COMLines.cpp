// Program lines of the Visual Basic 6 writer.

#include "presentation/export/com/ZuiExportHelperVB60_COM.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportWindowOps.h"

bool ZuiExportHelperVB60_COM::ExportNonCodeLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  const bool code = line->IsActive() && line->IsValid() && !line->IsComment();
  if (code) {
    // Without exceptions a try block runs as plain code and its handler
    // is left out; a throw, though, would silently not happen.
    if (op == "throw" || op == "dev_get_exception_data")
      Unsupported(line, "an exception");
    if (op == "catch")
      ++catchDepth;
    const bool inHandler = catchDepth > 0;
    if (op == "endtry" && catchDepth > 0)
      --catchDepth;
    if (op == "try" || inHandler) {
      WriteComment(" " + ConvertText(line->GetText()));
      return true;
    }
  }
  return ZuiExportHelperCOM::ExportNonCodeLine(line);
}

bool ZuiExportHelperVB60_COM::ExportProgLine(ZenProcLine *line) {
  BeginWindowGuard(line);
  const bool written = ExportLineBody(line);
  EndWindowGuard(line);
  return written;
}

bool ZuiExportHelperVB60_COM::ExportLineBody(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  const bool wasJump = lastWasJump;
  lastWasJump = op == "break" || op == "continue" || op == "return";
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return")
    WriteComment(" " + ConvertText(line->GetText()));
  if (ExportBasicControlLine(line, wasJump)) {
  } else if (op == "assign_at" || op == "insert") {
    const std::string name = TargetName(line);
    const bool insert = op == "insert";
    const bool inPlace = line->GetParamText(2, 0) == line->GetParamText(3, 0);
    if (insert && !inPlace)
      EmitLine(TargetRef(name) + " = " + in(0));
    else if (IsGlobal(name))
      EmitLine(TargetRef(name) + " = " + ControlRef(name));
    EmitLine("Call ReplaceElements(" + TargetRef(name) + "," + in(insert ? 2 : 0) + "," + in(1) + ")");
    WriteBack(name);
  } else if (op == "stop") {
    if (useTemplate)
      EmitLine("ZephrelStop");
  } else if (op == "return") {
    EmitLine("Exit Sub");
  } else if (op == "dev_set_check") {
    ExportSetCheck(line, "dev_set_check", "Call Op.SetCheck");
  } else if (op == "dev_error_var") {
    bool changed = false;
    if (SwitchErrorVar(line, changed) && changed)
      EmitLine("ZephExpDefaultErrVar = 2");
  } else if (op == "dev_clear_obj" || op == "clear_obj") {
    const std::string name = ExportVariables::VariableName(line->GetParam(0, 0)->GetTree());
    if (IsGlobal(name)) {
      EmitLine("Dim ExpTmpLocalVarClearObject As ZUntypedObjectX");
      EmitLine("Call Op.GenEmptyObj(ExpTmpLocalVarClearObject)");
      EmitLine("Call ExpSetGlobalVar_" + name + "(ExpTmpLocalVarClearObject)");
    } else {
      EmitLine("Set " + IconicRef(name) + " = Nothing");
    }
  } else if (ExportWindowLine(line)) {
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1 || !ExportLibraryOperatorFor(op).empty()) {
    ExportCall(line);
  } else {
    Unsupported(line, "the operation '" + op + "'");
  }
  return true;
}

void ZuiExportHelperVB60_COM::ExportCall(ZenProcLine *line) {
  auto isInput = [line](int group, const std::string &text) {
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      if (line->GetParamText(group, i) == text)
        return true;
    return false;
  };
  // An output that the call also reads is written into a temporary: the
  // call must not see its input change under it.
  std::vector<std::pair<std::string, std::string>> moves;
  long temps[2] = {0, 0};
  std::vector<std::string> arguments[4];
  for (uint64_t i = 0; i < line->GetParamCount(0); ++i) {
    const ZenParseTree *tree = line->GetParam(0, i)->GetTree();
    const std::string name = ExportVariables::VariableName(tree);
    const ExportVariable *var = vars.Find(name);
    if (!var || !var->iconic || var->dimension > 0)
      NotExportable(tree);
    arguments[0].push_back(IconicRef(name));
  }
  for (uint64_t i = 0; i < line->GetParamCount(2); ++i)
    arguments[2].push_back(Expr(line->GetParam(2, i)->GetTree()));
  PlaceWindowArgument(line, arguments[2]);
  for (int group : {1, 3})
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i) {
      const std::string name = ExportVariables::VariableName(line->GetParam(group, i)->GetTree());
      const ExportVariable *var = vars.Find(name);
      if (!var || var->iconic != (group == 1) || var->dimension > 0)
        Unsupported(line, "an output that is no variable");
      std::string arg;
      if (IsGlobal(name)) {
        arg = "ExpTmpLocalVar_" + name;
      } else if (isInput(group - 1, line->GetParamText(group, i))) {
        arg = std::string(group == 1 ? "OTemp(" : "CTemp(") + std::to_string(temps[group / 2]++) + ")";
        moves.push_back({name, arg});
      } else {
        arg = group == 1 ? IconicRef(name) : ControlRef(name);
      }
      arguments[group].push_back(arg);
    }
  std::string args;
  for (const std::vector<std::string> &group : arguments)
    for (const std::string &arg : group)
      args += (args.empty() ? "" : ", ") + arg;
  EmitLine(CallPrefix() + CallName(line) + "(" + args + ")");
  if (!giveError && line->GetLineKind() == 0 && !errorVar.empty()) {
    EmitLine(TargetRef(errorVar) + " = ZephExpDefaultErrVar");
    WriteBack(errorVar);
    EmitLine("ZephExpDefaultErrVar = 2");
  }
  for (int group : {1, 3})
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      WriteBack(ExportVariables::VariableName(line->GetParam(group, i)->GetTree()));
  for (const auto &move : moves) {
    const ExportVariable *var = vars.Find(move.first);
    if (var->iconic) {
      EmitLine("Set " + IconicRef(move.first) + " = Nothing");
      EmitLine("Set " + IconicRef(move.first) + " = " + move.second);
    } else {
      EmitLine(ControlRef(move.first) + " = " + move.second);
    }
  }
}

// The routines the module carries when its code needs them.
void ZuiExportHelperVB60_COM::WriteHelperRoutines() {
  auto lines = [this](std::initializer_list<const char *> texts) {
    for (const char *text : texts)
      Write("%s\n", text);
  };
  if (stopUsed && useTemplate && !wroteStop) {
    wroteStop = true;
    lines({"", "", "Public Sub ZephrelStop()",
           "  Call MsgBox(\"Press button to continue\", vbYes, \"Program stop\", \"\", 1000)", "End Sub", "", ""});
  }
  if (!elementHelpersNeeded || wroteElementHelpers)
    return;
  wroteElementHelpers = true;
  lines({"Public Sub ReplaceElements(ByRef values As Variant, _",
         "                           ByRef index As Variant, _",
         "                           ByVal replace_value As Variant)", "  Dim one_input_value As Boolean",
         "  Dim idx, max_out_idx, num_values, num_index As Long", "  ' Empty index or replace",
         "  If IsEmpty(index) Or IsEmpty(replace_value) Then", "    Exit Sub", "  End If",
         "  If TypeName(index) = \"Null\" Or TypeName(replace_value) = \"Null\" Then", "    Exit Sub", "  End If",
         "  ' Check index", "  If IsArray(index) Then", "    num_index = UBound(index)", "    max_out_idx = index(0)",
         "    For idx = 1 To num_index", "      If index(idx) > max_out_idx Then", "        max_out_idx = index(idx)",
         "      End If", "    Next idx", "  Else", "    num_index = 1", "    max_out_idx = index", "  End If",
         "  one_input_value = Not IsArray(replace_value)", "  ' Resize tuple if necessary",
         "  If TypeName(values) = \"Null\" Then", "    ReDim values(max_out_idx)",
         "  ElseIf Not IsArray(values) Then", "    Dim TmpVar As Variant", "    TmpVar = values",
         "    ReDim values(max_out_idx)", "    values(0) = TmpVar", "  Else",
         "    If UBound(values) < max_out_idx Then", "      ReDim Preserve values(max_out_idx)", "    End If",
         "  End If", "  ' replace tuple elements", "  If Not IsArray(index) Then",
         "    If one_input_value Then", "      values(index) = replace_value", "    Else",
         "      values(index) = replace_value(0)", "    End If", "  Else", "    For idx = 0 To UBound(index)",
         "      If one_input_value Then", "        values(index(idx)) = replace_value", "      Else",
         "        values(index(idx)) = replace_value(idx)", "      End If", "    Next idx", "  End If", "End Sub",
         ""});
}
