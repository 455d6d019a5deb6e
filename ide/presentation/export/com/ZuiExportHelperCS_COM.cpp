#include "presentation/export/com/ZuiExportHelperCS_COM.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportCSharpLiterals.h"
#include "presentation/export/c/ExportCLiterals.h"

ZuiExportHelperCS_COM::ZuiExportHelperCS_COM() { indentWidth = 2; }

std::string ZuiExportHelperCS_COM::StringConstant(const std::string &text) const { return CSharpStringLiteral(text); }

std::string ZuiExportHelperCS_COM::RealConstant(double value) const {
  std::string text = CRealLiteral(value);
  if (text.front() == '(')
    return text == "(0.0/0.0)" ? "double.NaN" : text[1] == '-' ? "double.NegativeInfinity" : "double.PositiveInfinity";
  return text;
}

std::string ZuiExportHelperCS_COM::Release(const std::string &ref) const {
  return "if (" + ref + " != null) Marshal.ReleaseComObject(" + ref + ");";
}

void ZuiExportHelperCS_COM::WriteFileHeader() {
  Write("//\n");
  Write("%s\n", BuildFileHeaderText("// ", "ZARVIK/COM (C#)").c_str());
  Write("//\n");
}

void ZuiExportHelperCS_COM::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                                              const std::string &) {
  programExported = program != nullptr;
  if (useTemplate) {
    Write("//  This file is intended to be used with the project ZephrelTemplate\n");
    Write("//  which can be found in %%ZARVIKEXAMPLES%%\\c#\\ZephrelTemplateCOM\\\n");
    Write("//\n");
  }
  ScanUsedFeatures(program, procedures);
  WriteIncludes(program != nullptr);
  WriteModuleBegin(std::string());
  const char *O = "Op";
  auto settings = [&]() {
    Write("    ZOperatorSetX %s = new ZOperatorSetX();\n", O);
    Write("    %s.SetSystem(\"legacy_handle_mode\", \"true\");\n", O);
    Write("    %s.SetSystem(\"width\", 512);\n", O);
    Write("    %s.SetSystem(\"height\", 512);\n", O);
  };
  if (useTemplate) {
    Write("  public object %s%s;\n\n", "zv_", "ExpDefaultWinHandle");
  } else if (programExported) {
    // The constructor runs the program; without a program there is
    // nothing to run.
    Write("#if !NO_EXPORT_APP_MAIN\n");
    if (testMode != 0) {
      Write("  public %s(string log_file)\n  {\n", "ZephrelExport");
      settings();
      Write("    try\n    {\n      action();\n    }\n    catch(COMException)\n    {\n      return;\n    }\n");
      Write("    object AutotestFileHandle;\n");
      Write("    %s.OpenFile(log_file, \"append\", out AutotestFileHandle);\n", O);
      Write("    %s.FwriteString(AutotestFileHandle, \"ok\");\n", O);
      Write("    %s.CloseFile(AutotestFileHandle);\n", O);
    } else {
      Write("  public %s()\n  {\n    // Default settings used in Zephrel\n", "ZephrelExport");
      settings();
      Write("    action();\n");
    }
    Write("  }\n#endif\n\n");
  }
  WriteHelperRoutines();
}

void ZuiExportHelperCS_COM::WriteIncludes(bool program) {
  Write("\nusing System;");
  Write("\nusing System.Runtime.InteropServices;");
  // Without a program no scan has run: a stop is not known here.
  if (program && stopUsed && useTemplate)
    Write("\nusing System.Windows.Forms;");
  Write("\nusing ZARVIKXLib;\n\n");
}

void ZuiExportHelperCS_COM::WriteModuleBegin(const std::string &) {
  Write("public partial class %s\n{\n", "ZephrelExport");
  ++indentLevel;
}

void ZuiExportHelperCS_COM::WriteModuleEnd() {
  WriteOwedHelperRoutines();
  Write("\n}\n");
  if (indentLevel > 0)
    --indentLevel;
}

void ZuiExportHelperCS_COM::WriteAppMain() {
  if (!useTemplate)
    return;
  Write("  public void InitZarvik()\n  {\n    // Default settings used in Zephrel\n");
  Write("    ZOperatorSetX %s = new ZOperatorSetX();\n", "Op");
  Write("    %s.SetSystem(\"legacy_handle_mode\", \"true\");\n", "Op");
  Write("    %s.SetSystem(\"width\", 512);\n", "Op");
  Write("    %s.SetSystem(\"height\", 512);\n", "Op");
  Write("  }\n\n");
  Write("  public void RunZarvik(ZWindowX %s)\n  {\n", "Window");
  Write("    %s%s = %s.ZarvikID;\n", "zv_", "ExpDefaultWinHandle", "Window");
  Write("    action();\n  }\n");
}

void ZuiExportHelperCS_COM::WriteFileEnd() {
  WriteOwedHelperRoutines();
  Write("\n}\n");
  if (indentLevel > 0)
    --indentLevel;
  if (useTemplate || singleProcedure != 0 || !programExported)
    return;
  const char *E = "ZephrelExport";
  Write("#if !NO_EXPORT_APP_MAIN\n");
  Write("public class %sApp\n{\n  static void Main(string[] args)\n  {\n", E);
  if (testMode != 0)
    Write("    %s ZephExp;\n    if (args.Length > 0)\n      ZephExp = new %s(args[args.Length-1]);\n    else\n"
          "      ZephExp = new %s(\"dummy_log_file.csv\");\n",
          E, E, E);
  else
    Write("    new %s();\n", E);
  Write("  }\n}\n#endif\n");
}

void ZuiExportHelperCS_COM::WriteProcedureHead(const std::string &name, bool, bool) {
  Write("public void %s ", name.c_str());
}

void ZuiExportHelperCS_COM::WriteMainProcedureHead() { Write("private void action()"); }

void ZuiExportHelperCS_COM::WriteInputIconicParam(const std::string &n) {
  Write("ZUntypedObjectX %s%s", "zo_", n.c_str());
}
void ZuiExportHelperCS_COM::WriteOutputIconicParam(const std::string &n) {
  Write("out ZUntypedObjectX %s%s", "zo_", n.c_str());
}
void ZuiExportHelperCS_COM::WriteInputControlParam(const std::string &n) { Write("object %s%s", "zv_", n.c_str()); }
void ZuiExportHelperCS_COM::WriteOutputControlParam(const std::string &n) {
  Write("out object %s%s", "zv_", n.c_str());
}

bool ZuiExportHelperCS_COM::NeedsNullInit(const ExportVariable &var) const {
  // An object is read by its release before every call that writes it.
  if (!currentProc || var.iconic)
    return true;
  const std::vector<int> depths = ComputeLineDepths(currentProc);
  const char *name = var.name.c_str();
  auto reads = [&](ZenProcLine *line) {
    for (uint64_t i = 0; i < line->GetParamCount(2); ++i) {
      const ZenParseTree *tree = line->GetParam(2, i)->GetTree();
      if (tree && tree->CountVariableName(name) > 0)
        return true;
    }
    return false;
  };
  bool raising = true;
  for (uint64_t i = 0; i < currentProc->GetLineCount(); ++i) {
    ZenProcLine *line = currentProc->GetLine(i);
    if (!ExportVariables::IsCodeLine(line))
      continue;
    if (reads(line))
      return true;
    const std::string &op = line->GetOperatorName();
    if (op == "dev_set_check" || op == "set_check") {
      const std::string mode = ConstantText(line, 0);
      if (mode == "give_error" || mode == "~give_error")
        raising = mode == "give_error";
      continue;
    }
    if (depths[i] != 0 || !raising)
      continue;
    if (op == "dev_get_window" || op == "assign_at")
      continue;
    for (uint64_t k = 0; k < line->GetParamCount(3); ++k)
      if (line->GetParamText(3, k) == var.name)
        return false;
  }
  return true;
}

bool ZuiExportHelperCS_COM::GuardsBody() const { return exceptionsUsed && (iconicLocals || !inputCopies.empty()); }

void ZuiExportHelperCS_COM::DeclareLocalVariables() {
  currentLine = nullptr;
  switchSections.clear();
  EmitLine("ZOperatorSetX Op = new ZOperatorSetX();");
  EmitLine("ZTupleX Tuple = new ZTupleX();");
  if (!useTemplate)
    EmitLine("ZephWindowStackX COMExpWinHandleStack = new ZephWindowStackX();");
  if (checksOff || exceptionsUsed)
    EmitLine("ZSystemX sys = new ZSystemX();");
  if (replacesElements)
    EmitLine("int TmpIndex;");
  if (iconicClash) {
    WriteNewline();
    WriteComment(" Stack for temporary objects ");
    EmitLine("ZUntypedObjectX[] OTemp = new ZUntypedObjectX[20];");
    EmitLine("long SP_O = 0;");
  }
  if (controlClash) {
    WriteNewline();
    WriteComment(" Stack for temporary control variables ");
    EmitLine("object[] CTemp = new object[20];");
    EmitLine("long SP_C = 0;");
  }
  // Every local starts empty: C# reads nothing that is not assigned.
  auto declareList = [this](const char *type, bool iconic) {
    bool any = false;
    ResetColumn();
    for (const ExportVariable &var : vars.Locals()) {
      if (var.iconic != iconic || (!iconic && errorVariables.count(var.name)))
        continue;
      // A variable no exported statement refers to is not declared (the
      // template project's window operations are comments).
      if (!ExportVariables::IsUsedByCode(currentProc, var.name,
                                         useTemplate ? ExportVariables::IsWindowOperator : nullptr))
        continue;
      if (!any || column > 45) {
        if (any)
          Write(";");
        WriteNewline();
        ResetColumn();
        WriteIndent();
        Write("%s ", type);
      } else {
        Write(", ");
      }
      any = true;
      Write("%s%s%s", iconic ? "zo_" : "zv_", var.name.c_str(), NeedsNullInit(var) ? "=null" : "");
    }
    if (any)
      Write(";\n");
  };
  iconicLocals = false;
  bool controlLocals = !errorVariables.empty();
  for (const ExportVariable &var : vars.Locals())
    (var.iconic ? iconicLocals : controlLocals) = true;
  if (iconicLocals) {
    WriteNewline();
    WriteComment(" Local iconic variables ");
    declareList("ZUntypedObjectX", true);
    WriteNewline();
  }
  for (const std::string &name : inputCopies) {
    EmitLine("ZUntypedObjectX zo_" + name + "_COPY_INP_TMP;");
    EmitLine("Op.CopyObj(zo_" + name + ",out zo_" + name + "_COPY_INP_TMP,1,-1);");
  }
  if (!inputCopies.empty())
    WriteNewline();
  if (controlLocals) {
    WriteNewline();
    WriteComment(" Local control variables ");
    DeclareErrorVariables();
    declareList("object", false);
    WriteNewline();
  }
  // Outputs are assigned before anything can return; locals hold an
  // object for the release before their first write.
  WriteComment(" Initialize local and output iconic variables ");
  InitIconicVariables([](const std::string &ref) { return "Op.GenEmptyObj(out " + ref + ");"; });
  if (currentProc && !currentProc->IsMain())
    for (ZenParamDescr *param : currentProc->GetInterface()->GetParams(3))
      EmitLine("zv_" + param->GetName() + " = null;");
  WriteNewline();
  if (GuardsBody()) {
    EmitLine("try");
    EmitLine("{");
    ++indentLevel;
  }
}

void ZuiExportHelperCS_COM::WriteProcedureEnd(bool) {
  currentLine = nullptr;
  if (GuardsBody()) {
    // On an exception the procedure's COM objects are released and the
    // exception is passed on.
    --indentLevel;
    EmitLine("}");
    EmitLine("catch (COMException ZephExpDefaultException)");
    EmitLine("{");
    ++indentLevel;
    WriteCopyReleases();
    WriteLocalIconicReleases();
    EmitLine("throw ZephExpDefaultException;");
    --indentLevel;
    EmitLine("}");
  }
  if (currentProc && currentProc->IsMain()) {
    WriteLocalIconicReleases();
    WriteNewline();
  }
}

void ZuiExportHelperCS_COM::CopyIconicInput(const std::string &ref) {
  EmitLine("Op.CopyObj(" + ref + ",out OTemp[SP_O],1,-1);");
  EmitLine("SP_O++;");
}

void ZuiExportHelperCS_COM::CopyControlInput(const std::string &ref) {
  EmitLine("CTemp[SP_C] = " + ref + ";");
  EmitLine("SP_C++;");
}

void ZuiExportHelperCS_COM::ReleaseIconicOutputs(ZenProcLine *line) {
  for (uint64_t i = 0; i < line->GetParamCount(1); ++i)
    EmitLine(Release(IconicRef(ExportVariables::VariableName(line->GetParam(1, i)->GetTree()))));
}

void ZuiExportHelperCS_COM::ReleaseIconicCopy(long number) {
  EmitLine("Marshal.ReleaseComObject(OTemp[SP_O-" + std::to_string(number + 1) + "]);");
}
