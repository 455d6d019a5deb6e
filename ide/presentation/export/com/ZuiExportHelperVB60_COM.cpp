#include "presentation/export/com/ZuiExportHelperVB60_COM.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportBasicLiterals.h"

#include <list>

ZuiExportHelperVB60_COM::ZuiExportHelperVB60_COM() { indentWidth = 2; }

std::string ZuiExportHelperVB60_COM::StringConstant(const std::string &text) const { return BasicStringLiteral(text); }
std::string ZuiExportHelperVB60_COM::RealConstant(double value) const { return BasicRealText(value); }

bool ZuiExportHelperVB60_COM::IsGlobal(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  return var && var->role == ExportVariable::Global;
}

std::string ZuiExportHelperVB60_COM::ControlRef(const std::string &name) const {
  return IsGlobal(name) ? "ExpGetGlobalVar_" + name + "()" : ZuiExportHelperCOM::ControlRef(name);
}

std::string ZuiExportHelperVB60_COM::IconicRef(const std::string &name) const {
  return IsGlobal(name) ? "ExpGetGlobalVar_" + name + "()" : ZuiExportHelperCOM::IconicRef(name);
}

std::string ZuiExportHelperVB60_COM::TargetRef(const std::string &name) const {
  return IsGlobal(name) ? "ExpTmpLocalVar_" + name : ControlRef(name);
}

void ZuiExportHelperVB60_COM::WriteBack(const std::string &name) {
  if (IsGlobal(name))
    EmitLine("Call ExpSetGlobalVar_" + name + "(ExpTmpLocalVar_" + name + ")");
}

void ZuiExportHelperVB60_COM::BeginFunctionBody() {
  WriteNewline();
  ++indentLevel;
}

void ZuiExportHelperVB60_COM::EndFunctionBody() {
  if (indentLevel > 0)
    --indentLevel;
  WriteIndent();
  Write("End Sub\n");
}

void ZuiExportHelperVB60_COM::WrapSignatureLine() {
  Write(" _");
  ZuiExportHelper::WrapSignatureLine();
}

void ZuiExportHelperVB60_COM::WriteFileHeader() {
  Write("'\n");
  WriteIndent();
  Write("%s\n", BuildFileHeaderText("' ", "ZARVIK/COM (Visual Basic)").c_str());
  Write("'\n");
}

void ZuiExportHelperVB60_COM::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                                                const std::string &outputFileName) {
  if (useTemplate) {
    WriteComment("  This file is intended to be used with the project ZephrelTemplate");
    WriteComment("  which can be found in %ZARVIKEXAMPLES%\\vb\\ZephrelTemplate\\");
  }
  ScanUsedFeatures(program, procedures);
  WriteIncludes(program != nullptr);
  WriteModuleBegin(outputFileName);
  DeclareGlobalVariables();
  WriteHelperRoutines();
}

void ZuiExportHelperVB60_COM::WriteIncludes(bool) { Write("Option Explicit\n\n"); }

void ZuiExportHelperVB60_COM::WriteModuleBegin(const std::string &name) {
  Write("Attribute VB_Name = \"%s%s\"\n\n", "ZephrelExport", ComMethodName(ModuleBaseName(name)).c_str());
  Write("Public  %s As New ZOperatorSetX\n", "Op");
  Write("Public  %s As New ZTupleX\n", "Tuple");
  if (useTemplate)
    Write("Public  %s%s As Variant\n", "zv_", "ExpDefaultWinHandle");
  else
    Write("Public  %s As New %s\n", "COMExpWinHandleStack", "ZephWindowStackX");
}

void ZuiExportHelperVB60_COM::DeclareGlobalVariables() {
  if (!collection)
    return;
  for (const std::string &name : collection->iconicGlobals)
    Write("Dim %s As ZUntypedObjectX\n", name.c_str());
  for (const std::string &name : collection->controlGlobals)
    Write("Dim %s As Variant\n", name.c_str());
}

void ZuiExportHelperVB60_COM::WriteModuleEnd() { WriteOwedHelperRoutines(); }
void ZuiExportHelperVB60_COM::WriteFileEnd() { WriteOwedHelperRoutines(); }

void ZuiExportHelperVB60_COM::WriteGlobalVariableAccessors(bool declarationsOnly) {
  if (!collection || declarationsOnly)
    return;
  for (const std::string &n : collection->iconicGlobals) {
    const char *N = n.c_str();
    Write("Function  ExpGetGlobalVar_%s() As ZUntypedObjectX\n  Set ExpGetGlobalVar_%s = %s\nEnd Function\n", N, N, N);
    Write("Sub  ExpSetGlobalVar_%s(ByRef obj As ZUntypedObjectX)\n  If ((obj Is Nothing) = False) Then\n"
          "    Set %s = obj\n  End If\nEnd Sub\n",
          N, N);
  }
  for (const std::string &n : collection->controlGlobals) {
    const char *N = n.c_str();
    Write("Function  ExpGetGlobalVar_%s() As Variant\n  ExpGetGlobalVar_%s = %s\nEnd Function\n", N, N, N);
    Write("Sub  ExpSetGlobalVar_%s(ByRef val As Variant)\n  %s = val\nEnd Sub\n\n", N, N);
  }
}

void ZuiExportHelperVB60_COM::WriteMainGuardBegin() {
  if (!useTemplate)
    Write("#If Not NO_EXPORT_MAIN Then\n");
}

void ZuiExportHelperVB60_COM::WriteMainGuardEnd() {
  if (!useTemplate)
    Write("#End If\n\n");
}

void ZuiExportHelperVB60_COM::WriteAppMain() {
  Write("\n\n");
  if (!useTemplate)
    Write("#If Not NO_EXPORT_APP_MAIN Then\n");
  Write("Sub InitZarvik()\n  ' Default settings used in Zephrel \n");
  Write("  Call %s.SetSystem(\"legacy_handle_mode\", \"true\")\n", "Op");
  Write("  Call %s.SetSystem(\"width\", 512)\n", "Op");
  Write("  Call %s.SetSystem(\"height\", 512)\n", "Op");
  Write("End Sub\n\n");
  if (useTemplate) {
    Write("Sub RunZarvik(ByRef %s as ZWindowX)\n", "Window");
    Write("  %s%s = %s.ZarvikID\n  Call action\nEnd Sub\n", "zv_", "ExpDefaultWinHandle", "Window");
    return;
  }
  Write("Sub Main()\n  Call InitZarvik\n");
  if (testMode == 0) {
    Write("  Call action\n");
  } else {
    Write("  Call action()\n  Dim args() As String\n  args = Split(Command$, \" \")\n  If UBound(args) >= 0 Then\n");
    Write("    Dim AutotestFileHandle As Variant\n");
    Write("    Call %s.OpenFile(args(UBound(args)), \"append\", AutotestFileHandle)\n", "Op");
    Write("    Call %s.FwriteString(AutotestFileHandle, \"ok\")\n", "Op");
    Write("    Call %s.CloseFile(AutotestFileHandle)\n  End If\n", "Op");
  }
  Write("End Sub\n\n#End If\n\n");
}

void ZuiExportHelperVB60_COM::WriteProcedureHead(const std::string &name, bool, bool) {
  Write("Public Sub %s ", name.c_str());
}

void ZuiExportHelperVB60_COM::WriteMainProcedureHead() { Write("Private Sub action()"); }

void ZuiExportHelperVB60_COM::WriteInputIconicParam(const std::string &n) {
  Write("ByVal %s%s As ZUntypedObjectX", "zo_", n.c_str());
}
void ZuiExportHelperVB60_COM::WriteOutputIconicParam(const std::string &n) {
  Write("ByRef %s%s As ZUntypedObjectX", "zo_", n.c_str());
}
void ZuiExportHelperVB60_COM::WriteInputControlParam(const std::string &n) {
  Write("ByVal %s%s As Variant", "zv_", n.c_str());
}
void ZuiExportHelperVB60_COM::WriteOutputControlParam(const std::string &n) {
  Write("ByRef %s%s As Variant", "zv_", n.c_str());
}

void ZuiExportHelperVB60_COM::ExportErrorVarHandling() {
  ZuiExportHelperCOM::ExportErrorVarHandling();
  // Visual Basic 6 passes inputs by value: the procedure changes its own
  // copy, none is needed.
  inputCopies.clear();
  catchDepth = 0;
  globals.clear();
  if (!currentProc)
    return;
  std::list<std::string> names;
  currentProc->CollectVariablesWithPrefix("", names);
  for (const std::string &name : names)
    if (const ExportVariable *var = vars.Find(name))
      if (var->role == ExportVariable::Global)
        globals.push_back(*var);
}

void ZuiExportHelperVB60_COM::DeclareLocalVariables() {
  currentLine = nullptr;
  if (replacesElements)
    EmitLine("Dim  TmpIndex As Long");
  if (iconicClash) {
    WriteNewline();
    WriteComment(" Stack for temporary objects ");
    EmitLine("Dim  OTemp(10) As ZUntypedObjectX");
  }
  if (controlClash) {
    WriteNewline();
    WriteComment(" Stack for temporary control variables ");
    EmitLine("Dim  CTemp(10) As Variant");
  }
  bool iconicLocals = false, controlLocals = !errorVariables.empty();
  for (const ExportVariable &var : vars.Locals())
    (var.iconic ? iconicLocals : controlLocals) = true;
  for (const ExportVariable &var : globals)
    (var.iconic ? iconicLocals : controlLocals) = true;
  if (iconicLocals) {
    WriteNewline();
    WriteComment(" Local iconic variables ");
    for (const ExportVariable &var : vars.Locals())
      if (var.iconic)
        EmitLine("Dim zo_" + var.name + " As ZUntypedObjectX");
    for (const ExportVariable &var : globals)
      if (var.iconic)
        EmitLine("Dim ExpTmpLocalVar_" + var.name + " As ZUntypedObjectX");
    WriteNewline();
  }
  if (controlLocals) {
    WriteNewline();
    WriteComment(" Local control variables ");
    if (!errorVariables.empty()) {
      EmitLine("Dim  sys As New ZSystemX");
      EmitLine("Dim ZephExpDefaultErrVar As Long");
    }
    DeclareErrorVariables();
    if (errorVariables.size() > 1)
      WriteComment(" Attention: Only one error variable is supported");
    for (const ExportVariable &var : vars.Locals())
      if (!var.iconic && !errorVariables.count(var.name))
        EmitLine("Dim zv_" + var.name + " As Variant");
    for (const ExportVariable &var : globals)
      if (!var.iconic && !errorVariables.count(var.name))
        EmitLine("Dim ExpTmpLocalVar_" + var.name + " As Variant");
    WriteNewline();
  }
  if (!errorVariables.empty())
    Write("On Error Goto ErrorHandler\n\n");
}

void ZuiExportHelperVB60_COM::WriteProcedureEnd(bool) {
  currentLine = nullptr;
  if (errorVariables.empty())
    return;
  // The body must not run into its error handler: there Err.Number is 0,
  // which would read as an error of the interface and stop.
  WriteNewline();
  EmitLine("Exit Sub");
  EmitLine("ErrorHandler:");
  ++indentLevel;
  EmitLine("ZephExpDefaultErrVar = Err.Number - sys.ErrorBaseZarvik");
  EmitLine("If (ZephExpDefaultErrVar < 0) Then");
  ++indentLevel;
  EmitLine("ZephExpDefaultErrVar = Err.Number - sys.ErrorBaseCOM");
  EmitLine("' Error in the ZARVIK/COM interface");
  EmitLine("Stop");
  --indentLevel;
  EmitLine("Else");
  ++indentLevel;
  EmitLine("' Error or message of an ZARVIK operator");
  EmitLine("Resume Next");
  --indentLevel;
  EmitLine("End If");
  --indentLevel;
}
