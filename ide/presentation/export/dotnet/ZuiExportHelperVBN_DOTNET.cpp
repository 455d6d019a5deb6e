#include "presentation/export/dotnet/ZuiExportHelperVBN_DOTNET.h"

#include "presentation/export/ExportBasicLiterals.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <vector>

ZuiExportHelperVBN_DOTNET::ZuiExportHelperVBN_DOTNET() { indentWidth = 2; }

std::string ZuiExportHelperVBN_DOTNET::StringLiteral(const std::string &text) const {
  return BasicStringLiteral(text);
}

void ZuiExportHelperVBN_DOTNET::WrapSignatureLine() {
  Write(" _");
  ZuiExportHelper::WrapSignatureLine();
}

void ZuiExportHelperVBN_DOTNET::BeginFunctionBody() {
  WriteNewline();
  ++indentLevel;
}

void ZuiExportHelperVBN_DOTNET::EndFunctionBody() {
  if (indentLevel > 0)
    --indentLevel;
  WriteIndent();
  Write("End Sub\n");
}

void ZuiExportHelperVBN_DOTNET::WriteFileHeader() {
  Write("'\n");
  Write("%s\n", BuildFileHeaderText("' ", "ZARVIK/.NET (Visual Basic .NET)").c_str());
  Write("'\n");
}

void ZuiExportHelperVBN_DOTNET::WriteIncludes(bool) {
  WriteIndent();
  Write("Imports ZarvikDotNet\n");
  if (!useTemplate) {
    WriteIndent();
    Write("Imports System\n");
    WriteIndent();
    Write("Imports Microsoft.VisualBasic\n");
  }
  WriteNewline();
}

void ZuiExportHelperVBN_DOTNET::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                                                  const std::string &outputFileName) {
  if (useTemplate) {
    WriteComment("  This file is intended to be used with the ZephrelTemplate or");
    WriteComment("  ZephrelTemplateWPF projects located under %ZARVIKEXAMPLES%\\vb.net");
  }
  for (const char *option : {"Option Strict Off", "Option Explicit"}) {
    WriteNewline();
    WriteIndent();
    Write("%s", option);
  }
  WriteNewline();
  WriteIncludes(program != nullptr);
  WriteModuleBegin(outputFileName);
  if (useTemplate) {
    WriteIndent();
    Write("Public  %s%s As ZTuple\n", "zv_", "ExpDefaultWinHandle");
  }
  ScanUsedFeatures(program, procedures);
  DeclareGlobalVariables();
  // The template project shows a program's stop as a message box.
  if (usesStop && useTemplate) {
    WriteNewline();
    WriteNewline();
    WriteIndent();
    Write("Public Sub ZephrelStop()\n");
    WriteIndent();
    Write("  Call MessageBox.Show(\"Press button to continue\", \"Program stop\")\n");
    WriteIndent();
    Write("End Sub\n\n\n");
  }
}

void ZuiExportHelperVBN_DOTNET::WriteModuleBegin(const std::string &name) {
  if (!nameSpace.empty()) {
    std::string joined;
    for (const std::string &part : nameSpace)
      joined += (joined.empty() ? "" : ".") + part;
    Write("Namespace %s\n", joined.c_str());
    WriteNewline();
  }
  std::string base = name;
  size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos)
    base = base.substr(slash + 1);
  size_t dot = base.find('.');
  if (dot != std::string::npos)
    base = base.substr(0, dot);
  if (testMode != 0)
    for (char &c : base)
      if (c == '-')
        c = '_';
  WriteIndent();
  Write("Module %s%s\n", "ZephrelExport", ConvertToMethodName(base).c_str());
  WriteNewline();
  if (testMode == 2) {
    WriteNewline();
    Write("Dim %s As Boolean = False\n", "Global_AutoTestIsCorrect");
    WriteNewline();
    WriteNewline();
  }
}

void ZuiExportHelperVBN_DOTNET::WriteModuleEnd() {
  WriteNewline();
  Write("End Module\n");
  if (!nameSpace.empty()) {
    WriteNewline();
    Write("End Namespace\n");
  }
  WriteNewline();
  WriteNewline();
}

void ZuiExportHelperVBN_DOTNET::WriteFileEnd() { WriteModuleEnd(); }

void ZuiExportHelperVBN_DOTNET::DeclareGlobalVariables() {
  if (!collection)
    return;
  if (!nameSpace.empty() && !(collection->iconicGlobals.empty() && collection->controlGlobals.empty()))
    WriteComment("Note global variables cannot be shared across exports with different namespace");
  for (const std::string &name : collection->iconicGlobals)
    Write("Dim %s As ZObject = Nothing\n", name.c_str());
  for (const std::string &name : collection->controlGlobals)
    Write("Dim %s As ZTuple\n", name.c_str());
  for (const std::string &name : collection->iconicVectorGlobals)
    Write("Dim %s As ZObjectVector = new ZObjectVector(%d)\n", name.c_str(), GlobalVectorDim(name));
  for (const std::string &name : collection->controlVectorGlobals)
    Write("Dim %s As ZTupleVector = new ZTupleVector(%d)\n", name.c_str(), GlobalVectorDim(name));
}

void ZuiExportHelperVBN_DOTNET::WriteGlobalVariableAccessors(bool declarationsOnly) {
  if (!collection || declarationsOnly)
    return;
  auto accessors = [this](const std::string &n, const char *type) {
    const char *N = n.c_str();
    Write("Function  %s%s() As %s\n  Return %s\nEnd Function\n", "ExpGetGlobalVar_", N, type, N);
    Write("Sub  %s%s(ByRef val As %s)\n  If (%s IsNot val) Then\n    If (%s IsNot Nothing) Then\n"
          "      %s.Dispose()\n    End If\n    %s = val\n  End If\nEnd Sub\n\n",
          "ExpSetGlobalVar_", N, type, N, N, N, N);
  };
  for (const std::string &n : collection->iconicGlobals)
    accessors(n, "ZObject");
  for (const std::string &n : collection->controlGlobals)
    accessors(n, "ZTuple");
}

void ZuiExportHelperVBN_DOTNET::WriteMainGuardBegin() {
  if (!useTemplate)
    Write("#If Not NO_EXPORT_MAIN Then\n");
}

void ZuiExportHelperVBN_DOTNET::WriteMainGuardEnd() {
  if (!useTemplate)
    Write("#End If\n\n");
}

void ZuiExportHelperVBN_DOTNET::WriteAppMain() {
  const char *O = "ZOperatorSet";
  WriteNewline();
  WriteNewline();
  if (!useTemplate)
    Write("#If Not NO_EXPORT_APP_MAIN Then\n");
  Write("Sub InitZarvik()\n  ' Default settings used in Zephrel \n");
  Write("  Call %s.SetSystem(New ZTuple(\"width\"), New ZTuple(512))\n", O);
  Write("  Call %s.SetSystem(New ZTuple(\"height\"), New ZTuple(512))\n", O);
  if (!useTemplate)
    Write("  If (ZarvikAPI.isWindows)\n    Call %s.SetSystem(\"use_window_thread\",\"true\")\n  End If\n", O);
  Write("End Sub\n\n");
  if (useTemplate) {
    Write("  Sub RunZarvik(ByRef %s as ZTuple)\n    %s%s = %s\n    Call action\n  End Sub\n", "Window", "zv_",
          "ExpDefaultWinHandle", "Window");
    return;
  }
  Write("Sub Main(ByVal args() As String)\n  Call InitZarvik()\n");
  if (testMode == 0) {
    Write("  Call action()\n");
  } else if (testMode == 1) {
    Write("  Try\n    Call action()\n  Catch exception As ZarvikException\n    Exit Sub\n  End Try\n");
    Write("  If args.Length > 0 Then\n    Dim AutotestFileHandle As ZTuple = New ZTuple\n");
    Write("    ZOperatorSet.OpenFile(args(args.Length-1), \"append\", AutotestFileHandle)\n");
    Write("    ZOperatorSet.FwriteString(AutotestFileHandle, \"ok\")\n");
    Write("    ZOperatorSet.CloseFile(AutotestFileHandle)\n  End If\n");
  } else {
    const char *G = "Global_AutoTestIsCorrect";
    Write("  Dim run_t, start_t, end_t As ZTuple\n");
    Write("  ZOperatorSet.CountSeconds(start_t)\n");
    Write("  Try\n    Call action()\n  Catch exception As ZarvikException\n    %s = False\n  End Try\n", G);
    Write("  ZOperatorSet.CountSeconds(end_t)\n  run_t = end_t.TupleSub(start_t)\n");
    Write("  Dim failed As String = \"1\"\n  If %s Then\n    failed = \"0\"\n  End If\n", G);
    Write("  Dim AutotestFileHandle As ZTuple = New ZTuple\n");
    Write("  Dim report As String = \"standard\"\n  If args.Length > 0 Then\n    report = args(args.Length-1)\n  End If\n");
    Write("  ZOperatorSet.OpenFile(report, \"output\", AutotestFileHandle)\n");
    Write("  Dim aName As String = "
          "System.Reflection.Assembly.GetExecutingAssembly().GetModules()(0).FullyQualifiedName\n");
    auto put = [&](const std::string &value) {
      Write("  ZOperatorSet.FwriteString(AutotestFileHandle, %s)\n", value.c_str());
    };
    const std::string suiteEnd = "\"\"\" failures=\"\"\" & failed & \"\"\" errors=\"\"\" & failed & \"\"\" time=\"\"\" & "
                                 "run_t.D & \"\"\" name=\"\"InterfaceTest\"\">\" & ChrW(10)";
    put("\"<testsuites tests=\"\"1" + suiteEnd);
    put("\"  <testsuite tests=\"\"1" + suiteEnd);
    put("\"    <testcase name=\"\"\" & aName & \"\"\" status=\"\"run\"\" time=\"\"\" & run_t.D & \"\"\" "
        "classname=\"\"\"\">\" & ChrW(10)");
    put("\"    </testcase>\" & ChrW(10)");
    put("\"  </testsuite>\" & ChrW(10)");
    put("\"</testsuites>\" & ChrW(10)");
    Write("  ZOperatorSet.CloseFile(AutotestFileHandle)\n");
  }
  Write("End Sub\n#End If\n\n");
}

void ZuiExportHelperVBN_DOTNET::WriteProcedureHead(const std::string &name, bool isPublic, bool) {
  Write("%s Sub %s", isPublic ? "Public" : "Private", name.c_str());
}

void ZuiExportHelperVBN_DOTNET::WriteMainProcedureHead() { Write("Public Sub action()"); }

void ZuiExportHelperVBN_DOTNET::WriteInputIconicParam(const std::string &n) {
  Write("ByVal %s%s As ZObject", "zo_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteInputIconicVectorParam(int, const std::string &n) {
  Write("ByVal %s%s As ZObjectVector", "zvec_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteOutputIconicParam(const std::string &n) {
  Write("ByRef %s%s As ZObject", "zo_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteOutputIconicVectorParam(int, const std::string &n) {
  Write("ByRef %s%s As ZObjectVector", "zvec_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteInputControlParam(const std::string &n) {
  Write("ByVal %s%s As ZTuple", "zv_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteInputControlVectorParam(int, const std::string &n) {
  Write("ByVal %s%s As ZTupleVector", "zvec_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteOutputControlParam(const std::string &n) {
  Write("ByRef %s%s As ZTuple", "zv_", n.c_str());
}
void ZuiExportHelperVBN_DOTNET::WriteOutputControlVectorParam(int, const std::string &n) {
  Write("ByRef %s%s As ZTupleVector", "zvec_", n.c_str());
}

void ZuiExportHelperVBN_DOTNET::ExportErrorVarHandling() {
  ZuiExportHelperDOTNET::ExportErrorVarHandling();
  tryDepth = 0;
  lastWasJump = false;
  blocks.Reset(currentProc);
  hasParStart = ProcedureStartsThreads();
}

void ZuiExportHelperVBN_DOTNET::WriteProcedureEnd(bool) {
  // An exception that leaves the procedure releases what it made first.
  if (usesExceptions && HasLocalsOrCopies()) {
    --indentLevel;
    EmitLine("Catch ZephExpDefaultException As ZarvikException");
    ++indentLevel;
    WriteReleasesOnLeaving();
    EmitLine("Throw ZephExpDefaultException");
    --indentLevel;
    EmitLine("End Try");
  }
  const bool main = currentProc && currentProc->GetKind() == 0;
  // The harness of test mode 2 reads the main procedure's verdict.
  if (testMode == 2 && main && vars.Find("AutoTestIsCorrect")) {
    WriteIndent();
    Write("%s = (%s%s.I() = 1)\n", "Global_AutoTestIsCorrect", "zv_", "AutoTestIsCorrect");
    WriteNewline();
  }
  if (main) {
    WriteLocalReleases(true);
    WriteNewline();
    WriteLocalReleases(false);
    WriteNewline();
  }
  if (hasParStart) {
    WriteIndent();
    Write("End Using\n");
  }
}

void ZuiExportHelperVBN_DOTNET::DeclareLocalVariables() {
  currentLine = nullptr;
  // A global the procedure writes is declared as its working copy.
  const std::vector<ExportVariable> declared = vars.LocalsAndWrittenGlobals();
  bool iconicLocals = false, controlLocals = !errorVars.empty(), vectorLocals = false;
  for (const ExportVariable &var : declared)
    (var.dimension > 0 ? vectorLocals : var.iconic ? iconicLocals : controlLocals) = true;
  if (hasParStart) {
    WriteNewline();
    WriteIndent();
    Write("Using context As New ZephThreadContext()\n");
    WriteIndent();
    WriteNewline();
    WriteComment(" +++ Threading variables ");
    WriteIndent();
    Write("Dim devThread As ZephThread\n");
  }
  WriteNewline();
  if (needsSystemObject) {
    WriteLineIndent();
    Write("Dim  sys As New ZSystem()\n");
  }
  if (needsTempStack) {
    WriteNewline();
    WriteComment(" Stack for temporary objects ");
    WriteLineIndent();
    Write("Dim  OTemp(10) As ZObject\n");
  }
  for (int pass = 0; pass < 2; ++pass) {
    const bool iconic = pass == 0;
    if (!(iconic ? iconicLocals : controlLocals))
      continue;
    WriteNewline();
    WriteComment(iconic ? " Local iconic variables " : " Local control variables ");
    if (!iconic && !errorVars.empty()) {
      if (!needsSystemObject) {
        WriteLineIndent();
        Write("Dim  sys As New ZSystem\n");
      }
      DeclareErrorVariables();
    }
    for (const ExportVariable &var : declared)
      if (var.iconic == iconic && var.dimension == 0 && (iconic || !errorVars.count(var.name))) {
        const bool global = var.role == ExportVariable::Global;
        WriteLineIndent();
        if (iconic)
          Write("Dim %s%s As ZObject = Nothing\n", global ? "ExpTmpLocalVar_" : "zo_", var.name.c_str());
        else
          Write("Dim %s%s As ZTuple = New ZTuple\n", global ? "ExpTmpLocalVar_" : "zv_", var.name.c_str());
      }
  }
  if (vectorLocals) {
    WriteNewline();
    WriteComment(" Local vector variables ");
    for (const ExportVariable &var : vars.Locals())
      if (var.dimension > 0) {
        const char *type = var.iconic ? "ZObjectVector" : "ZTupleVector";
        WriteLineIndent();
        Write("Dim %s%s As %s = new %s(%d)\n", "zvec_", var.name.c_str(), type, type, var.dimension);
      }
  }
  DeclareInputCopies();
  // Every call releases the object it overwrites, so each iconic variable
  // holds an (empty) object from the start.
  std::vector<std::string> initIconic;
  for (const ExportVariable &var : vars.Locals())
    if (var.iconic && var.dimension == 0 && NeedsRelease(var.name))
      initIconic.push_back("zo_" + var.name);
  if (currentProc && currentProc->GetKind() != 0 && currentProc->GetInterface())
    for (ZenParamDescr *param : currentProc->GetInterface()->GetParams(1))
      if (param->GetType().dimension == 0)
        initIconic.push_back("zo_" + param->GetName());
  if (!initIconic.empty()) {
    WriteNewline();
    WriteComment(" Initialize local and output iconic variables ");
    for (const std::string &name : initIconic) {
      WriteLineIndent();
      Write("ZOperatorSet.GenEmptyObj(%s)\n", name.c_str());
    }
  }
  if (currentProc && currentProc->GetKind() != 0) {
    WriteNewline();
    WriteComment(" Initialize local and output control variables ");
    ZenProcInterface *iface = currentProc->GetInterface();
    for (ZenParamDescr *param : iface ? iface->GetParams(3) : std::vector<ZenParamDescr *>()) {
      WriteLineIndent();
      if (param->GetType().dimension > 0)
        Write("%s%s = new ZTupleVector(%d)\n", "zvec_", param->GetName().c_str(), param->GetType().dimension);
      else
        Write("%s%s = new ZTuple()\n", "zv_", param->GetName().c_str());
    }
  }
  WriteNewline();
  if (usesExceptions && HasLocalsOrCopies()) {
    EmitLine("Try");
    ++indentLevel;
  }
}
