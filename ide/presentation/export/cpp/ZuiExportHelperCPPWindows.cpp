// The environment's operators in exported C++: the window stack
// (ZephWindowStack, the active window on top), display operators called
// with the active window, dev_error_var and dev_set_check.

#include "presentation/export/cpp/ZuiExportHelperCPP.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/ExportVectorTrees.h"
#include "presentation/export/ExportWindowOps.h"
#include "utilities/ZenTuple.h"

namespace {

const ZenParseTree *Input(ZenProcLine *line, uint64_t index) {
  return line->GetParamCount(2) > index ? line->GetParam(2, index)->GetTree() : nullptr;
}

/// The text of a one-string constant; empty for other trees.
std::string ConstantText(const ZenParseTree *tree) {
  auto *constant = dynamic_cast<const ZenParseTreeConst *>(tree);
  if (!constant || constant->GetTuple().Length() != 1)
    return std::string();
  const char *text = constant->GetTuple()[0].GetS();
  return text ? text : std::string();
}

} // namespace

bool ZuiExportHelperCPP::ExportEnvironmentLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (op == "dev_error_var") {
    const std::string name = ExportVariables::VariableName(Input(line, 0));
    if (line->GetParamText(2, 1) == "0") {
      if (!errorVariable.empty())
        WriteComment(" Error variable '" + ControlRef(errorVariable) + "' deactivated");
      errorVariable.clear();
      return true;
    }
    if (errorVariable != name)
      WriteComment(" Error variable '" + ControlRef(name) + "' activated");
    errorVariable = name;
    EmitLine(ControlRef(name) + " = 2;");
    return true;
  }
  if (op == "dev_set_check") {
    const std::string mode = ConstantText(Input(line, 0));
    if (mode == "give_error" || mode == "~give_error")
      errorsGiven = mode == "give_error";
    else
      EmitLine("SetCheck(" + Expr(Input(line, 0)) + ");");
    return true;
  }
  if (op == "dev_clear_obj" || op == "clear_obj") {
    // The variable becomes the empty object, as in the environment.
    const ZenParseTree *object = line->GetParam(0, 0)->GetTree();
    const std::string name = ExportVariables::VariableName(object);
    if (!name.empty()) {
      EmitLine("GenEmptyObj(&" + IconicRef(name) + ");");
      return true;
    }
    if (!IsElementNode(object))
      Unsupported(line, "clearing an object that is no variable");
    ExportElementChain chain = SplitElementChain(object);
    EmitLine("{");
    EmitLine("  ZObject zc_empty;");
    EmitLine("  GenEmptyObj(&zc_empty);");
    EmitLine("  " + VectorRef(ExportVariables::VariableName(chain.base)) + ".SetO(" + PathExpr(chain.indices) +
             ", zc_empty);");
    EmitLine("}");
    return true;
  }
  if (op == "dev_open_window") {
    const std::string target = ControlRef(ExportVariables::VariableName(line->GetParam(3, 0)->GetTree()));
    EmitLine("SetWindowAttr(ZTuple(\"background_color\"), " + Expr(Input(line, 4)) + ");");
    EmitLine("OpenWindow(" + Expr(Input(line, 0)) + ", " + Expr(Input(line, 1)) + ", " + Expr(Input(line, 2)) + ", " +
             Expr(Input(line, 3)) + ", ZTuple(0), ZTuple(\"visible\"), ZTuple(\"\"), &" + target + ");");
    EmitLine("ZephWindowStack::Push(" + target + ");");
    return true;
  }
  if (op == "dev_close_window") {
    EmitLine("if (ZephWindowStack::IsOpen())");
    EmitLine("  CloseWindow(ZephWindowStack::Pop());");
    return true;
  }
  if (op == "dev_set_window") {
    EmitLine("ZephWindowStack::SetActive(" + Expr(Input(line, 0)) + ");");
    return true;
  }
  if (op == "dev_get_window") {
    const std::string target = ControlRef(ExportVariables::VariableName(line->GetParam(3, 0)->GetTree()));
    EmitLine("if (ZephWindowStack::IsOpen())");
    EmitLine("  " + target + " = ZephWindowStack::GetActive();");
    return true;
  }
  int position = -1;
  const std::string library = ExportEnvironmentCall(line, position);
  if (library.empty())
    return false;
  ExportCall(line, library, position);
  return true;
}
