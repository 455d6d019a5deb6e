// par_start lines of the .NET writers: a ZephThread runs a callback that
// takes the call's inputs from the thread object, calls, and stores the
// outputs back; the caller binds its output variables to the thread. The
// languages differ only in the texts of the hooks.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportVectorTrees.h"

void ZuiExportHelperDOTNET::ExportParallelCall(ZenProcLine *line) {
  int64_t counts[4];
  CheckParallelCall(line, counts);
  const std::string end = StatementEndText();
  BeginThreadCallback();
  WriteThreadCallbackBody(line, counts);
  EndThreadCallback(counts[0] + counts[2], counts[1] + counts[3]);
  if (counts[0] + counts[1] + counts[2] + counts[3] > 0)
    WriteComment(" Set thread procedure call arguments ");
  for (int64_t i = 0; i < counts[0]; ++i)
    EmitLine("devThread.SetInputIconicParamObject(" + std::to_string(i) + "," +
             IconicRef(ExportVariables::VariableName(line->GetParam(0, static_cast<uint64_t>(i))->GetTree())) + ")" +
             end);
  for (int64_t i = 0; i < counts[2]; ++i)
    EmitLine("devThread.SetInputCtrlParamTuple(" + std::to_string(counts[0] + i) + "," +
             Expr(line->GetParam(2, static_cast<uint64_t>(i))->GetTree()) + ")" + end);
  auto bind = [&](int group, int64_t i, int64_t position) {
    const std::string name = ExportVariables::VariableName(line->GetParam(group, static_cast<uint64_t>(i))->GetTree());
    const ExportVariable *var = vars.Find(name);
    const bool global = var && var->role == ExportVariable::Global;
    // The thread stores into a global itself (the flag says so): it is
    // bound under its own name.
    const std::string ref = global ? name : group == 1 ? IconicRef(name) : ControlRef(name);
    // The thread fills the bound tuple, so it must exist.
    if (group == 3)
      EnsureTupleExists(ref);
    EmitLine(std::string(group == 1 ? "devThread.BindOutputIconicParamObject" : "devThread.BindOutputCtrlParamTuple") +
             "(" + std::to_string(position) + "," + BooleanText(global) + "," + ref + ")" + end);
  };
  for (int64_t i = 0; i < counts[1]; ++i)
    bind(1, i, i);
  for (int64_t i = 0; i < counts[3]; ++i)
    bind(3, i, counts[1] + i);
  WriteNewline();
  WriteComment(" Start proc line in thread");
  const ZenProcLineParam *threadParam = line->GetThreadParam();
  const ZenParseTree *handle = threadParam ? threadParam->GetTree() : nullptr;
  if (!threadParam) {
    EmitLine("devThread.Start()" + end);
  } else if (IsElementNode(handle)) {
    // A property cannot take the handle directly: it is received in a
    // temporary first.
    for (const std::string &text : ThreadIdIntoElementLines(TupleTarget(line, handle, "a thread handle")))
      EmitLine(text);
  } else {
    const std::string name = line->GetThreadParamText();
    EmitLine("devThread.ParStart(" + OutMarker() + ControlTarget(name) + ")" + end);
    WriteGlobalWriteBack(name);
  }
  WriteNewline();
}

void ZuiExportHelperDOTNET::WriteThreadCallbackBody(ZenProcLine *line, const int64_t counts[4]) {
  auto copyName = [&](int group, int64_t i) { return ThreadCopyName(line, group, static_cast<uint64_t>(i)); };
  const std::string end = StatementEndText();
  BeginThreadTry();
  if (counts[0] + counts[2] > 0)
    WriteComment(" Input parameters");
  for (int64_t i = 0; i < counts[0]; ++i)
    EmitLine(ThreadInputDeclaration(true, copyName(0, i), "GetInputIconicParamObject(" + std::to_string(i) + ")"));
  for (int64_t i = 0; i < counts[2]; ++i)
    EmitLine(ThreadInputDeclaration(false, copyName(2, i),
                                    "GetInputCtrlParamTuple(" + std::to_string(counts[0] + i) + ")"));
  if (counts[1] + counts[3] > 0) {
    WriteNewline();
    WriteComment(" Output parameters");
    for (int g : {1, 3})
      for (int64_t i = 0; i < counts[g]; ++i)
        EmitLine(ThreadOutputDeclaration(g == 1, copyName(g, i)));
  }
  std::string args;
  for (int g = 0; g < 4; ++g)
    for (int64_t i = 0; i < counts[g]; ++i)
      args += (args.empty() ? "" : ", ") + (g % 2 ? OutMarker() : std::string()) + copyName(g, i);
  WriteComment(" Call " + CalledName(line));
  EmitLine(CallName(line) + "(" + args + ")" + end);
  if (counts[1] + counts[3] > 0) {
    WriteNewline();
    WriteComment(" Store output parameters in thread object");
    for (int g : {1, 3})
      for (int64_t i = 0; i < counts[g]; ++i)
        EmitLine(std::string("devThreadCB.") +
                 (g == 1 ? "StoreOutputIconicParamObject(" : "StoreOutputCtrlParamTuple(") +
                 std::to_string(g == 3 ? counts[1] + i : i) + "," + copyName(g, i) + ")" + end);
  }
  WriteNewline();
  WriteComment(" Reduce reference counter of thread object");
  EmitLine("devThreadCB.Exit()" + end);
  EmitLine("devThreadCB.Dispose()" + end);
  WriteNewline();
  --indentLevel;
  BeginThreadCatch();
  ++indentLevel;
  WriteComment(" No exceptions may be raised from stub in parallel case,");
  WriteComment(" so we need to store this information prior to cleanup");
  EmitLine(DirectCallDeclaration());
  WriteComment(" Attempt to clean up in error case, too");
  EmitLine("devThreadCB.Exit()" + end);
  EmitLine("devThreadCB.Dispose()" + end);
  WriteComment(" Propagate exception if called directly");
  RethrowIfDirectCall();
  --indentLevel;
  EndThreadTry();
}
