#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/procedures/ZenProcedure.h"

namespace {

std::string Neutralised(std::string text) {
  for (size_t pos = 0; (pos = text.find("/*", pos)) != std::string::npos; pos += 4)
    text.replace(pos, 2, "/(*)");
  for (size_t pos = 0; (pos = text.find("*/", pos)) != std::string::npos; pos += 4)
    text.replace(pos, 2, "(*)/");
  return text;
}

} // namespace

ZuiExportHelperC::ZuiExportHelperC() { writesPrototypes = true; }

void ZuiExportHelperC::WriteComment(const std::string &text) {
  ZuiExportHelper::WriteComment(Neutralised(text));
}

void ZuiExportHelperC::WriteFileHeader() {
  Write("/%s\n", std::string(77, '*').c_str());
  Write("%s\n", BuildFileHeaderText(" * ", "ZARVIK/C").c_str());
  Write(" %s/\n", std::string(77, '*').c_str());
}

void ZuiExportHelperC::WriteIncludes(bool program) {
  Write("#include \"ZarvikC.h\"\n");
  Write("#include \"zarvikc/Zephthread.h\"\n");
  if (collection)
    for (const std::string &dir : collection->packageRoots) {
      size_t cut = dir.find_last_of('\\');
      Write("#include \"ZC%s.h\"\n", (cut == std::string::npos ? dir : dir.substr(cut + 1)).c_str());
    }
  Write("\n\n");
  if (testMode == 2 && program) {
    Write("#include <stdio.h>");
    WriteNewline();
    Write("static int %s = 0;", "Global_AutoTestIsCorrect");
    WriteNewline();
    WriteNewline();
    WriteNewline();
  }
}

void ZuiExportHelperC::WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &,
                                         const std::string &) {
  WriteIncludes(program != nullptr);
  DeclareGlobalVariables();
}

void ZuiExportHelperC::DeclareGlobalVariables() {
  if (!collection)
    return;
  for (const std::string &name : collection->iconicGlobals) {
    Write("Zobject  %s=0;", name.c_str());
    WriteNewline();
  }
  for (const std::string &name : collection->controlGlobals) {
    Write("Ztuple   %s=ZTUPLE_INITIALIZER;", name.c_str());
    WriteNewline();
  }
  for (const auto *list : {&collection->iconicVectorGlobals, &collection->controlVectorGlobals})
    for (const std::string &name : *list) {
      Write("Zvector  %s=ZVECTOR_UNDEF;", name.c_str());
      WriteNewline();
    }
}

void ZuiExportHelperC::WriteGlobalVariableAccessors(bool declarationsOnly) {
  if (!collection)
    return;
  const char *G = "ExpGetGlobalVar_";
  const char *S = "ExpSetGlobalVar_";
  if (declarationsOnly) {
    for (const std::string &n : collection->usedIconicGlobals) {
      Write("extern Zobject %s%s(void);", G, n.c_str());
      WriteNewline();
      Write("extern void %s%s(Zobject obj);", S, n.c_str());
      WriteNewline();
    }
    for (const std::string &n : collection->usedControlGlobals) {
      Write("extern Ztuple* %s%s(void);", G, n.c_str());
      WriteNewline();
      Write("extern void %s%s(Ztuple val);", S, n.c_str());
      WriteNewline();
    }
    // The statements work on a global vector itself, so it is declared
    // besides its accessors.
    for (const auto *list : {&collection->usedIconicVectorGlobals, &collection->usedControlVectorGlobals})
      for (const std::string &n : *list) {
        Write("extern Zvector %s%s(void);", G, n.c_str());
        WriteNewline();
        Write("extern void %s%s(Zvector vector);", S, n.c_str());
        WriteNewline();
        Write("extern Zvector %s;", n.c_str());
        WriteNewline();
      }
    return;
  }
  for (const std::string &n : collection->iconicGlobals) {
    const char *N = n.c_str();
    Write("Zobject %s%s(void)", G, N);
    WriteNewline();
    Write("{\n  return %s;\n}\n", N);
    Write("void %s%s(Zobject obj)\n{\n  if (!obj || (%s == obj))\n    return;\n", S, N, N);
    Write("  if (%s)\n    clear_obj(%s);\n  %s = obj;\n}\n\n", N, N, N);
  }
  for (const std::string &n : collection->controlGlobals) {
    const char *N = n.c_str();
    Write("Ztuple* %s%s(void)", G, N);
    WriteNewline();
    Write("{\n  return &%s;\n}\n", N);
    Write("void %s%s(Ztuple val)\n{\n  if (%s.type != UNDEF_PAR)\n    destroy_tuple(%s);\n  %s = val;\n}\n\n",
          S, N, N, N, N);
  }
  for (const auto *list : {&collection->iconicVectorGlobals, &collection->controlVectorGlobals})
    for (const std::string &n : *list) {
      const char *N = n.c_str();
      Write("Zvector %s%s(void)", G, N);
      WriteNewline();
      Write("{\n  return %s;\n}\n", N);
      // The empty vector is a null handle: setting it empties the global.
      Write("void %s%s(Zvector vector)\n{\n  if (%s == vector)\n    return;\n", S, N, N);
      Write("  if (%s)\n    V_destroy_vector(%s);\n  %s = vector;\n}\n\n", N, N, N);
    }
}

void ZuiExportHelperC::WriteMainGuardBegin() { Write("#ifndef NO_EXPORT_MAIN\n"); }
void ZuiExportHelperC::WriteMainGuardEnd() { Write("\n#endif\n\n"); }

void ZuiExportHelperC::WriteAppMain() {
  Write("\n#ifndef NO_EXPORT_APP_MAIN\n");
  WriteNewline();
  Write("int main(int argc, char *argv[])\n{\n");
  Write("  /* Default settings used in Zephrel */\n");
  Write("  int ret=0;\n");
  if (testMode == 1 || testMode == 2) {
    Write("  Ztuple AutotestFileHandle = ZTUPLE_INITIALIZER;\n");
    Write("  Ztuple FileName = ZTUPLE_INITIALIZER, FileType = ZTUPLE_INITIALIZER, Line = ZTUPLE_INITIALIZER;\n");
  }
  if (testMode == 2) {
    Write("  double run_t, start_t, end_t;\n");
    Write("  char str_t[1024];\n");
  }
  Write("  (void)argc;\n  (void)argv;\n");
  WriteNewline();
  Write("#if defined(_WIN32)\n  set_system(\"use_window_thread\", \"true\");\n#endif\n");
  WriteNewline();
  if (encoding == 0) {
    Write("  /* file was stored with local-8-bit encoding\n   *   -> set the interface encoding accordingly */\n");
    Write("  SetZcInterfaceStringEncodingIsUtf8(FALSE);\n");
    WriteNewline();
  }
  Write("  zc_set_system_i(\"width\",512);\n");
  Write("  zc_set_system_i(\"height\",512);\n");
  WriteNewline();
  if (testMode == 1) {
    // "ok" only for a run that ended without an error.
    Write("  action();\n");
    Write("  ret = zc_report_pending_error();\n");
    Write("  if (argc>1 && !ret)\n  {\n");
    Write("    zc_set_s(&FileName,argv[1]);\n");
    Write("    zc_set_s(&FileType,\"append\");\n");
    Write("    if (!zc_failed(T_open_file(FileName,FileType,&AutotestFileHandle)))\n    {\n");
    Write("      zc_set_s(&Line,\"ok\");\n");
    Write("      T_fwrite_string(AutotestFileHandle,Line);\n");
    Write("      T_close_file(AutotestFileHandle);\n    }\n");
    Write("  }\n");
    Write("  zc_clear(&FileName);\n  zc_clear(&FileType);\n  zc_clear(&Line);\n  zc_clear(&AutotestFileHandle);\n");
    Write("  return ret;\n");
  } else if (testMode == 2) {
    const char *W = "  T_fwrite_string(AutotestFileHandle,Line);\n";
    auto flag = [&]() { Write("  zc_set_s(&Line,!%s?\"1\":\"0\");\n%s", "Global_AutoTestIsCorrect", W); };
    auto suiteAttributes = [&]() {
      flag();
      Write("  zc_set_s(&Line,\"\\\" errors=\\\"\");\n%s", W);
      flag();
      Write("  zc_set_s(&Line,\"\\\" time=\\\"\");\n%s", W);
      Write("  sprintf(str_t,\"%%f\",run_t);\n  zc_set_s(&Line,str_t);\n%s", W);
      Write("  zc_set_s(&Line,\"\\\" name=\\\"InterfaceTest\\\">\\n\");\n%s", W);
    };
    Write("  count_seconds(&start_t);\n");
    Write("  action();\n");
    Write("  count_seconds(&end_t);\n");
    Write("  run_t = end_t - start_t;\n");
    Write("  ret = zc_report_pending_error();\n");
    Write("  if (ret)\n    %s = 0;\n\n", "Global_AutoTestIsCorrect");
    Write("  zc_set_s(&FileName,(argc>1)?argv[1]:\"standard\");\n");
    Write("  zc_set_s(&FileType,\"output\");\n");
    Write("  if (zc_failed(T_open_file(FileName,FileType,&AutotestFileHandle)))\n    return 1;\n\n");
    Write("  zc_set_s(&Line,\"<testsuites tests=\\\"1\\\" failures=\\\"\");\n%s", W);
    suiteAttributes();
    Write("  zc_set_s(&Line,\"  <testsuite tests=\\\"1\\\" failures=\\\"\");\n%s", W);
    suiteAttributes();
    Write("  zc_set_s(&Line,\"    <testcase name=\\\"\");\n%s", W);
    Write("  zc_set_s(&Line,argv[0]);\n%s", W);
    Write("  zc_set_s(&Line,\"\\\" status=\\\"run\\\" time=\\\"\");\n%s", W);
    Write("  sprintf(str_t,\"%%f\",run_t);\n  zc_set_s(&Line,str_t);\n%s", W);
    Write("  zc_set_s(&Line,\"\\\" classname=\\\"\\\">\\n\");\n%s", W);
    Write("  zc_set_s(&Line,\"    </testcase>\\n\");\n%s", W);
    Write("  zc_set_s(&Line,\"  </testsuite>\\n\");\n%s", W);
    Write("  zc_set_s(&Line,\"</testsuites>\\n\");\n%s\n", W);
    Write("  T_close_file(AutotestFileHandle);\n");
    Write("  zc_clear(&FileName);\n  zc_clear(&FileType);\n  zc_clear(&Line);\n  zc_clear(&AutotestFileHandle);\n\n");
    Write("  return 0;\n");
  } else {
    Write("  action();\n");
    Write("  /* an error that no catch section took ends the program */\n");
    Write("  ret = zc_report_pending_error();\n");
    Write("  return ret;\n");
  }
  Write("}\n");
  Write("\n#endif\n\n");
}

void ZuiExportHelperC::WriteProcedureHead(const std::string &name, bool, bool declaration) {
  if (declaration)
    Write("extern ");
  Write("void %s ", name.c_str());
}

void ZuiExportHelperC::WriteMainProcedureHead() { Write("void action()"); }

void ZuiExportHelperC::WriteInputIconicParam(const std::string &n) { Write("Zobject %s%s", "zo_", n.c_str()); }
void ZuiExportHelperC::WriteInputIconicVectorParam(int dim, const std::string &n) {
  Write("Zvector/*{%s,Dim=%i}*/ %s%s", "eObjectVector", dim, "zvec_", n.c_str());
}
void ZuiExportHelperC::WriteOutputIconicParam(const std::string &n) { Write("Zobject *%s%s", "zo_", n.c_str()); }
void ZuiExportHelperC::WriteOutputIconicVectorParam(int dim, const std::string &n) {
  Write("Zvector/*{%s,Dim=%i}*/ *%s%s", "eObjectVector", dim, "zvec_", n.c_str());
}
void ZuiExportHelperC::WriteInputControlParam(const std::string &n) { Write("Ztuple %s%s", "zv_", n.c_str()); }
void ZuiExportHelperC::WriteInputControlVectorParam(int dim, const std::string &n) {
  Write("Zvector/*{%s,Dim=%i}*/ %s%s", "eTupleVector", dim, "zvec_", n.c_str());
}
void ZuiExportHelperC::WriteOutputControlParam(const std::string &n) { Write("Ztuple *%s%s", "zv_", n.c_str()); }
void ZuiExportHelperC::WriteOutputControlVectorParam(int dim, const std::string &n) {
  Write("Zvector/*{%s,Dim=%i}*/ *%s%s", "eTupleVector", dim, "zvec_", n.c_str());
}
