// Program lines of the Visual Basic .NET writer for the COM interface.

#include "presentation/export/com/ZuiExportHelperVBN_COM.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportWindowOps.h"

bool ZuiExportHelperVBN_COM::ExportProgLine(ZenProcLine *line) {
  BeginWindowGuard(line);
  const bool written = ExportLineBody(line);
  EndWindowGuard(line);
  return written;
}

bool ZuiExportHelperVBN_COM::ExportLineBody(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  const bool wasJump = lastWasJump;
  lastWasJump = op == "break" || op == "continue" || op == "return" || op == "throw";
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return")
    WriteComment(" " + ConvertText(line->GetText()));
  if (ExportBasicControlLine(line, wasJump)) {
  } else if (op == "assign_at" || op == "insert") {
    const std::string t = ControlRef(TargetName(line));
    const bool insert = op == "insert";
    if (insert && line->GetParamText(2, 0) != line->GetParamText(3, 0))
      EmitLine(t + " = " + in(0));
    EmitLine("TmpIndex = " + in(insert ? 2 : 0));
    EmitLine("Call ExtendVar(" + t + ",TmpIndex)");
    EmitLine(t + ".SetValue(" + in(1) + ", TmpIndex)");
  } else if (op == "try") {
    EmitLine("Try");
    ++tryDepth;
  } else if (op == "catch") {
    const std::string exception = "ZephExpDefaultException" + std::to_string(tryDepth);
    WriteComment(" " + ConvertText(line->GetText()) + " ");
    EmitLine("Catch " + exception + " As COMException");
    EmitLine("  ExceptionToTuple(" + exception + ", " + exception + ".ErrorCode - sys.ErrorBaseZarvik," +
             ControlRef(TargetName(line)) + ")");
  } else if (op == "endtry") {
    --tryDepth;
    EmitLine("End Try");
  } else if (op == "throw") {
    EmitLine("Throw new ZException(" + in(0) + ")");
  } else if (op == "dev_get_exception_data") {
    EmitLine("GetExceptionData(" + in(0) + "," + in(1) + "," + ControlRef(TargetName(line)) + ")");
  } else if (op == "stop") {
    if (useTemplate)
      EmitLine("ZephrelStop");
  } else if (op == "return") {
    WriteCopyReleases();
    WriteLocalIconicReleases();
    WriteNewline();
    EmitLine("Exit Sub");
  } else if (op == "dev_set_check" || op == "set_check") {
    ExportSetCheck(line, "(dev_)set_check", "Call Op.SetCheck");
  } else if (op == "dev_error_var") {
    bool changed = false;
    if (SwitchErrorVar(line, changed))
      EmitLine(ControlRef(errorVar) + " = 2");
  } else if (op == "dev_clear_obj" || op == "clear_obj") {
    const std::string ref = IconicRef(ExportVariables::VariableName(line->GetParam(0, 0)->GetTree()));
    EmitLine(Release(ref));
    EmitLine(ref + " = Nothing");
  } else if (line->GetLineKind() == 0 && !giveError) {
    // A library error goes into the error variable (or is dropped); the
    // COM code minus the library's error base is the library's code.
    EmitLine("Try");
    ++indentLevel;
    if (!errorVar.empty())
      EmitLine(ControlRef(errorVar) + " = 2");
    ExportCall(line);
    --indentLevel;
    EmitLine("Catch e As System.Runtime.InteropServices.COMException");
    ++indentLevel;
    if (!errorVar.empty()) {
      EmitLine(ControlRef(errorVar) + " = e.ErrorCode - sys.ErrorBaseZarvik");
      EmitLine("If " + ControlRef(errorVar) + " < 0 Then");
    } else {
      EmitLine("Dim err As Integer");
      EmitLine("err = e.ErrorCode - sys.ErrorBaseZarvik");
      EmitLine("If err < 0 Then");
    }
    EmitLine("  Throw e");
    EmitLine("End If");
    --indentLevel;
    EmitLine("End Try");
  } else if (ExportWindowLine(line)) {
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1 || !ExportLibraryOperatorFor(op).empty()) {
    ExportCall(line);
  } else {
    Unsupported(line, "the operation '" + op + "'");
  }
  return true;
}

// The routines the module carries when its code needs them.
void ZuiExportHelperVBN_COM::WriteHelperRoutines() {
  auto lines = [this](std::initializer_list<const char *> texts) {
    for (const char *text : texts)
      Write("%s\n", text);
  };
  if (stopUsed && useTemplate && !wroteStop) {
    wroteStop = true;
    lines({"", "", "Public Sub ZephrelStop()",
           "  Call MessageBox.Show(\"Press button to continue\", \"Program stop\")", "End Sub", "", ""});
  }
  if (exceptionsUsed && !wroteExceptions) {
    wroteExceptions = true;
    lines({"Const ErrCodeUserException As Integer = 30000", "",
           "Function ZErrCode(ByVal err As Integer) As Integer", "  Dim sys As New ZSystemX()",
           "  Return err + sys.ErrorBaseZarvik", "End Function", "",
           "Function ExceptionElements(ByVal tuple As Object) As Object()",
           "  If TypeOf tuple Is Array Then", "    Dim values As Array = tuple",
           "    Dim elements(values.Length - 1) As Object", "    Array.Copy(values, elements, values.Length)",
           "    Return elements", "  End If", "  Return New Object() {tuple}", "End Function", "",
           "Class ZException", "Inherits COMException", "  Public user_data As Object", "",
           "  Public Sub New(ByVal tuple As Object)",
           "    MyBase.New(If(ExceptionElements(tuple).Length > 1, _",
           "                   Convert.ToString(ExceptionElements(tuple)(1)), \"\"), _",
           "               ZErrCode(Convert.ToInt32(ExceptionElements(tuple)(0))))",
           "    Dim elements As Object() = ExceptionElements(tuple)", "    Dim first As Integer = 2",
           "    If Convert.ToInt32(elements(0)) >= ErrCodeUserException Then", "      first = 1", "    End If",
           "    If elements.Length > first Then", "      Dim Tuple As New ZTupleX()",
           "      user_data = Tuple.TupleSelectRange(tuple, first, elements.Length - 1)", "    End If",
           "  End Sub", "End Class", "",
           "Public Sub ExceptionToTuple(ByVal exception As COMException, _",
           "                            ByVal err As Integer, ByRef tuple As Object)",
           "  Dim data As Object = Nothing", "  If TypeOf exception Is ZException Then",
           "    data = CType(exception, ZException).user_data", "  End If", "  tuple = System.DBNull.Value",
           "  If err >= ErrCodeUserException Then", "    Call ExtendVar(tuple, 0)", "    tuple(0) = err", "  Else",
           "    Call ExtendVar(tuple, 1)", "    tuple(0) = err", "    tuple(1) = exception.Message",
           "    If exception.GetType().FullName = \"System.Runtime.InteropServices.COMException\" Then",
           "      data = Nothing", "    End If", "  End If", "  If data Is Nothing Then", "    Exit Sub", "  End If",
           "  Dim values As Object() = ExceptionElements(data)", "  Dim start As Integer = tuple.Length",
           "  Call ExtendVar(tuple, start + values.Length - 1)", "  For i As Integer = 0 To values.Length - 1",
           "    tuple(start + i) = values(i)", "  Next", "End Sub", "",
           "Public Sub GetExceptionData(ByVal exception As Object, _",
           "                            ByVal name As Object, ByRef value As Object)",
           "  Dim sys As New ZSystemX()", "  Dim Tuple As New ZTupleX()",
           "  Dim elements As Object() = ExceptionElements(exception)",
           "  Dim err As Integer = Convert.ToInt32(elements(0))",
           "  Dim user As Boolean = err >= ErrCodeUserException",
           "  Dim names As Object() = ExceptionElements(name)", "  value = System.DBNull.Value",
           "  For i As Integer = 0 To names.Length - 1", "    Dim slot As Integer",
           "    If Not TypeOf names(i) Is String Then",
           "      Throw New ZException(Tuple.TupleConcat(-sys.ErrorBaseZarvik, _",
           "        \"GetExceptionData(): wrong type\" + \"of input parameter 'name'.\"))", "    End If",
           "    Select Case CStr(names(i))", "      Case \"error_code\"", "        slot = 0",
           "      Case \"error_message\", \"error_msg\"", "        slot = 1",
           "      Case \"add_error_code\", \"add_error_message\", \"add_error_msg\", \"program_line\", _",
           "           \"proc_line\", \"operator\", \"call_stack_depth\", \"procedure\"",
           "        slot = -1", "      Case \"user_data\"", "        If names.Length > 1 Then",
           "          Throw New ZException(Tuple.TupleConcat(-sys.ErrorBaseZarvik, _",
           "            \"GetExceptionData(): slot 'user_data' on\" + \"parameter 'Name' cannot be requested \" + _",
           "            \" together with other slots.\"))", "        End If", "        Dim first As Integer = 2",
           "        If user Then", "          first = 1", "        End If", "        If elements.Length > first Then",
           "          value = Tuple.TupleSelectRange(exception, first, elements.Length - 1)", "        End If",
           "        Exit Sub", "      Case Else",
           "        Throw New ZException(Tuple.TupleConcat(-sys.ErrorBaseZarvik, _",
           "          \"GetExceptionData(): wrong value\" + \"of input parameter 'name'.\"))", "    End Select",
           "    Call ExtendVar(value, i)", "    If slot = -1 Then", "      value(i) = \"\"",
           "    ElseIf user And slot <> 0 Then", "      value(i) = \"User defined exception\"",
           "    ElseIf elements.Length = 1 And slot = 0 Then", "      value(i) = elements(0)", "    Else",
           "      value(i) = elements(slot)", "    End If", "  Next", "End Sub", ""});
  }
  if (elementHelpersNeeded && !wroteElementHelpers) {
    wroteElementHelpers = true;
    lines({"Public Sub ExtendVar(ByRef values As Object, ByVal index As Long)",
           "  If values Is System.DBNull.Value Or values Is Nothing Then", "    Dim made(index) As Object",
           "    values = made", "  ElseIf Not TypeOf values Is Array Then", "    Dim made(index) As Object",
           "    made(0) = values", "    values = made", "  ElseIf values.Length < index + 1 Or _",
           "         values.GetType().FullName <> \"System.Object[]\" Then",
           "    Dim made(Math.Max(values.Length, index + 1) - 1) As Object",
           "    Array.Copy(values, made, values.Length)", "    values = made", "  End If", "End Sub", ""});
  }
}
