// par_start lines of the C writer: a wrapper per called procedure or
// operator runs the call on a thread of the run-time (zarvikc/Zephthread.h).

#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"

namespace {

const char *const kSlotReaders[4] = {"zc_thread_iobj", "zc_thread_oobj", "zc_thread_ictrl", "zc_thread_octrl"};

std::string StubName(const std::string &called) { return "zc_thread_stub_" + called; }

} // namespace

void ZuiExportHelperC::WriteThreadStub(ZenProcLine *line, bool definition) {
  const std::string called = CalledName(line);
  Write("static void %s(ZcThreadCall* zc_call)", StubName(called).c_str());
  if (!definition) {
    WriteDeclarationEnd();
    WriteNewline();
    return;
  }
  Write("\n{\n");
  std::string call = (line->IsProcedureCall() ? called : "T_" + called) + "(";
  bool first = true;
  for (int g = 0; g < 4; ++g)
    for (uint64_t i = 0; i < line->GetParamCount(g); ++i) {
      call += std::string(first ? "" : ", ") + kSlotReaders[g] + "(zc_call, " + std::to_string(i) + ")";
      first = false;
    }
  call += ")";
  if (line->IsProcedureCall())
    Write("  %s;\n", call.c_str());
  else
    Write("  zc_failed(%s);\n", call.c_str());
  Write("}\n");
}

void ZuiExportHelperC::ExportParallelCall(ZenProcLine *line) {
  EchoLine(line);
  const std::string handle = line->GetThreadParamText();
  if (!vars.Find(handle))
    Unsupported(line, "a thread handle that is no variable");
  Statement s;
  s.scoped = true;
  int64_t counts[4];
  line->GetParamCounts(counts);
  s.lines.push_back("ZcThreadCall* zc_call = zc_thread_create(" + StubName(CalledName(line)) + ", " +
                    std::to_string(counts[0]) + ", " + std::to_string(counts[1]) + ", " +
                    std::to_string(counts[2]) + ", " + std::to_string(counts[3]) + ");");
  for (int g = 0; g < 4; ++g)
    for (int64_t i = 0; i < counts[g]; ++i) {
      const ZenParseTree *tree = line->GetParam(g, static_cast<uint64_t>(i))->GetTree();
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      const std::string index = std::to_string(i);
      if (g == 2) {
        s.lines.push_back("zc_thread_set_ictrl(zc_call, " + index + ", " + TupleExpr(tree, s) + ");");
        continue;
      }
      if (!var || var->dimension > 0 || (g == 1 && var->role == ExportVariable::Global))
        Unsupported(line, "this argument of a parallel call");
      if (g == 0)
        s.lines.push_back("zc_thread_set_iobj(zc_call, " + index + ", " + IconicRef(name) + ");");
      else if (g == 1)
        s.lines.push_back("zc_thread_bind_oobj(zc_call, " + index + ", &" + IconicRef(name) + ");");
      else
        s.lines.push_back("zc_thread_bind_octrl(zc_call, " + index + ", &" + ControlRef(name) + ");");
    }
  s.lines.push_back(Checked("zc_thread_start(zc_call, &" + ControlRef(handle) + ")"));
  Emit(s);
}
