// The environment's graphics windows in exported .NET code: the program
// keeps the windows it opened on a stack (ZephWindowStack, part of the
// template project), and the display operators draw into its active
// window, but only while one is open.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportVectorTrees.h"
#include "presentation/export/ExportWindowOps.h"

bool ZuiExportHelperDOTNET::IsWindowCall(ZenProcLine *line) const {
  int position = -1;
  return line->GetOperatorName().compare(0, 4, "dev_") == 0 && ExportWindowOperatorCall(line, position);
}

std::string ZuiExportHelperDOTNET::ActiveWindowText() const {
  return useTemplate ? std::string("zv_ExpDefaultWinHandle") : std::string("ZephWindowStack.GetActive()");
}

void ZuiExportHelperDOTNET::BeginWindowGuard(ZenProcLine *line) {
  if (useTemplate || !IsWindowCall(line))
    return;
  for (const std::string &text : WindowGuardBegin())
    EmitLine(text);
  ++indentLevel;
}

void ZuiExportHelperDOTNET::EndWindowGuard(ZenProcLine *line) {
  if (useTemplate || !IsWindowCall(line))
    return;
  --indentLevel;
  EmitLine(WindowGuardEnd());
}

bool ZuiExportHelperDOTNET::ExportWindowLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (op != "dev_open_window" && op != "dev_close_window" && op != "dev_set_window" && op != "dev_get_window")
    return false;
  if (useTemplate) {
    // The template project owns its window.
    WriteComment(op + "(...);");
    return true;
  }
  const std::string end = StatementEndText();
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  // The handle goes into a tuple variable or into a leaf element of a
  // tuple vector (written through the element's tuple, ".T").
  const ZenParseTree *out = line->GetParamCount(3) > 0 ? line->GetParam(3, 0)->GetTree() : nullptr;
  const bool element = IsElementNode(out);
  auto target = [&]() { return TupleTarget(line, out, "a window handle"); };
  const std::string handleName = element ? std::string() : ExportVariables::VariableName(out);
  if (op == "dev_close_window") {
    EmitLine("ZOperatorSet.CloseWindow(ZephWindowStack.Pop())" + end);
  } else if (op == "dev_set_window") {
    EmitLine("ZephWindowStack.SetActive(" + in(0) + ")" + end);
  } else if (op == "dev_get_window") {
    EmitLine(target() + " = ZephWindowStack.GetActive()" + end);
    WriteGlobalWriteBack(handleName);
  } else {
    const std::string handle = target();
    const std::string background = in(4);
    const std::string place = in(0) + "," + in(1) + "," + in(2) + "," + in(3);
    for (const std::string &statement : pending)
      EmitLine(statement);
    pending.clear();
    EmitLine("ZOperatorSet.SetWindowAttr(" + StringLiteral("background_color") + "," + background + ")" + end);
    const std::string open =
        "ZOperatorSet.OpenWindow(" + place + ",0," + StringLiteral("visible") + "," + StringLiteral("") + ",";
    // An out argument cannot be an element's property: the handle is
    // received in a temporary and stored into the element.
    if (element && !OutMarker().empty()) {
      EmitLine("{");
      ++indentLevel;
      EmitLine(TempTupleDeclaration("TmpWinHandle"));
      EmitLine(open + OutMarker() + "TmpWinHandle)" + end);
      EmitLine(handle + " = TmpWinHandle" + end);
      --indentLevel;
      EmitLine("}");
    } else {
      EmitLine(open + OutMarker() + handle + ")" + end);
    }
    WriteGlobalWriteBack(handleName);
    // A global handle is pushed as the global holds it now.
    EmitLine("ZephWindowStack.Push(" + (element ? handle : ControlRef(handleName)) + ")" + end);
  }
  return true;
}
