// par_start lines of the .NET writers: a ZephThread runs a callback that
// takes the call's inputs from the thread object, calls, and stores the
// outputs back; the caller binds its output variables to the thread. The
// languages differ only in the texts of the hooks.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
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
  auto input = [&](int group, int64_t i, int64_t position) {
    const uint64_t k = static_cast<uint64_t>(i);
    const ZenParseTree *tree = line->GetParam(group, k)->GetTree();
    const std::string name = ExportVariables::VariableName(tree);
    const bool vector = IsThreadVectorParam(line, group, k);
    const std::string kind = group == 0 ? "Iconic" : "Ctrl";
    const std::string value = vector ? VectorRef(name) : group == 0 ? IconicRef(name) : Expr(tree);
    EmitLine("devThread.SetInput" + kind + "Param" + (vector ? "Vector" : group == 0 ? "Object" : "Tuple") + "(" +
             std::to_string(position) + "," + value + ")" + end);
  };
  for (int64_t i = 0; i < counts[0]; ++i)
    input(0, i, i);
  for (int64_t i = 0; i < counts[2]; ++i)
    input(2, i, counts[0] + i);
  auto bind = [&](int group, int64_t i, int64_t position) {
    const uint64_t k = static_cast<uint64_t>(i);
    const ZenParseTree *tree = line->GetParam(group, k)->GetTree();
    const std::string kind = group == 1 ? "Iconic" : "Ctrl";
    const std::string head = "devThread.BindOutput" + kind + "Param";
    const std::string name = ExportVariables::VariableName(tree);
    if (!name.empty() && !IsThreadVectorParam(line, group, k)) {
      const ExportVariable *var = vars.Find(name);
      const bool global = var && var->role == ExportVariable::Global;
      // The thread stores into a global itself (the flag says so): it is
      // bound under its own name.
      const std::string ref = global ? name : group == 1 ? IconicRef(name) : ControlRef(name);
      // The thread fills the bound tuple, so it must exist.
      if (group == 3)
        EnsureTupleExists(ref);
      EmitLine(head + (group == 1 ? "Object" : "Tuple") + "(" + std::to_string(position) + "," + BooleanText(global) +
               "," + ref + ")" + end);
      return;
    }
    // A vector, or an element of one that the thread stores into.
    const std::string base = name.empty() ? BaseVariableName(tree) : name;
    const ExportVariable *var = vars.Find(base);
    const bool global = var && var->role == ExportVariable::Global;
    const std::string bindText =
        head + "Vector(" + std::to_string(position) + "," + BooleanText(global) + "," + VectorRef(base);
    if (!name.empty()) {
      EmitLine(bindText + ")" + end);
      return;
    }
    std::vector<std::string> indices;
    for (const ZenParseTree *index : SplitElementChain(tree).indices) {
      const std::string indexName = ExportVariables::VariableName(index);
      if (index && index->GetNodeKind() == ZenParseTree::KindConstant)
        indices.push_back(index->GetText(true));
      else
        indices.push_back(indexName.empty() ? Expr(index) : ControlRef(indexName));
    }
    CheckNoPending(line);
    for (const std::string &text : BindIntoElementLines(indices, bindText))
      EmitLine(text);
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
  // The copy's type and the thread object's method suffix.
  auto type = [&](int group, int64_t i) {
    const bool vector = IsThreadVectorParam(line, group, static_cast<uint64_t>(i));
    return std::string(group < 2 ? "ZObject" : "ZTuple") + (vector ? "Vector" : "");
  };
  auto suffix = [&](int group, int64_t i) {
    const bool vector = IsThreadVectorParam(line, group, static_cast<uint64_t>(i));
    return std::string(group < 2 ? "IconicParam" : "CtrlParam") + (vector ? "Vector" : group < 2 ? "Object" : "Tuple");
  };
  for (int64_t i = 0; i < counts[0]; ++i)
    EmitLine(ThreadInputDeclaration(type(0, i), copyName(0, i),
                                    "GetInput" + suffix(0, i) + "(" + std::to_string(i) + ")"));
  for (int64_t i = 0; i < counts[2]; ++i)
    EmitLine(ThreadInputDeclaration(type(2, i), copyName(2, i),
                                    "GetInput" + suffix(2, i) + "(" + std::to_string(counts[0] + i) + ")"));
  if (counts[1] + counts[3] > 0) {
    WriteNewline();
    WriteComment(" Output parameters");
    for (int g : {1, 3})
      for (int64_t i = 0; i < counts[g]; ++i)
        EmitLine(ThreadOutputDeclaration(type(g, i), copyName(g, i)));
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
        EmitLine("devThreadCB.StoreOutput" + suffix(g, i) + "(" + std::to_string(g == 3 ? counts[1] + i : i) + "," +
                 copyName(g, i) + ")" + end);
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
