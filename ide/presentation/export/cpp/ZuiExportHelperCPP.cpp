#include "presentation/export/cpp/ZuiExportHelperCPP.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/lines/ZenProcLine.h"
#include "infra/ZbException.h"

ZuiExportHelperCPP::ZuiExportHelperCPP() { writesPrototypes = true; }

void ZuiExportHelperCPP::WriteComment(const std::string &text) {
  std::string safe = text;
  if (!safe.empty() && safe.back() == '\\')
    safe += ' ';
  ZuiExportHelper::WriteComment(safe);
}

void ZuiExportHelperCPP::WriteFileHeader() {
  const std::string rule(79, '/');
  Write("%s\n", rule.c_str());
  Write("%s\n", BuildFileHeaderText("// ", "ZARVIK/C++").c_str());
  Write("%s\n", rule.c_str());
}

void ZuiExportHelperCPP::WriteIncludes(bool program) {
  Write("#include \"ZarvikCpp.h\"\n");
  Write("#include \"ZephThread.h\"\n");
  if (collection)
    for (const std::string &dir : collection->packageRoots) {
      size_t cut = dir.find_last_of('\\');
      Write("#include \"ZCPP%s.h\"\n", (cut == std::string::npos ? dir : dir.substr(cut + 1)).c_str());
    }
  Write("\n\n\n");
  Write("using namespace %s;", "ZarvikCpp");
  WriteNewline();
  WriteNewline();
  if (testMode == 2 && program) {
    Write("static bool %s = false;", "Global_AutoTestIsCorrect");
    WriteNewline();
    WriteNewline();
    WriteNewline();
  }
}

void ZuiExportHelperCPP::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &,
                                           const std::string &) {
  WriteIncludes(program != nullptr);
  WriteModuleBegin(std::string());
  DeclareGlobalVariables();
}

void ZuiExportHelperCPP::WriteModuleBegin(const std::string &) {
  if (nameSpace.empty())
    return;
  if (nameSpace.size() > 1)
    Write("// Note: Nested namespace definition requires C++17\n");
  std::string joined;
  for (const std::string &part : nameSpace)
    joined += (joined.empty() ? "" : "::") + part;
  Write("namespace %s\n{\n", joined.c_str());
  WriteNewline();
}

void ZuiExportHelperCPP::WriteModuleEnd() {
  if (nameSpace.empty())
    return;
  WriteNewline();
  Write("} // end namespace\n");
}

void ZuiExportHelperCPP::WriteFileEnd() { WriteModuleEnd(); }

void ZuiExportHelperCPP::DeclareGlobalVariables() {
  if (!collection)
    return;
  if (!nameSpace.empty() && !(collection->iconicGlobals.empty() && collection->controlGlobals.empty() &&
                              collection->iconicVectorGlobals.empty() && collection->controlVectorGlobals.empty()))
    WriteComment("Note global variables cannot be shared across exports with different namespace");
  for (const std::string &name : collection->iconicGlobals) {
    Write("ZObject  %s;", name.c_str());
    WriteNewline();
  }
  for (const std::string &name : collection->controlGlobals) {
    Write("ZTuple  %s;", name.c_str());
    WriteNewline();
  }
  auto dimension = [this](const std::string &name) {
    auto found = collection->globalDimensions.find(name);
    return found == collection->globalDimensions.end() ? std::string() : "(" + std::to_string(found->second) + ")";
  };
  for (const std::string &name : collection->iconicVectorGlobals) {
    Write("ZObjectVector  %s%s;", name.c_str(), dimension(name).c_str());
    WriteNewline();
  }
  for (const std::string &name : collection->controlVectorGlobals) {
    Write("ZTupleVector   %s%s;", name.c_str(), dimension(name).c_str());
    WriteNewline();
  }
}

void ZuiExportHelperCPP::WriteGlobalVariableAccessors(bool declarationsOnly) {
  if (!collection)
    return;
  const char *G = "ExpGetGlobalVar_";
  const char *S = "ExpSetGlobalVar_";
  if (declarationsOnly) {
    for (const std::string &n : collection->usedIconicGlobals) {
      Write("extern ZObject %s%s(void);\nextern void %s%s(ZObject obj);\n", G, n.c_str(), S, n.c_str());
      Write("extern ZObject %s;\n", n.c_str());
    }
    for (const std::string &n : collection->usedControlGlobals) {
      Write("extern ZTuple %s%s(void);\nextern void %s%s(ZTuple val);\n", G, n.c_str(), S, n.c_str());
      Write("extern ZTuple %s;\n", n.c_str());
    }
    // Global vectors are used under their own names.
    for (const std::string &n : collection->usedIconicVectorGlobals)
      Write("extern ZObjectVector %s;\n", n.c_str());
    for (const std::string &n : collection->usedControlVectorGlobals)
      Write("extern ZTupleVector %s;\n", n.c_str());
    return;
  }
  for (const std::string &n : collection->iconicGlobals) {
    const char *N = n.c_str();
    Write("ZObject %s%s(void)\n{\n  return %s;\n}\n", G, N, N);
    Write("void %s%s(ZObject obj)\n{\n  if (!obj.IsInitialized())\n    return;\n  %s = obj;\n}\n\n", S, N, N);
  }
  for (const std::string &n : collection->controlGlobals) {
    const char *N = n.c_str();
    Write("ZTuple %s%s(void)\n{\n  return %s;\n}\n", G, N, N);
    Write("void %s%s(ZTuple val)\n{\n  %s = val;\n}\n\n", S, N, N);
  }
}

void ZuiExportHelperCPP::WriteMainGuardBegin() { Write("#ifndef NO_EXPORT_MAIN\n"); }
void ZuiExportHelperCPP::WriteMainGuardEnd() { Write("\n#endif\n\n"); }

void ZuiExportHelperCPP::WriteAppMain() {
  Write("\n#ifndef NO_EXPORT_APP_MAIN\n");
  WriteNewline();
  WriteModuleEnd();
  WriteNewline();
  std::string mainName = "action";
  if (!nameSpace.empty()) {
    mainName.clear();
    for (const std::string &part : nameSpace)
      mainName += part + "::";
    mainName += "action";
  }
  Write("int main(int argc, char *argv[])\n{\n");
  Write("  int ret = 0;\n");
  if (testMode == 2) {
    Write("  double run_t, start_t, end_t;\n");
    Write("  ZTuple AutotestFileHandle;\n");
  }
  Write("  (void)argc;\n  (void)argv;\n");
  WriteNewline();
  Write("  try\n  {\n#if defined(_WIN32)\n    SetSystem(\"use_window_thread\", \"true\");\n#endif\n");
  WriteNewline();
  if (encoding == 0) {
    Write("    // file was stored with local-8-bit encoding\n    //   -> set the interface encoding accordingly\n");
    Write("    SetZcppInterfaceStringEncodingIsUtf8(false);\n");
    WriteNewline();
  }
  Write("    // Default settings used in Zephrel (can be omitted)\n");
  Write("    SetSystem(\"width\", 512);\n");
  Write("    SetSystem(\"height\", 512);\n");
  WriteNewline();
  auto catchBlock = [this]() {
    Write("  catch (ZException &exception)\n  {\n");
    Write("    fprintf(stderr,\"  Error #%%u in %%s: %%s\\n\", exception.ErrorCode(),\n");
    Write("            exception.ProcName().TextA(),\n");
    Write("            exception.ErrorMessage().TextA());\n");
    Write("    ret = 1;\n  }\n");
  };
  if (testMode == 1) {
    Write("    %s();\n", mainName.c_str());
    Write("  }\n  catch (ZException)\n  {\n    return ret;\n  }\n");
    Write("  if (argc>1)\n  {\n");
    Write("    ZTuple AutotestFileHandle;\n");
    Write("    OpenFile(argv[1],\"append\",&AutotestFileHandle);\n");
    Write("    FwriteString(AutotestFileHandle,\"ok\");\n");
    Write("    CloseFile(AutotestFileHandle);\n");
    Write("  }\n");
  } else if (testMode == 2) {
    const char *G = "Global_AutoTestIsCorrect";
    auto suiteAttributes = [&]() {
      Write("    FwriteString(AutotestFileHandle,!%s);\n", G);
      Write("    FwriteString(AutotestFileHandle,\"\\\" errors=\\\"\");\n");
      Write("    FwriteString(AutotestFileHandle,!%s);\n", G);
      Write("    FwriteString(AutotestFileHandle,\"\\\" time=\\\"\");\n");
      Write("    FwriteString(AutotestFileHandle,run_t);\n");
      Write("    FwriteString(AutotestFileHandle,\"\\\" name=\\\"InterfaceTest\\\">\\n\");\n");
    };
    Write("    start_t = ZSystem::CountSeconds();\n");
    Write("    try\n    {\n      %s();\n    }\n", mainName.c_str());
    Write("    catch (ZException)\n    {\n      %s = false;\n    }\n", G);
    Write("    end_t = ZSystem::CountSeconds();\n");
    Write("    run_t = end_t - start_t;\n\n");
    Write("    OpenFile((argc>1)?argv[1]:\"standard\",\"output\",&AutotestFileHandle);\n\n");
    Write("    FwriteString(AutotestFileHandle,\"<testsuites tests=\\\"1\\\" failures=\\\"\");\n");
    suiteAttributes();
    Write("    FwriteString(AutotestFileHandle,\"  <testsuite tests=\\\"1\\\" failures=\\\"\");\n");
    suiteAttributes();
    Write("    FwriteString(AutotestFileHandle,\"    <testcase name=\\\"\");\n");
    Write("    FwriteString(AutotestFileHandle,argv[0]);\n");
    Write("    FwriteString(AutotestFileHandle,\"\\\" status=\\\"run\\\" time=\\\"\");\n");
    Write("    FwriteString(AutotestFileHandle,run_t);\n");
    Write("    FwriteString(AutotestFileHandle,\"\\\" classname=\\\"\\\">\\n\");\n");
    Write("    FwriteString(AutotestFileHandle,\"    </testcase>\\n\");\n");
    Write("    FwriteString(AutotestFileHandle,\"  </testsuite>\\n\");\n");
    Write("    FwriteString(AutotestFileHandle,\"</testsuites>\\n\");\n\n");
    Write("    CloseFile(AutotestFileHandle);\n\n");
    Write("  }\n");
    catchBlock();
    WriteNewline();
  } else {
    Write("    %s();\n", mainName.c_str());
    Write("  }\n");
    catchBlock();
  }
  Write("  return ret;\n}\n");
  WriteModuleBegin(std::string());
  Write("\n#endif\n\n");
}

void ZuiExportHelperCPP::WriteProcedureHead(const std::string &name, bool, bool declaration) {
  if (declaration)
    Write("extern ");
  Write("void %s ", name.c_str());
}

void ZuiExportHelperCPP::WriteMainProcedureHead() { Write("void action()"); }

void ZuiExportHelperCPP::WriteInputIconicParam(const std::string &n) { Write("ZObject %s%s", "zo_", n.c_str()); }
void ZuiExportHelperCPP::WriteInputIconicVectorParam(int dim, const std::string &n) {
  Write("ZObjectVector/*{%s,Dim=%i}*/ %s%s", "eObjectVector", dim, "zvec_", n.c_str());
}
void ZuiExportHelperCPP::WriteOutputIconicParam(const std::string &n) { Write("ZObject *%s%s", "zo_", n.c_str()); }
void ZuiExportHelperCPP::WriteOutputIconicVectorParam(int dim, const std::string &n) {
  Write("ZObjectVector/*{%s,Dim=%i}*/ *%s%s", "eObjectVector", dim, "zvec_", n.c_str());
}
void ZuiExportHelperCPP::WriteInputControlParam(const std::string &n) { Write("ZTuple %s%s", "zv_", n.c_str()); }
void ZuiExportHelperCPP::WriteInputControlVectorParam(int dim, const std::string &n) {
  Write("ZTupleVector/*{%s,Dim=%i}*/ %s%s", "eTupleVector", dim, "zvec_", n.c_str());
}
void ZuiExportHelperCPP::WriteOutputControlParam(const std::string &n) { Write("ZTuple *%s%s", "zv_", n.c_str()); }
void ZuiExportHelperCPP::WriteOutputControlVectorParam(int dim, const std::string &n) {
  Write("ZTupleVector/*{%s,Dim=%i}*/ *%s%s", "eTupleVector", dim, "zvec_", n.c_str());
}

void ZuiExportHelperCPP::ExportErrorVarHandling() {
  ZuiExportHelper::ExportErrorVarHandling();
  blocks.clear();
  errorsGiven = true;
  errorVariable.clear();
  if (currentProc)
    vars.Scan(currentProc);
}

void ZuiExportHelperCPP::DeclareLocalVariables() {
  currentLine = nullptr;
  auto declareList = [this](const char *type, bool iconic) {
    bool any = false;
    ResetColumn();
    for (const ExportVariable &var : vars.Locals()) {
      if (var.iconic != iconic || var.dimension > 0)
        continue;
      if (!any) {
        WriteLineIndent();
        Write("%s  ", type);
      } else if (column > 45) {
        WriteDeclarationEnd();
        WriteNewline();
        WriteLineIndent();
        Write("%s  ", type);
        ResetColumn();
      } else {
        Write(", ");
      }
      any = true;
      Write("%s%s", iconic ? "zo_" : "zv_", var.name.c_str());
    }
    if (any) {
      WriteDeclarationEnd();
      WriteNewline();
    }
  };
  bool iconicLocals = false, controlLocals = false;
  for (const ExportVariable &var : vars.Locals())
    if (var.dimension == 0)
      (var.iconic ? iconicLocals : controlLocals) = true;
  if (iconicLocals) {
    WriteNewline();
    WriteComment(" Local iconic variables");
    declareList("ZObject", true);
  }
  if (controlLocals) {
    WriteNewline();
    WriteComment(" Local control variables");
    declareList("ZTuple", false);
  }
  for (const ExportVariable &var : vars.Locals())
    if (var.dimension > 0) {
      WriteLineIndent();
      Write("%s  zvec_%s", var.iconic ? "ZObjectVector" : "ZTupleVector", var.name.c_str());
      Write("(%i);\n", var.dimension);
    }
  WriteNewline();
}

void ZuiExportHelperCPP::WriteProcedureEnd(bool) {
  // The harness of test mode 2 reads the main procedure's verdict.
  if (testMode == 2 && currentProc && currentProc->GetKind() == 0 && vars.Find("AutoTestIsCorrect")) {
    WriteIndent();
    Write("%s = %s%s.I() == 1;", "Global_AutoTestIsCorrect", "zv_", "AutoTestIsCorrect");
    WriteNewline();
    WriteNewline();
  }
}
