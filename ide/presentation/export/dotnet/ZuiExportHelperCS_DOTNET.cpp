#include "presentation/export/dotnet/ZuiExportHelperCS_DOTNET.h"

#include "presentation/export/ExportCSharpLiterals.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <cstdio>

ZuiExportHelperCS_DOTNET::ZuiExportHelperCS_DOTNET() { indentWidth = 2; }

std::string ZuiExportHelperCS_DOTNET::StringLiteral(const std::string &text) const {
  return CSharpStringLiteral(text);
}

void ZuiExportHelperCS_DOTNET::WriteFileHeader() {
  Write("//\n");
  Write("%s\n", BuildFileHeaderText("// ", "ZARVIK/.NET (C#)").c_str());
  Write("//\n");
}

void ZuiExportHelperCS_DOTNET::WriteIncludes(bool) {
  if (useTemplate)
    Write("\nusing System;");
  if (useTemplate && usesStop)
    Write("\nusing System.Windows.Forms;");
  Write("\nusing ZarvikDotNet;\n");
  Write("\n");
}

void ZuiExportHelperCS_DOTNET::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                                                 const std::string &) {
  if (useTemplate) {
    WriteComment("  This file is intended to be used with the ZephrelTemplate or");
    WriteComment("  ZephrelTemplateWPF projects located under %ZARVIKEXAMPLES%\\c#");
  }
  ScanUsedFeatures(program, procedures);
  WriteIncludes(program != nullptr);
  WriteModuleBegin(std::string());
  WriteTestHarness(program != nullptr);
  DeclareGlobalVariables();
  // The template project shows a program's stop as a message box.
  if (usesStop && useTemplate)
    Write("  public void ZephrelStop()\n  {\n"
          "    MessageBox.Show(\"Press button to continue\", \"Program stop\");\n  }\n\n");
}

void ZuiExportHelperCS_DOTNET::WriteModuleBegin(const std::string &) {
  if (!nameSpace.empty()) {
    std::string joined;
    for (const std::string &part : nameSpace)
      joined += (joined.empty() ? "" : ".") + part;
    Write("namespace %s\n{\n", joined.c_str());
    WriteNewline();
  }
  Write("public partial class %s\n{\n", "ZephrelExport");
  ++indentLevel;
  if (testMode == 2) {
    WriteNewline();
    WriteIndent();
    Write("static bool %s = false;", "Global_AutoTestIsCorrect");
    WriteNewline();
    WriteNewline();
  }
}

void ZuiExportHelperCS_DOTNET::WriteTestHarness(bool program) {
  if (useTemplate) {
    Write("  public ZTuple %s%s;\n\n", "zv_", "ExpDefaultWinHandle");
    return;
  }
  const char *E = "ZephrelExport";
  const char *O = "ZOperatorSet";
  Write("#if !(NO_EXPORT_MAIN || NO_EXPORT_APP_MAIN)");
  WriteNewline();
  auto settings = [&]() {
    Write("    %s.SetSystem(\"width\", 512);\n", O);
    Write("    %s.SetSystem(\"height\", 512);\n", O);
    Write("    if (ZarvikAPI.isWindows)\n");
    Write("      ZOperatorSet.SetSystem(\"use_window_thread\",\"true\");\n");
  };
  if (testMode == 1) {
    Write("  public %s(string log_file)\n  {\n", E);
    settings();
    Write("    try\n    {\n      action();\n    }\n    catch(ZarvikException)\n    {\n      return;\n    }\n");
    Write("    if (log_file != \"\")\n    {\n      ZTuple AutotestFileHandle;\n");
    Write("      %s.OpenFile(log_file, \"append\", out AutotestFileHandle);\n", O);
    Write("      %s.FwriteString(AutotestFileHandle, \"ok\");\n", O);
    Write("      %s.CloseFile(AutotestFileHandle);\n", O);
    Write("    }\n  }\n");
  } else if (testMode == 2) {
    const char *G = "Global_AutoTestIsCorrect";
    Write("  public %s(string log_file)\n  {\n", E);
    settings();
    Write("    ZTuple run_t, start_t, end_t;\n");
    Write("    ZOperatorSet.CountSeconds(out start_t);\n");
    Write("    try\n    {\n      action();\n    }\n    catch(ZarvikException)\n    {\n      %s = false;\n    }\n", G);
    Write("    ZOperatorSet.CountSeconds(out end_t);\n");
    Write("    run_t = end_t - start_t;\n");
    Write("    ZTuple AutotestFileHandle;\n");
    Write("    %s.OpenFile(log_file == \"\" ? \"standard\" : log_file, \"output\", out AutotestFileHandle);\n", O);
    Write("    string aName = System.Reflection.Assembly.GetEntryAssembly().Location;\n");
    auto put = [&](const std::string &value) {
      Write("    %s.FwriteString(AutotestFileHandle, %s);\n", O, value.c_str());
    };
    const std::string verdict = std::string("!") + G + "?\"1\":\"0\"";
    for (const char *suite : {"<testsuites tests=\\\"1\\\" failures=\\\"", "  <testsuite tests=\\\"1\\\" failures=\\\""}) {
      put(std::string("\"") + suite + "\"");
      put(verdict);
      put("\"\\\" errors=\\\"\"");
      put(verdict);
      put("\"\\\" time=\\\"\"");
      put("run_t");
      put("\"\\\" name=\\\"InterfaceTest\\\">\\n\"");
    }
    put("\"    <testcase name=\\\"\"");
    put("aName");
    put("\"\\\" status=\\\"run\\\" time=\\\"\"");
    put("run_t");
    put("\"\\\" classname=\\\"\\\">\\n\"");
    put("\"    </testcase>\\n\"");
    put("\"  </testsuite>\\n\"");
    put("\"</testsuites>\\n\"");
    Write("    %s.CloseFile(AutotestFileHandle);\n", O);
    Write("  }\n");
  } else if (program) {
    Write("  public %s()\n  {\n", E);
    Write("    // Default settings used in Zephrel\n");
    settings();
    Write("    action();\n  }\n");
  }
  Write("#endif");
  WriteNewline();
  WriteNewline();
}

void ZuiExportHelperCS_DOTNET::DeclareGlobalVariables() {
  if (!collection)
    return;
  if (!nameSpace.empty() && !(collection->iconicGlobals.empty() && collection->controlGlobals.empty()))
    WriteComment("Note global variables cannot be shared across exports with different namespace");
  for (const std::string &name : collection->iconicGlobals) {
    Write("  ZObject  %s = null;", name.c_str());
    WriteNewline();
  }
  for (const std::string &name : collection->controlGlobals) {
    Write("  ZTuple  %s;", name.c_str());
    WriteNewline();
  }
  for (const std::string &name : collection->iconicVectorGlobals) {
    Write("  ZObjectVector  %s = new ZObjectVector(%d);", name.c_str(), GlobalVectorDim(name));
    WriteNewline();
  }
  for (const std::string &name : collection->controlVectorGlobals) {
    Write("  ZTupleVector   %s = new ZTupleVector(%d);", name.c_str(), GlobalVectorDim(name));
    WriteNewline();
  }
}

void ZuiExportHelperCS_DOTNET::WriteGlobalVariableAccessors(bool declarationsOnly) {
  if (!collection || declarationsOnly)
    return;
  auto accessors = [this](const std::string &n, const char *type) {
    const char *N = n.c_str();
    Write("  %s %s%s()\n  {\n    return %s;\n  }\n", type, "ExpGetGlobalVar_", N, N);
    Write("  void %s%s(%s val)\n  {\n    if (%s!=val)\n    {\n      if (%s!=null)\n        %s.Dispose();\n"
          "      %s = val;\n    }\n  }\n\n",
          "ExpSetGlobalVar_", N, type, N, N, N, N);
  };
  for (const std::string &n : collection->iconicGlobals)
    accessors(n, "ZObject");
  for (const std::string &n : collection->controlGlobals)
    accessors(n, "ZTuple");
}

void ZuiExportHelperCS_DOTNET::WriteMainGuardBegin() {
  if (!useTemplate) {
    Write("#if !NO_EXPORT_MAIN");
    WriteNewline();
  }
}

void ZuiExportHelperCS_DOTNET::WriteMainGuardEnd() {
  if (!useTemplate) {
    Write("#endif");
    WriteNewline();
    WriteNewline();
  }
}

void ZuiExportHelperCS_DOTNET::WriteAppMain() {
  if (!useTemplate)
    return;
  Write("  public void InitZarvik()\n  {\n    // Default settings used in Zephrel\n");
  Write("    %s.SetSystem(\"width\", 512);\n", "ZOperatorSet");
  Write("    %s.SetSystem(\"height\", 512);\n", "ZOperatorSet");
  Write("  }\n\n");
  Write("  public void RunZarvik(ZTuple %s)\n  {\n", "Window");
  Write("    %s%s = %s;\n", "zv_", "ExpDefaultWinHandle", "Window");
  Write("    action();\n  }\n");
}

void ZuiExportHelperCS_DOTNET::WriteFileEnd() { WriteClassEnd(singleProcedure != 0); }

void ZuiExportHelperCS_DOTNET::WriteClassEnd(bool noApplication) {
  Write("\n}\n");
  if (indentLevel > 0)
    --indentLevel;
  if (!useTemplate && !noApplication) {
    const char *E = "ZephrelExport";
    Write("#if !(NO_EXPORT_MAIN || NO_EXPORT_APP_MAIN)");
    WriteNewline();
    Write("public class %sApp\n{\n  static void Main(string[] args)\n  {\n", E);
    if (testMode == 1 || testMode == 2)
      Write("    if (args.Length > 0)\n      new %s(args[args.Length-1]);\n    else\n      new %s(\"\");\n", E, E);
    else
      Write("    new %s();\n", E);
    Write("  }\n}\n#endif");
    WriteNewline();
  }
  if (!nameSpace.empty()) {
    WriteNewline();
    Write("} // end namespace\n");
  }
}

void ZuiExportHelperCS_DOTNET::WriteProcedureHead(const std::string &name, bool isPublic, bool) {
  Write("%s void %s", isPublic ? "public" : "private", name.c_str());
}

void ZuiExportHelperCS_DOTNET::WriteMainProcedureHead() { Write("public void action()"); }

void ZuiExportHelperCS_DOTNET::WriteInputIconicParam(const std::string &n) { Write("ZObject %s%s", "zo_", n.c_str()); }
void ZuiExportHelperCS_DOTNET::WriteInputIconicVectorParam(int, const std::string &n) {
  Write("ZObjectVector %s%s", "zvec_", n.c_str());
}
void ZuiExportHelperCS_DOTNET::WriteOutputIconicParam(const std::string &n) { Write("out ZObject %s%s", "zo_", n.c_str()); }
void ZuiExportHelperCS_DOTNET::WriteOutputIconicVectorParam(int, const std::string &n) {
  Write("out ZObjectVector %s%s", "zvec_", n.c_str());
}
void ZuiExportHelperCS_DOTNET::WriteInputControlParam(const std::string &n) { Write("ZTuple %s%s", "zv_", n.c_str()); }
void ZuiExportHelperCS_DOTNET::WriteInputControlVectorParam(int, const std::string &n) {
  Write("ZTupleVector %s%s", "zvec_", n.c_str());
}
void ZuiExportHelperCS_DOTNET::WriteOutputControlParam(const std::string &n) { Write("out ZTuple %s%s", "zv_", n.c_str()); }
void ZuiExportHelperCS_DOTNET::WriteOutputControlVectorParam(int, const std::string &n) {
  Write("out ZTupleVector %s%s", "zvec_", n.c_str());
}

void ZuiExportHelperCS_DOTNET::ExportErrorVarHandling() {
  ZuiExportHelperDOTNET::ExportErrorVarHandling();
  tryDepth = 0;
  lastWasJump = false;
  switchSections.clear();
  hasParStart = ProcedureStartsThreads();
}

void ZuiExportHelperCS_DOTNET::WriteProcedureEnd(bool) {
  // An exception that leaves the procedure releases what it made first.
  if (usesExceptions && HasLocalsOrCopies()) {
    --indentLevel;
    EmitLine("}");
    EmitLine("catch (ZarvikException ZephExpDefaultException)");
    EmitLine("{");
    ++indentLevel;
    WriteReleasesOnLeaving();
    EmitLine("throw ZephExpDefaultException;");
    --indentLevel;
    EmitLine("}");
  }
  const bool main = currentProc && currentProc->GetKind() == 0;
  // The harness of test mode 2 reads the main procedure's verdict.
  if (testMode == 2 && currentProc && currentProc->GetKind() == 0 && vars.Find("AutoTestIsCorrect")) {
    WriteIndent();
    Write("%s = %s%s.I == 1;\n", "Global_AutoTestIsCorrect", "zv_", "AutoTestIsCorrect");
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
    Write("}\n");
  }
}

void ZuiExportHelperCS_DOTNET::DeclareLocalVariables() {
  currentLine = nullptr;
  if (hasParStart) {
    // Threads started here end with the context: the body is its block.
    WriteIndent();
    Write("using (ZephThreadContext context = new ZephThreadContext())\n");
    WriteIndent();
    Write("{\n");
    WriteComment(" +++ Threading variables ");
    WriteIndent();
    Write("ZephThread devThread;\n");
    WriteNewline();
  }
  // C# reads nothing that is not definitely assigned: locals start empty
  // and out parameters are set before the first line can return.
  // A global the procedure writes is declared as its working copy.
  const std::vector<ExportVariable> declared = vars.LocalsAndWrittenGlobals();
  auto declareList = [&](const char *type, bool iconic, const char *init) {
    bool any = false;
    for (const ExportVariable &var : declared) {
      if (var.iconic != iconic || var.dimension > 0 || (!iconic && errorVars.count(var.name)))
        continue;
      if (!any || column > 45) {
        if (any) {
          WriteDeclarationEnd();
          WriteNewline();
        }
        WriteLineIndent();
        ResetColumn();
        Write("%s ", type);
      } else {
        Write(", ");
      }
      any = true;
      const std::string name = var.role == ExportVariable::Global ? WorkingCopy(var.name)
                                                                   : (iconic ? "zo_" : "zv_") + var.name;
      Write("%s%s", name.c_str(), init);
    }
    if (any) {
      WriteDeclarationEnd();
      WriteNewline();
    }
  };
  bool iconicLocals = false, controlLocals = !errorVars.empty(), vectorLocals = false;
  for (const ExportVariable &var : declared)
    (var.dimension > 0 ? vectorLocals : var.iconic ? iconicLocals : controlLocals) = true;
  if (needsSystemObject) {
    WriteLineIndent();
    Write("ZSystem sys = new ZSystem();\n");
  }
  if (needsTempStack) {
    WriteNewline();
    WriteComment(" Stack for temporary objects ");
    WriteLineIndent();
    Write("ZObject[] OTemp = new ZObject[20];\n");
  }
  if (iconicLocals) {
    WriteNewline();
    WriteComment(" Local iconic variables ");
    declareList("ZObject", true, "=null");
  }
  if (controlLocals) {
    WriteNewline();
    WriteComment(" Local control variables ");
    DeclareErrorVariables();
    declareList("ZTuple", false, " = new ZTuple()");
  }
  if (vectorLocals) {
    WriteNewline();
    WriteComment(" Local vector variables ");
    for (const ExportVariable &var : vars.Locals())
      if (var.dimension > 0) {
        const char *type = var.iconic ? "ZObjectVector" : "ZTupleVector";
        WriteLineIndent();
        Write("%s %s%s = new %s(%d);\n", type, "zvec_", var.name.c_str(), type, var.dimension);
      }
  }
  DeclareInputCopies();
  // Every call releases the object it overwrites, so each iconic variable
  // holds an (empty) object from the start.
  std::vector<std::string> lines;
  for (const ExportVariable &var : vars.Locals())
    if (var.iconic && var.dimension == 0 && NeedsRelease(var.name))
      lines.push_back("ZOperatorSet.GenEmptyObj(out zo_" + var.name + ");");
  if (currentProc && currentProc->GetKind() != 0) {
    ZenProcInterface *iface = currentProc->GetInterface();
    for (int g = 1; g < 4 && iface; g += 2)
      for (ZenParamDescr *param : iface->GetParams(g)) {
        const int dimension = param->GetType().dimension;
        if (dimension > 0)
          lines.push_back("zvec_" + param->GetName() + " = new " + (g == 1 ? "ZObjectVector" : "ZTupleVector") +
                          "(" + std::to_string(dimension) + ");");
        else
          lines.push_back(g == 1 ? "ZOperatorSet.GenEmptyObj(out zo_" + param->GetName() + ");"
                                 : "zv_" + param->GetName() + " = new ZTuple();");
      }
  }
  if (!lines.empty()) {
    WriteNewline();
    WriteComment(" Initialize local and output iconic variables ");
    for (const std::string &text : lines) {
      WriteLineIndent();
      Write("%s\n", text.c_str());
    }
  }
  WriteNewline();
  if (usesExceptions && HasLocalsOrCopies()) {
    EmitLine("try");
    EmitLine("{");
    ++indentLevel;
  }
}
