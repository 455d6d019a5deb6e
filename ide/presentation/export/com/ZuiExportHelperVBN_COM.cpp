#include "presentation/export/com/ZuiExportHelperVBN_COM.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportBasicLiterals.h"

ZuiExportHelperVBN_COM::ZuiExportHelperVBN_COM() { indentWidth = 2; }

std::string ZuiExportHelperVBN_COM::StringConstant(const std::string &text) const { return BasicStringLiteral(text); }
std::string ZuiExportHelperVBN_COM::RealConstant(double value) const { return BasicRealText(value); }

std::string ZuiExportHelperVBN_COM::Release(const std::string &ref) const {
  return "If " + ref + " IsNot Nothing Then Marshal.ReleaseComObject(" + ref + ")";
}

void ZuiExportHelperVBN_COM::BeginFunctionBody() {
  WriteNewline();
  ++indentLevel;
}

void ZuiExportHelperVBN_COM::EndFunctionBody() {
  if (indentLevel > 0)
    --indentLevel;
  WriteIndent();
  Write("End Sub\n");
}

void ZuiExportHelperVBN_COM::WrapSignatureLine() {
  Write(" _");
  ZuiExportHelper::WrapSignatureLine();
}

void ZuiExportHelperVBN_COM::WriteFileHeader() {
  Write("'\n");
  Write("%s\n", BuildFileHeaderText("' ", "ZARVIK/COM (Visual Basic .NET)").c_str());
  Write("'\n");
}

void ZuiExportHelperVBN_COM::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                                               const std::string &outputFileName) {
  if (useTemplate) {
    WriteComment("  This file is intended to be used with the project ZephrelTemplate");
    WriteComment("  which can be found in %ZARVIKEXAMPLES%\\vb.net\\ZephrelTemplateCOM\\");
  }
  ScanUsedFeatures(program, procedures);
  WriteIncludes(program != nullptr);
  WriteModuleBegin(outputFileName);
  WriteHelperRoutines();
}

void ZuiExportHelperVBN_COM::WriteIncludes(bool) {
  Write("\nOption Strict Off\n\nOption Explicit\n");
  Write("Imports ZARVIKXLib\n");
  if (!useTemplate)
    Write("Imports System\nImports Microsoft.VisualBasic\n");
  Write("Imports System.Runtime.InteropServices\n\n");
}

void ZuiExportHelperVBN_COM::WriteModuleBegin(const std::string &name) {
  Write("Module %s%s\n\n", "ZephrelExport", ComMethodName(ModuleBaseName(name)).c_str());
  if (useTemplate) {
    WriteIndent();
    Write("Public  %s%s As Object\n", "zv_", "ExpDefaultWinHandle");
  }
}

void ZuiExportHelperVBN_COM::WriteAppMain() {
  auto line = [this](int extra, const std::string &text) {
    indentLevel += extra;
    WriteIndent();
    Write("%s\n", text.c_str());
    indentLevel -= extra;
  };
  Write("\n\n");
  if (!useTemplate)
    Write("#If Not NO_EXPORT_APP_MAIN Then\n");
  line(0, "Sub InitZarvik()");
  line(1, "' Default settings used in Zephrel ");
  line(1, "Dim Op As New ZOperatorSetX()");
  line(1, "Call Op.SetSystem(\"legacy_handle_mode\", \"true\")");
  line(1, "Call Op.SetSystem(\"width\", 512)");
  line(1, "Call Op.SetSystem(\"height\", 512)");
  line(0, "End Sub");
  Write("\n");
  if (useTemplate) {
    line(0, "Sub RunZarvik(ByRef Window as ZWindowX)");
    line(1, "zv_ExpDefaultWinHandle = Window.ZarvikID");
    line(1, "Call action");
    line(0, "End Sub");
    return;
  }
  line(0, "Sub Main(ByVal args() As String)");
  line(1, "Call InitZarvik()");
  if (testMode == 0) {
    line(1, "Call action()");
  } else {
    line(1, "Dim Op As New ZOperatorSetX()");
    line(1, "Try");
    line(2, "Call action()");
    line(1, "Catch exception As COMException");
    line(2, "Exit Sub");
    line(1, "End Try");
    line(1, "If args.Length > 0 Then");
    line(2, "Dim AutotestFileHandle As Object = Nothing");
    line(2, "Op.OpenFile(args(0), \"append\", AutotestFileHandle)");
    line(2, "Op.FwriteString(AutotestFileHandle, \"ok\")");
    line(1, "End If");
  }
  line(0, "End Sub");
  Write("\n#End If\n\n");
}

void ZuiExportHelperVBN_COM::WriteModuleEnd() {
  WriteOwedHelperRoutines();
  Write("\nEnd Module\n\n");
}

void ZuiExportHelperVBN_COM::WriteFileEnd() { WriteModuleEnd(); }

void ZuiExportHelperVBN_COM::WriteProcedureHead(const std::string &name, bool, bool) {
  Write("Public Sub %s ", name.c_str());
}

void ZuiExportHelperVBN_COM::WriteMainProcedureHead() { Write("Private Sub action()"); }

void ZuiExportHelperVBN_COM::WriteInputIconicParam(const std::string &n) {
  Write("ByVal %s%s As ZUntypedObjectX", "zo_", n.c_str());
}
void ZuiExportHelperVBN_COM::WriteOutputIconicParam(const std::string &n) {
  Write("ByRef %s%s As ZUntypedObjectX", "zo_", n.c_str());
}
void ZuiExportHelperVBN_COM::WriteInputControlParam(const std::string &n) {
  Write("ByVal %s%s As Object", "zv_", n.c_str());
}
void ZuiExportHelperVBN_COM::WriteOutputControlParam(const std::string &n) {
  Write("ByRef %s%s As Object", "zv_", n.c_str());
}

bool ZuiExportHelperVBN_COM::GuardsBody() const { return exceptionsUsed && (iconicLocals || !inputCopies.empty()); }

void ZuiExportHelperVBN_COM::DeclareLocalVariables() {
  currentLine = nullptr;
  EmitLine("Dim  Op As New ZOperatorSetX()");
  EmitLine("Dim  Tuple As New ZTupleX()");
  if (!useTemplate)
    EmitLine("Dim  COMExpWinHandleStack As New ZephWindowStackX()");
  if (checksOff || exceptionsUsed)
    EmitLine("Dim  sys As New ZSystemX()");
  if (replacesElements)
    EmitLine("Dim  TmpIndex As Long");
  if (iconicClash) {
    WriteNewline();
    WriteComment(" Stack for temporary objects ");
    EmitLine("Dim  OTemp(10) As ZUntypedObjectX");
    EmitLine("Dim  SP_O As Long");
    EmitLine("SP_O = 0");
  }
  if (controlClash) {
    WriteNewline();
    WriteComment(" Stack for temporary control variables ");
    EmitLine("Dim  CTemp(10) As Object");
    EmitLine("Dim  SP_C As Long");
    EmitLine("SP_C = 0");
  }
  iconicLocals = false;
  bool controlLocals = !errorVariables.empty();
  for (const ExportVariable &var : vars.Locals())
    (var.iconic ? iconicLocals : controlLocals) = true;
  if (iconicLocals) {
    WriteNewline();
    WriteComment(" Local iconic variables ");
    for (const ExportVariable &var : vars.Locals())
      if (var.iconic)
        EmitLine("Dim zo_" + var.name + " As ZUntypedObjectX = Nothing");
    WriteNewline();
  }
  for (const std::string &name : inputCopies) {
    EmitLine("Dim zo_" + name + "_COPY_INP_TMP As ZUntypedObjectX");
    EmitLine("Call Op.CopyObj(zo_" + name + ",zo_" + name + "_COPY_INP_TMP,1,-1)");
  }
  if (!inputCopies.empty())
    WriteNewline();
  if (controlLocals) {
    WriteNewline();
    WriteComment(" Local control variables ");
    if (!errorVariables.empty() && !checksOff && !exceptionsUsed)
      EmitLine("Dim  sys As New ZSystemX");
    DeclareErrorVariables();
    for (const ExportVariable &var : vars.Locals())
      if (!var.iconic && !errorVariables.count(var.name))
        EmitLine("Dim zv_" + var.name + " As Object = Nothing");
    WriteNewline();
  }
  WriteComment(" Initialize local and output iconic variables ");
  InitIconicVariables([](const std::string &ref) { return "Op.GenEmptyObj(" + ref + ")"; });
  WriteNewline();
  if (GuardsBody()) {
    EmitLine("Try");
    ++indentLevel;
  }
}

void ZuiExportHelperVBN_COM::WriteProcedureEnd(bool) {
  currentLine = nullptr;
  if (GuardsBody()) {
    // On an exception the procedure's COM objects are released and the
    // exception is passed on.
    --indentLevel;
    EmitLine("Catch ZephExpDefaultException As COMException");
    ++indentLevel;
    WriteCopyReleases();
    WriteLocalIconicReleases();
    EmitLine("Throw ZephExpDefaultException");
    --indentLevel;
    EmitLine("End Try");
  }
  if (currentProc && currentProc->IsMain()) {
    WriteLocalIconicReleases();
    WriteNewline();
  }
}

void ZuiExportHelperVBN_COM::CopyIconicInput(const std::string &ref) {
  EmitLine("Op.CopyObj(" + ref + ",OTemp(SP_O),1,-1)");
  EmitLine("SP_O = SP_O+1");
}

void ZuiExportHelperVBN_COM::CopyControlInput(const std::string &ref) {
  EmitLine("CTemp(SP_C) = " + ref);
  EmitLine("SP_C = SP_C+1");
}

void ZuiExportHelperVBN_COM::ReleaseIconicOutputs(ZenProcLine *line) {
  for (uint64_t i = 0; i < line->GetParamCount(1); ++i)
    EmitLine(Release(IconicRef(ExportVariables::VariableName(line->GetParam(1, i)->GetTree()))));
}

void ZuiExportHelperVBN_COM::ReleaseIconicCopy(long number) {
  EmitLine("Marshal.ReleaseComObject(OTemp(SP_O-" + std::to_string(number + 1) + "))");
}
