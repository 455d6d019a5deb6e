// The environment's operators in exported C: graphics windows live on the
// runtime's window stack (the top is the active window), display operators
// call the library with the active window, dev_error_var and dev_set_check
// switch how the following calls report their errors.

#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "presentation/export/c/ExportCLiterals.h"
#include "presentation/export/ExportVectorTrees.h"
#include "presentation/export/ExportWindowOps.h"

namespace {

const ZenParseTree *Input(ZenProcLine *line, uint64_t index) {
  return line->GetParamCount(2) > index ? line->GetParam(2, index)->GetTree() : nullptr;
}

} // namespace

bool ZuiExportHelperC::ExportEnvironmentLine(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (op == "dev_error_var") {
    const std::string name = ExportVariables::VariableName(Input(line, 0));
    if (line->GetParamText(2, 1) == "0") {
      if (!errorVariable.empty())
        EmitLine("/* Error variable '" + ControlRef(errorVariable) + "' deactivated */");
      errorVariable.clear();
    } else {
      if (errorVariable != name)
        EmitLine("/* Error variable '" + ControlRef(name) + "' activated */");
      errorVariable = name;
    }
    return true;
  }
  if (op == "dev_set_check") {
    EchoLine(line);
    Statement s;
    std::string mode = TupleExpr(Input(line, 0), s);
    s.lines.push_back(Checked("zc_set_check(" + mode + ")"));
    Emit(s);
    return true;
  }
  if (op == "dev_clear_obj" || op == "clear_obj") {
    // The variable becomes the empty object, as in the environment.
    EchoLine(line);
    const ZenParseTree *object = line->GetParam(0, 0)->GetTree();
    const std::string name = ExportVariables::VariableName(object);
    const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
    Statement s;
    if (!var) {
      if (!IsElementNode(object))
        Unsupported(line, "clearing an object that is no variable");
      ExportElementChain chain = SplitElementChain(object);
      const std::string vector = VectorRef(ExportVariables::VariableName(chain.base));
      std::string empty = s.NewObject();
      s.lines.push_back("zc_obj_clear(&" + empty + ");");
      s.lines.push_back(Checked("T_gen_empty_obj(&" + empty + ")"));
      s.lines.push_back(Checked("V_set_vector_obj(&" + vector + ", " + PathExpr(chain.indices, s) + ", " + empty + ")"));
    } else if (var->role == ExportVariable::Global) {
      std::string empty = s.NewObject();
      s.lines.push_back("zc_obj_clear(&" + empty + ");");
      s.lines.push_back(Checked("T_gen_empty_obj(&" + empty + ")"));
      s.lines.push_back("ExpSetGlobalVar_" + name + "(" + empty + "); " + empty + " = 0;");
    } else {
      s.lines.push_back("zc_obj_clear(&" + IconicRef(name) + ");");
      s.lines.push_back(Checked("T_gen_empty_obj(&" + IconicRef(name) + ")"));
    }
    Emit(s);
    return true;
  }
  if (op == "dev_open_window") {
    EchoLine(line);
    const std::string target = ControlRef(ExportVariables::VariableName(line->GetParam(3, 0)->GetTree()));
    Statement s;
    std::string background = TupleExpr(Input(line, 4), s);
    std::string attribute = s.NewTuple();
    s.lines.push_back("zc_set_s(&" + attribute + ", \"background_color\");");
    s.lines.push_back(Checked("T_set_window_attr(" + attribute + ", " + background + ")"));
    std::string call = "T_open_window(";
    for (uint64_t i = 0; i < 4; ++i)
      call += TupleExpr(Input(line, i), s) + ", ";
    std::string father = s.NewTuple(), mode = s.NewTuple(), machine = s.NewTuple();
    s.lines.push_back("zc_set_i(&" + father + ", 0);");
    s.lines.push_back("zc_set_s(&" + mode + ", \"visible\");");
    s.lines.push_back("zc_set_s(&" + machine + ", \"\");");
    s.lines.push_back(Checked(call + father + ", " + mode + ", " + machine + ", &" + target + ")"));
    s.lines.push_back("zeph_window_stack_push(" + target + ");");
    Emit(s);
    return true;
  }
  if (op == "dev_close_window") {
    EchoLine(line);
    Statement s;
    std::string window = s.NewTuple();
    s.lines = {"if (zeph_window_stack_is_open())", "{", "  zeph_window_stack_pop(&" + window + ");",
               "  " + Checked("T_close_window(" + window + ")"), "}"};
    Emit(s);
    return true;
  }
  if (op == "dev_set_window") {
    EchoLine(line);
    Statement s;
    std::string window = TupleExpr(Input(line, 0), s);
    s.lines.push_back("zeph_window_stack_set_active(" + window + ");");
    Emit(s);
    return true;
  }
  if (op == "dev_get_window") {
    EchoLine(line);
    const std::string target = ControlRef(ExportVariables::VariableName(line->GetParam(3, 0)->GetTree()));
    EmitLine("if (zeph_window_stack_is_open())");
    EmitLine("  zeph_window_stack_get_active(&" + target + ");");
    return true;
  }
  int position = -1;
  const std::string library = ExportEnvironmentCall(line, position);
  if (library.empty())
    return false;
  ExportCall(line, library, position);
  return true;
}
