// Program lines and expressions of the C++ writer.

#include "presentation/export/cpp/ZuiExportHelperCPP.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "presentation/export/c/ExportCLiterals.h"
#include "presentation/export/ExportExpressionOps.h"
#include "presentation/export/ExportWindowOps.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

namespace {

[[noreturn]] void NotExportable(const ZenParseTree *tree) {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the expression '") +
                        (tree ? tree->GetText(true) : std::string()) + "' to C++");
}

} // namespace

void ZuiExportHelperCPP::Unsupported(ZenProcLine *line, const std::string &what) const {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export ") + what + " to C++: " + line->GetText());
}

std::string ZuiExportHelperCPP::ControlRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (var && var->role == ExportVariable::Global)
    return name;
  if (var && var->role == ExportVariable::OutputParam)
    return "(*zv_" + name + ")";
  return "zv_" + name;
}

std::string ZuiExportHelperCPP::IconicRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (var && var->role == ExportVariable::Global)
    return name;
  if (var && var->role == ExportVariable::OutputParam)
    return "(*zo_" + name + ")";
  return "zo_" + name;
}

std::string ZuiExportHelperCPP::Constant(const ZenParseTree *tree) {
  return TupleValue(dynamic_cast<const ZenParseTreeConst *>(tree)->GetTuple(), tree);
}

std::string ZuiExportHelperCPP::DictKey(const ZenParseTree *access) {
  if (auto *dynamic = dynamic_cast<const ZenParseTreeDynamicMapAccess *>(access))
    return Expr(dynamic->GetKeyTree());
  auto *fixed = dynamic_cast<const ZenParseTreeStaticMapAccess *>(access);
  if (!fixed)
    NotExportable(access);
  return TupleValue(fixed->GetKey(), access);
}

std::string ZuiExportHelperCPP::TupleValue(const ZenTuple &value, const ZenParseTree *tree) {
  if (value.Length() == 0)
    return "ZTuple()";
  std::string text;
  for (Zlong i = 0; i < value.Length(); ++i) {
    std::string element;
    switch (value[i].GetType()) {
    case Z_TYPE_INT:
      element = "ZTuple(" + CIntegerLiteral(value[i].GetL()) + ")";
      break;
    case Z_TYPE_REAL:
      element = "ZTuple(" + CRealLiteral(value[i].GetD()) + ")";
      break;
    case Z_TYPE_STRING:
      element = "ZTuple(" + CStringLiteral(ConvertText(value[i].GetS() ? value[i].GetS() : "")) + ")";
      break;
    case Z_TYPE_HANDLE:
      if (value[i].GetH() != nullptr)
        throw ZbException(__FILE__, __LINE__, 20011, std::string("Only ZNULL constant handle is supported"));
      element = "ZTuple::Null()";
      break;
    default:
      NotExportable(tree);
    }
    text = i == 0 ? element : text + ".Append(" + element + ")";
  }
  return text;
}

std::string ZuiExportHelperCPP::Expr(const ZenParseTree *tree) {
  if (!tree)
    NotExportable(tree);
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (var && (var->iconic || var->dimension > 0))
      NotExportable(tree);
    return ControlRef(name);
  }
  if (tree->GetNodeKind() == ZenParseTree::KindConstant)
    return Constant(tree);
  std::string access = VectorAccess(tree);
  if (!access.empty())
    return access;
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  std::string function = op ? ExportDictFunction(op) : std::string();
  // The dictionary reads have forms of their own that give the value.
  if (function == "get_dict_tuple")
    function = "z_dict_get";
  else if (function == "test_equal_dict_item")
    function = "z_dict_items_equal";
  else if (function.empty() && op)
    function = ExportTupleFunction(op);
  if (function.empty() || function == "get_dict_object")
    NotExportable(tree);
  std::string call = ConvertToMethodName(function) + "(";
  for (int i = 0; i < tree->GetOperandCount(); ++i)
    call += (i ? ", " : "") + Expr(tree->GetOperand(i));
  return call + ")";
}

void ZuiExportHelperCPP::EmitLine(const std::string &text) {
  WriteLineIndent();
  Write("%s\n", text.c_str());
}

bool ZuiExportHelperCPP::ExportNonCodeLine(ZenProcLine *line) {
  if (line->IsActive() && line->IsValid()) {
    if (IsSpecialDevOperator(line, testMode)) {
      WriteComment(" " + ConvertText(LineText(line)));
      return true;
    }
    if (IsExportedEnvironmentOperator(line))
      return false;
  }
  return WriteNonCodeLine(line);
}

bool ZuiExportHelperCPP::ExportProgLine(ZenProcLine *line) {
  const std::string op = line->GetOperatorName();
  auto cond = [&]() { return Expr(line->GetParam(2, 0)->GetTree()); };
  auto open = [&](const std::string &kind) { blocks.push_back({kind, line->GetLineIndex(true)}); };
  auto close = [&]() {
    if (!blocks.empty())
      blocks.pop_back();
  };
  // Statements are preceded by their program line; block lines speak for
  // themselves.
  if (BlockRole(op) == 0 && op != "break" && op != "continue" && op != "return" && op != "dev_error_var")
    WriteComment(" " + ConvertText(LineText(line)));
  if (ExportEnvironmentLine(line)) {
  } else if (line->GetThreadParam()) {
    ExportParallelCall(line);
  } else if (op == "par_join") {
    EmitLine("ZParJoin(" + cond() + ");");
  } else if (op == "assign" && ExportVectorAssign(line)) {
  } else if (op == "executable_expression") {
    ExportVectorMethodLine(line);
  } else if (op == "assign" && dynamic_cast<const ZenParseTreeMapAccessBase *>(line->GetParam(3, 0)->GetTree())) {
    // An entry of a dictionary: the dictionary handle stays as it is.
    const ZenParseTree *target = line->GetParam(3, 0)->GetTree();
    auto *access = dynamic_cast<const ZenParseTreeMapAccessBase *>(target);
    EmitLine("SetDictTuple(" + Expr(access->GetDictTree()) + ", " + DictKey(target) + ", " + cond() + ");");
  } else if (op == "assign") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    const ExportVariable *var = vars.Find(target);
    if (!var || var->iconic || var->dimension > 0)
      Unsupported(line, "this assignment");
    EmitLine(ControlRef(target) + " = " + cond() + ";");
  } else if (op == "if") {
    EmitLine("if (" + cond() + ".B())");
    EmitLine("{");
    open(op);
  } else if (op == "elseif") {
    EmitLine("}");
    EmitLine("else if (" + cond() + ".B())");
    EmitLine("{");
  } else if (op == "else") {
    EmitLine("}");
    EmitLine("else");
    EmitLine("{");
  } else if (op == "endif" || op == "endwhile" || op == "endtry") {
    EmitLine("}");
    close();
  } else if (op == "while") {
    EmitLine("while (" + cond() + ".B())");
    EmitLine("{");
    open(op);
  } else if (op == "for") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    if (target.empty())
      Unsupported(line, "a loop over an expression");
    std::string ref = ControlRef(target);
    std::string id = std::to_string(line->GetLineIndex(true));
    EmitLine("{");
    EmitLine("  ZTuple zc_end_" + id + " = " + Expr(line->GetParam(2, 1)->GetTree()) + ";");
    EmitLine("  ZTuple zc_step_" + id + " = " + Expr(line->GetParam(2, 2)->GetTree()) + ";");
    EmitLine("  for (" + ref + " = " + Expr(line->GetParam(2, 0)->GetTree()) + "; ZForContinue(" + ref +
             ", zc_end_" + id + ", zc_step_" + id + "); " + ref + " = TupleAdd(" + ref + ", zc_step_" + id + "))");
    EmitLine("{");
    open(op);
  } else if (op == "endfor") {
    EmitLine("} }");
    close();
  } else if (op == "repeat") {
    EmitLine("do");
    EmitLine("{");
    open(op);
  } else if (op == "until") {
    EmitLine("} while (!" + cond() + ".B());");
    close();
  } else if (op == "break" || op == "continue") {
    EmitLine(op + ";");
  } else if (op == "switch") {
    EmitLine("switch (" + cond() + ".I())");
    EmitLine("{");
    open(op);
  } else if (op == "case") {
    EmitLine("case " + line->GetParamText(2, 0) + ":");
  } else if (op == "default") {
    EmitLine("default:");
  } else if (op == "endswitch") {
    EmitLine("  break;");
    EmitLine("}");
    close();
  } else if (op == "try") {
    EmitLine("try");
    EmitLine("{");
    open(op);
  } else if (op == "catch") {
    std::string target = ExportVariables::VariableName(line->GetParam(3, 0)->GetTree());
    EmitLine("}");
    EmitLine("catch (ZException& zc_exception)");
    EmitLine("{");
    EmitLine("  " + ControlRef(target) + " = zc_exception.ToZTuple();");
  } else if (op == "throw") {
    EmitLine("throw ZException(" + cond() + ");");
  } else if (op == "return") {
    EmitLine("return;");
  } else if (op == "exit") {
    EmitLine("exit(0);");
  } else if (line->GetLineKind() == 0 || line->GetLineKind() == 1) {
    ExportCall(line);
  } else {
    Unsupported(line, "the operation '" + op + "'");
  }
  return true;
}

void ZuiExportHelperCPP::ExportCall(ZenProcLine *line, const std::string &libraryName, int windowPosition) {
  const bool procedure = line->GetLineKind() == 1;
  const std::string operatorName = libraryName.empty() ? line->GetOperatorName() : libraryName;
  const std::string callName =
      procedure ? GetProcedureName(line->GetCalledProcedure()) : ConvertToMethodName(operatorName);
  std::vector<std::string> args;
  for (int g = 0; g < 4; ++g)
    for (uint64_t i = 0; i <= line->GetParamCount(g); ++i) {
      // The active window takes its place among the control inputs.
      if (g == 2 && windowPosition == static_cast<int>(i))
        args.push_back("ZephWindowStack::GetActive()");
      if (i == line->GetParamCount(g))
        break;
      const ZenParseTree *tree = line->GetParam(g, i)->GetTree();
      const std::string name = ExportVariables::VariableName(tree);
      const ExportVariable *var = name.empty() ? nullptr : vars.Find(name);
      std::string arg;
      if ((var && var->dimension > 0) || (!var && tree && tree->GetVectorDimension() > 0)) {
        if (!procedure)
          Unsupported(line, "vector arguments of operators");
        if (g == 1 || g == 3) {
          if (!var)
            Unsupported(line, "a vector output that is no variable");
          arg = "&" + VectorRef(name);
        } else {
          arg = VectorExpr(tree);
        }
      } else if (g == 2) {
        arg = Expr(tree);
      } else if (g == 0 && !var) {
        arg = IconicExpr(tree);
      } else if (!var) {
        Unsupported(line, "an output argument that is no variable");
      } else if (g == 0) {
        arg = IconicRef(name);
      } else if (g == 1) {
        arg = "&" + IconicRef(name);
      } else {
        arg = "&" + ControlRef(name);
      }
      args.push_back(arg);
    }
  // Nested one level in a window guard or a try block.
  const bool caughtCall = !procedure && !errorsGiven;
  const size_t nested = (windowPosition >= 0 ? 2 : 0) + (caughtCall ? 2 : 0);
  std::string call = callName + "(" +
                     JoinCallArguments(args, static_cast<size_t>(LineIndentWidth()) + nested + callName.size() + 1);
  if (windowPosition >= 0) {
    // Without an open window the display call does nothing.
    EmitLine("if (ZephWindowStack::IsOpen())");
    call = "  " + call;
  }
  // With errors not given a failing operator only reports its code (the
  // library's codes are positive: none is raised again).
  if (procedure || errorsGiven) {
    EmitLine(call + ");");
    return;
  }
  const std::string code = errorVariable.empty() ? std::string() : ControlRef(errorVariable);
  EmitLine("try");
  EmitLine("{");
  if (!code.empty())
    EmitLine("  " + code + " = 2;");
  EmitLine("  " + call + ");");
  EmitLine("}");
  EmitLine("catch (ZException& zc_error)");
  EmitLine("{");
  if (code.empty()) {
    EmitLine("  (void)zc_error;");
  } else {
    EmitLine("  " + code + " = (int)zc_error.ErrorCode();");
  }
  EmitLine("}");
}
