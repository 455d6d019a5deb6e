// par_start lines of the C# writer: a ZephThread runs a delegate that
// takes the call's inputs from the thread object, calls, and stores the
// outputs back; the caller binds its output variables to the thread.

#include "presentation/export/ZuiExportHelperCS_DOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "operatordb/ZenParamDescr.h"

namespace {

/// The name of parameter `index` of `group` of the called operator or
/// procedure, as the thread delegate's copy is named.
std::string ParamName(ZenProcLine *line, int group, uint64_t index) {
  ZenParamDescr *descr = line->GetParamDescr(group, index);
  return descr ? descr->GetName() : "Param" + std::to_string(group) + "_" + std::to_string(index);
}

} // namespace

void ZuiExportHelperCS_DOTNET::ExportParallelCall(ZenProcLine *line) {
  int64_t counts[4];
  line->GetParamCounts(counts);
  for (int g = 0; g < 4; ++g)
    for (int64_t i = 0; i < counts[g]; ++i) {
      const ZenParseTree *tree = line->GetParam(g, static_cast<uint64_t>(i))->GetTree();
      if (tree && tree->GetVectorDimension() > 0)
        Unsupported(line, "vector arguments of a parallel call");
      if (g != 2 && ExportVariables::VariableName(tree).empty())
        Unsupported(line, "an argument of a parallel call that is no variable");
    }
  const std::string handle = line->GetThreadParamText();
  if (!vars.Find(handle))
    Unsupported(line, "a thread handle that is no variable");

  EmitLine("devThread = new ZephThread(context,");
  EmitLine("  (ZephThread.ProcCallback) delegate(ZephThread devThreadCB)");
  EmitLine("{");
  ++indentLevel;
  WriteThreadDelegateBody(line, counts);
  --indentLevel;
  EmitLine("}," + std::to_string(counts[0] + counts[2]) + "," + std::to_string(counts[1] + counts[3]) + ");");
  if (counts[0] + counts[1] + counts[2] + counts[3] > 0)
    WriteComment(" Set thread procedure call arguments ");
  for (int64_t i = 0; i < counts[0]; ++i)
    EmitLine("devThread.SetInputIconicParamObject(" + std::to_string(i) + "," +
             IconicRef(ExportVariables::VariableName(line->GetParam(0, static_cast<uint64_t>(i))->GetTree())) + ");");
  for (int64_t i = 0; i < counts[2]; ++i)
    EmitLine("devThread.SetInputCtrlParamTuple(" + std::to_string(counts[0] + i) + "," +
             Expr(line->GetParam(2, static_cast<uint64_t>(i))->GetTree()) + ");");
  auto bind = [&](int group, int64_t i, int64_t position) {
    const std::string name = ExportVariables::VariableName(line->GetParam(group, static_cast<uint64_t>(i))->GetTree());
    const ExportVariable *var = vars.Find(name);
    const bool global = var && var->role == ExportVariable::Global;
    const std::string ref = group == 1 ? IconicRef(name) : ControlRef(name);
    if (group == 3) {
      EmitLine("if (" + ref + " == null)");
      EmitLine("  " + ref + " = new ZTuple();");
    }
    EmitLine(std::string(group == 1 ? "devThread.BindOutputIconicParamObject" : "devThread.BindOutputCtrlParamTuple") +
             "(" + std::to_string(position) + "," + (global ? "true" : "false") + "," + ref + ");");
  };
  for (int64_t i = 0; i < counts[1]; ++i)
    bind(1, i, i);
  for (int64_t i = 0; i < counts[3]; ++i)
    bind(3, i, counts[1] + i);
  WriteNewline();
  WriteComment(" Start proc line in thread");
  EmitLine("devThread.ParStart(out " + ControlRef(handle) + ");");
  WriteNewline();
}

void ZuiExportHelperCS_DOTNET::WriteThreadDelegateBody(ZenProcLine *line, const int64_t counts[4]) {
  static const char *const inputTypes[] = {"ZObject       ", "", "ZTuple        "};
  static const char *const inputGetters[] = {"GetInputIconicParamObject", "", "GetInputCtrlParamTuple"};
  auto copyName = [&](int group, int64_t i) {
    return std::string(group < 2 ? "cbzo_" : "cbzv_") + ParamName(line, group, static_cast<uint64_t>(i));
  };
  EmitLine("try");
  EmitLine("{");
  ++indentLevel;
  if (counts[0] + counts[2] > 0)
    WriteComment(" Input parameters");
  for (int g : {0, 2})
    for (int64_t i = 0; i < counts[g]; ++i)
      EmitLine(std::string(inputTypes[g]) + copyName(g, i) + " = devThreadCB." + inputGetters[g] + "(" +
               std::to_string(g == 2 ? counts[0] + i : i) + ");");
  if (counts[1] + counts[3] > 0) {
    WriteNewline();
    WriteComment(" Output parameters");
    for (int g : {1, 3})
      for (int64_t i = 0; i < counts[g]; ++i)
        EmitLine(std::string(g == 1 ? "ZObject       " : "ZTuple        ") + copyName(g, i) + ";");
  }
  std::string args;
  for (int g = 0; g < 4; ++g)
    for (int64_t i = 0; i < counts[g]; ++i)
      args += (args.empty() ? "" : ", ") + std::string(g % 2 ? "out " : "") + copyName(g, i);
  WriteComment(" Call " + CalledName(line));
  EmitLine(CallName(line) + "(" + args + ");");
  if (counts[1] + counts[3] > 0) {
    WriteNewline();
    WriteComment(" Store output parameters in thread object");
    for (int g : {1, 3})
      for (int64_t i = 0; i < counts[g]; ++i)
        EmitLine(std::string("devThreadCB.") +
                 (g == 1 ? "StoreOutputIconicParamObject(" : "StoreOutputCtrlParamTuple(") +
                 std::to_string(g == 3 ? counts[1] + i : i) + "," + copyName(g, i) + ");");
  }
  WriteNewline();
  WriteComment(" Reduce reference counter of thread object");
  EmitLine("devThreadCB.Exit();");
  EmitLine("devThreadCB.Dispose();");
  WriteNewline();
  --indentLevel;
  EmitLine("}");
  EmitLine("catch (ZarvikException exc)");
  EmitLine("{");
  ++indentLevel;
  WriteComment(" No exceptions may be raised from stub in parallel case,");
  WriteComment(" so we need to store this information prior to cleanup");
  EmitLine("bool is_direct_call = devThreadCB.IsDirectCall();");
  WriteComment(" Attempt to clean up in error case, too");
  EmitLine("devThreadCB.Exit();");
  EmitLine("devThreadCB.Dispose();");
  WriteComment(" Propagate exception if called directly");
  EmitLine("if (is_direct_call)");
  EmitLine("  throw exc;");
  --indentLevel;
  EmitLine("}");
}
