// The environment's graphics windows in exported COM code: the program
// keeps the windows it opened on a stack (COMExpWinHandleStack, part of the
// template project), and the display operators draw into its active
// window, but only while one is open.

#include "presentation/export/com/ZuiExportHelperCOM.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportVariables.h"
#include "presentation/export/ExportWindowOps.h"

bool ZuiExportHelperCOM::IsWindowCall(ZenProcLine *line) const {
  int position = -1;
  return line->GetOperatorName().compare(0, 4, "dev_") == 0 && ExportWindowOperatorCall(line, position);
}

std::string ZuiExportHelperCOM::ActiveWindowText() const {
  return useTemplate ? std::string("zv_ExpDefaultWinHandle") : std::string("COMExpWinHandleStack.GetActive()");
}

void ZuiExportHelperCOM::BeginWindowGuard(ZenProcLine *line) {
  if (useTemplate || !IsWindowCall(line))
    return;
  for (const std::string &text : WindowGuardBegin())
    EmitLine(text);
  ++indentLevel;
}

void ZuiExportHelperCOM::EndWindowGuard(ZenProcLine *line) {
  if (useTemplate || !IsWindowCall(line))
    return;
  --indentLevel;
  EmitLine(WindowGuardEnd());
}

bool ZuiExportHelperCOM::ExportWindowLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (useTemplate && ExportVariables::IsWindowOperator(op)) {
    // The template project owns its window.
    WriteComment(op + "(...);");
    return true;
  }
  if (op != "dev_open_window" && op != "dev_close_window" && op != "dev_set_window" && op != "dev_get_window")
    return false;
  const std::string end = StatementEnd();
  auto in = [&](uint64_t i) { return Expr(line->GetParam(2, i)->GetTree()); };
  auto target = [&]() {
    const std::string name = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "a window handle into what is no tuple variable");
    return name;
  };
  if (op == "dev_close_window") {
    EmitLine("Op.CloseWindow(COMExpWinHandleStack.Pop())" + end);
  } else if (op == "dev_set_window") {
    EmitLine("COMExpWinHandleStack.SetActive(" + in(0) + ")" + end);
  } else if (op == "dev_get_window") {
    const std::string name = target();
    EmitLine(TargetRef(name) + " = COMExpWinHandleStack.GetActive()" + end);
    WriteBack(name);
  } else {
    const std::string name = target();
    EmitLine(CallPrefix() + "Op.SetWindowAttr(" + StringConstant("background_color") + "," + in(4) + ")" + end);
    EmitLine(CallPrefix() + "Op.OpenWindow(" + in(0) + "," + in(1) + "," + in(2) + "," + in(3) + ",0," +
             StringConstant("") + "," + StringConstant("") + "," + ControlOutput(TargetRef(name)) + ")" + end);
    WriteBack(name);
    // A global handle is read back through its accessor.
    EmitLine("COMExpWinHandleStack.Push(" + ControlRef(name) + ")" + end);
  }
  return true;
}

void ZuiExportHelperCOM::PlaceWindowArgument(ZenProcLine *line, std::vector<std::string> &inputs) const {
  int position = -1;
  if (!ExportWindowOperatorCall(line, position) || position < 0 || static_cast<size_t>(position) > inputs.size())
    return;
  if (line->GetOperatorName().compare(0, 4, "dev_") == 0)
    inputs.insert(inputs.begin() + position, ActiveWindowText());
  else if (useTemplate && static_cast<size_t>(position) < inputs.size())
    inputs[static_cast<size_t>(position)] = "zv_ExpDefaultWinHandle";
}
