// par_start lines of the C++ writer: the wrapper copies the call's values
// into ZTuple and ZObject arguments, calls, and hands outputs and
// failures back to the thread run-time.

#include "presentation/export/cpp/ZuiExportHelperCPP.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"

namespace {

std::string StubName(const std::string &called) { return "zc_thread_stub_" + called; }

} // namespace

void ZuiExportHelperCPP::WriteThreadStub(ZenProcLine *line, bool definition) {
  const std::string called = CalledName(line);
  Write("static void %s(ZcThreadCall* zc_call)", StubName(called).c_str());
  if (!definition) {
    WriteDeclarationEnd();
    WriteNewline();
    return;
  }
  Write("\n{\n  try\n  {\n");
  std::string args, store;
  auto add = [&](const std::string &arg) { args += (args.empty() ? "" : ", ") + arg; };
  for (uint64_t i = 0; i < line->GetParamCount(0); ++i)
    add("ZObject::FromKey(zc_thread_iobj(zc_call, " + std::to_string(i) + "))");
  for (uint64_t i = 0; i < line->GetParamCount(1); ++i) {
    Write("    ZObject zc_o%d;\n", static_cast<int>(i));
    add("&zc_o" + std::to_string(i));
    store += "    zc_obj_copy(zc_o" + std::to_string(i) + ".Key(), zc_thread_oobj(zc_call, " + std::to_string(i) + "));\n";
  }
  for (uint64_t i = 0; i < line->GetParamCount(2); ++i)
    add("ZTuple::FromC(zc_thread_ictrl(zc_call, " + std::to_string(i) + "))");
  for (uint64_t i = 0; i < line->GetParamCount(3); ++i) {
    Write("    ZTuple zc_r%d;\n", static_cast<int>(i));
    add("&zc_r" + std::to_string(i));
    store += "    zc_copy(zc_r" + std::to_string(i) + ".C(), zc_thread_octrl(zc_call, " + std::to_string(i) + "));\n";
  }
  const std::string function = line->IsProcedureCall() ? called : ConvertToMethodName(called);
  Write("    %s(%s);\n%s", function.c_str(), args.c_str(), store.c_str());
  Write("  }\n  catch (ZException& zc_exception)\n  {\n    zc_exception.Record();\n  }\n}\n");
}

void ZuiExportHelperCPP::ExportParallelCall(ZenProcLine *line) {
  const std::string handle = line->GetThreadParamText();
  if (!vars.Find(handle))
    Unsupported(line, "a thread handle that is no variable");
  int64_t counts[4];
  line->GetParamCounts(counts);
  EmitLine("{");
  EmitLine("  ZcThreadCall* zc_call = zc_thread_create(" + StubName(CalledName(line)) + ", " +
           std::to_string(counts[0]) + ", " + std::to_string(counts[1]) + ", " + std::to_string(counts[2]) +
           ", " + std::to_string(counts[3]) + ");");
  for (int g = 0; g < 4; ++g)
    for (int64_t i = 0; i < counts[g]; ++i) {
      const ZenParseTree *tree = line->GetParam(g, static_cast<uint64_t>(i))->GetTree();
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      const std::string index = std::to_string(i);
      if (g == 2) {
        EmitLine("  zc_thread_set_ictrl(zc_call, " + index + ", (" + Expr(tree) + ").C());");
        continue;
      }
      if (!var || var->dimension > 0)
        Unsupported(line, "this argument of a parallel call");
      if (g == 0)
        EmitLine("  zc_thread_set_iobj(zc_call, " + index + ", " + IconicRef(name) + ".Key());");
      else if (g == 1)
        EmitLine("  zc_thread_bind_oobj(zc_call, " + index + ", " + IconicRef(name) + ".OutKey());");
      else
        EmitLine("  zc_thread_bind_octrl(zc_call, " + index + ", " + ControlRef(name) + ".Out());");
    }
  EmitLine("  ZCheck(zc_thread_start(zc_call, " + ControlRef(handle) + ".Out()), \"par_start\");");
  EmitLine("}");
}
