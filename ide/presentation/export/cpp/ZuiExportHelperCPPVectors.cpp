// Vectors in the C++ writer: ZVector values of the C++ interface, whose
// elements are read and written through index paths (ZPath).

#include "presentation/export/cpp/ZuiExportHelperCPP.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "presentation/export/c/ExportCLiterals.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "presentation/export/ExportExpressionOps.h"
#include "presentation/export/ExportVectorTrees.h"

namespace {

[[noreturn]] void NotExportable(const ZenParseTree *tree) {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the vector expression '") +
                        (tree ? tree->GetText(true) : std::string()) + "' to C++");
}

} // namespace

std::string ZuiExportHelperCPP::VectorRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (!var)
    throw ZbException(__FILE__, __LINE__, 20011, std::string("cannot export the vector '") + name + "' to C++");
  // Global vectors are declared under their own names.
  if (var->role == ExportVariable::Global)
    return name;
  if (var->role == ExportVariable::OutputParam)
    return "(*zvec_" + name + ")";
  return "zvec_" + name;
}

std::string ZuiExportHelperCPP::PathExpr(const std::vector<const ZenParseTree *> &indices) {
  std::string path = "ZPath(";
  for (size_t i = 0; i < indices.size(); ++i)
    path += (i ? ", " : "") + Expr(indices[i]);
  return path + ")";
}

std::string ZuiExportHelperCPP::VectorExpr(const ZenParseTree *tree) {
  if (!tree)
    NotExportable(tree);
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty())
    return VectorRef(name);
  if (auto *vector = dynamic_cast<const ZenParseTreeVector *>(tree)) {
    const bool iconic = IsIconicVectorTree(tree, vars);
    std::string text = "ZVector()";
    for (int i = 0; i < vector->GetElementCount(); ++i) {
      const ZenParseTree *element = vector->GetElement(i);
      const std::string path = "ZPath(ZTuple(" + CIntegerLiteral(i) + "))";
      if (element->GetVectorDimension() > 0)
        text += ".SetV(" + path + ", " + VectorExpr(element) + ")";
      else if (iconic)
        text += ".SetO(" + path + ", " + IconicExpr(element) + ")";
      else
        text += ".SetT(" + path + ", " + Expr(element) + ")";
    }
    return text;
  }
  if (IsElementNode(tree)) {
    ExportElementChain chain = SplitElementChain(tree);
    return VectorExpr(chain.base) + ".V(" + PathExpr(chain.indices) + ")";
  }
  if (VectorMethodId(tree) == ZenObjMethodDescr::MethodConcat) {
    ExportElementChain chain = SplitElementChain(MethodReceiver(tree));
    return VectorExpr(chain.base) + ".Concatenated(" + PathExpr(chain.indices) + ", " +
           VectorExpr(tree->GetOperand(0)) + ")";
  }
  NotExportable(tree);
}

std::string ZuiExportHelperCPP::IconicExpr(const ZenParseTree *tree) {
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (!var || !var->iconic || var->dimension > 0)
      NotExportable(tree);
    return IconicRef(name);
  }
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  if (op && ExportDictFunction(op) == "get_dict_object")
    return "ZDictGetObject(" + Expr(tree->GetOperand(0)) + ", " + Expr(tree->GetOperand(1)) + ")";
  if (!IsElementNode(tree) || tree->GetVectorDimension() > 0)
    NotExportable(tree);
  ExportElementChain chain = SplitElementChain(tree);
  return VectorExpr(chain.base) + ".O(" + PathExpr(chain.indices) + ")";
}

std::string ZuiExportHelperCPP::VectorAccess(const ZenParseTree *tree) {
  if (IsElementNode(tree)) {
    if (tree->GetVectorDimension() > 0 || IsIconicVectorTree(tree, vars))
      NotExportable(tree);
    ExportElementChain chain = SplitElementChain(tree);
    return VectorExpr(chain.base) + ".T(" + PathExpr(chain.indices) + ")";
  }
  if (VectorMethodId(tree) == ZenObjMethodDescr::MethodLength) {
    ExportElementChain chain = SplitElementChain(MethodReceiver(tree));
    return VectorExpr(chain.base) + ".Length(" + PathExpr(chain.indices) + ")";
  }
  return std::string();
}

bool ZuiExportHelperCPP::ExportVectorAssign(ZenProcLine *line) {
  const ZenParseTree *targetTree = line->GetParam(3, 0)->GetTree();
  const ZenParseTree *source = line->GetParam(2, 0)->GetTree();
  const std::string name = BaseVariableName(targetTree);
  const ExportVariable *var = vars.Find(name);
  if (!var || (var->dimension == 0 && !var->iconic))
    return false;
  if (var->dimension == 0) {
    EmitLine(IconicRef(name) + " = " + IconicExpr(source) + ";");
    return true;
  }
  if (!IsElementNode(targetTree)) {
    EmitLine(VectorRef(name) + " = " + VectorExpr(source) + ";");
    return true;
  }
  ExportElementChain chain = SplitElementChain(targetTree);
  if (ExportVariables::VariableName(chain.base) != name)
    Unsupported(line, "this element assignment");
  const std::string path = PathExpr(chain.indices);
  if (targetTree->GetVectorDimension() > 0)
    EmitLine(VectorRef(name) + ".SetV(" + path + ", " + VectorExpr(source) + ");");
  else if (var->iconic)
    EmitLine(VectorRef(name) + ".SetO(" + path + ", " + IconicExpr(source) + ");");
  else
    EmitLine(VectorRef(name) + ".SetT(" + path + ", " + Expr(source) + ");");
  return true;
}

void ZuiExportHelperCPP::ExportVectorMethodLine(ZenProcLine *line) {
  const ZenParseTree *tree = line->GetParam(2, 0)->GetTree();
  const int method = VectorMethodId(tree);
  ExportElementChain chain = SplitElementChain(MethodReceiver(tree));
  const std::string name = ExportVariables::VariableName(chain.base);
  const ExportVariable *var = vars.Find(name);
  if (method < 0 || !var || var->dimension == 0)
    Unsupported(line, "this statement");
  const std::string ref = VectorRef(name);
  const std::string path = PathExpr(chain.indices);
  if (method == ZenObjMethodDescr::MethodInsert) {
    const ZenParseTree *value = tree->GetOperand(1);
    const std::string index = Expr(tree->GetOperand(0));
    if (value->GetVectorDimension() > 0)
      EmitLine(ref + ".InsertV(" + path + ", " + index + ", " + VectorExpr(value) + ");");
    else if (var->iconic)
      EmitLine(ref + ".InsertO(" + path + ", " + index + ", " + IconicExpr(value) + ");");
    else
      EmitLine(ref + ".InsertT(" + path + ", " + index + ", " + Expr(value) + ");");
  } else if (method == ZenObjMethodDescr::MethodRemove) {
    EmitLine(ref + ".Remove(" + path + ", " + Expr(tree->GetOperand(0)) + ");");
  } else if (method == ZenObjMethodDescr::MethodClear) {
    EmitLine(ref + ".Clear(" + path + ");");
  } else if (method == ZenObjMethodDescr::MethodConcat) {
    EmitLine(ref + ".Concat(" + path + ", " + VectorExpr(tree->GetOperand(0)) + ");");
  } else {
    Unsupported(line, "this statement");
  }
}
