// Vectors in the .NET writers: ZTupleVector and ZObjectVector values.
// Elements are reached through the vector's indexer; a leaf element gives
// its tuple through .T and its object through .O. Vectors built inside an
// expression register with the dispose helper of the statement ("dh"),
// which releases them when the statement is done.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "presentation/export/ExportVectorTrees.h"

std::string ZuiExportHelperDOTNET::ElementPath(const ZenParseTree *tree) {
  ExportElementChain chain = SplitElementChain(tree);
  std::string text = VectorExpr(chain.base);
  // A constant index is written as its text, as the indexer takes it.
  for (const ZenParseTree *index : chain.indices)
    text += OpenIndex() +
            (index->GetNodeKind() == ZenParseTree::KindConstant ? index->GetText(true) : Expr(index)) +
            CloseIndex();
  return text;
}

std::string ZuiExportHelperDOTNET::LeafVector(const ZenParseTree *value, bool iconic) {
  return std::string("dh.Add(new ") + (iconic ? "ZObjectVector(" + IconicExpr(value) : "ZTupleVector(" + Expr(value)) +
         "))";
}

std::string ZuiExportHelperDOTNET::VectorExpr(const ZenParseTree *tree) {
  if (!tree)
    NotExportable(tree);
  const std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (!var || var->dimension == 0)
      NotExportable(tree);
    return VectorRef(name);
  }
  if (auto *vector = dynamic_cast<const ZenParseTreeVector *>(tree)) {
    // ((dh.Add(new ZTupleVector(1)).Insert(0,a)).Insert(1,b)): a new
    // vector of the constructor's dimension, filled element by element.
    const bool iconic = IsIconicVectorTree(tree, vars);
    const int dimension = tree->GetVectorDimension() > 0 ? tree->GetVectorDimension() : 1;
    const std::string empty =
        std::string("dh.Add(new ") + (iconic ? "ZObjectVector(" : "ZTupleVector(") + std::to_string(dimension) + "))";
    const int n = vector->GetElementCount();
    if (n == 0)
      return empty;
    std::string text = std::string(static_cast<size_t>(n), '(') + empty;
    for (int i = 0; i < n; ++i) {
      const ZenParseTree *element = vector->GetElement(i);
      const std::string value = dimension >= 2 ? VectorExpr(element) : LeafVector(element, iconic);
      text += ".Insert(" + std::to_string(i) + "," + value + "))";
    }
    return text;
  }
  if (IsElementNode(tree)) {
    if (tree->GetVectorDimension() <= 0)
      NotExportable(tree);
    return ElementPath(tree);
  }
  if (VectorMethodId(tree) == ZenObjMethodDescr::MethodConcat)
    return "dh.Add(" + ElementPath(MethodReceiver(tree)) + ".Concat(" + VectorExpr(tree->GetOperand(0)) + "))";
  NotExportable(tree);
}

std::string ZuiExportHelperDOTNET::IconicExpr(const ZenParseTree *tree) {
  const std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (!var || !var->iconic || var->dimension > 0)
      NotExportable(tree);
    return IconicRef(name);
  }
  if (!IsElementNode(tree) || tree->GetVectorDimension() > 0)
    NotExportable(tree);
  return ElementPath(tree) + ".O";
}

std::string ZuiExportHelperDOTNET::VectorAccess(const ZenParseTree *tree) {
  if (IsElementNode(tree)) {
    if (tree->GetVectorDimension() > 0 || IsIconicVectorTree(tree, vars))
      NotExportable(tree);
    return ElementPath(tree) + ".T";
  }
  if (VectorMethodId(tree) == ZenObjMethodDescr::MethodLength)
    return "new ZTuple(" + ElementPath(MethodReceiver(tree)) + ".Length)";
  return std::string();
}

bool ZuiExportHelperDOTNET::ExportVectorAssign(ZenProcLine *line) {
  const ZenParseTree *target = line->GetParam(3, 0)->GetTree();
  const ZenParseTree *source = line->GetParam(2, 0)->GetTree();
  const std::string name = BaseVariableName(target);
  const ExportVariable *var = vars.Find(name);
  if (!var || (var->dimension == 0 && !var->iconic))
    return false;
  const bool plainSource = !ExportVariables::VariableName(source).empty();
  if (var->dimension == 0) {
    // An object is copied, so the two variables never share one.
    ExportPlainAssign(line, name);
    return true;
  }
  const char *type = var->iconic ? "ZObjectVector(" : "ZTupleVector(";
  if (!IsElementNode(target)) {
    // The old vector is released; a constructed one leaves the helper's
    // care (Take), a variable is copied.
    EmitStatement(VectorRef(name) + ".Dispose()");
    EmitStatement(VectorRef(name) + " = " +
                  (plainSource ? std::string("new ") + type + VectorExpr(source) + ")"
                               : "dh.Take(" + VectorExpr(source) + ")"));
    return true;
  }
  if (ExportVariables::VariableName(SplitElementChain(target).base) != name)
    Unsupported(line, "this element assignment");
  if (target->GetVectorDimension() > 0)
    EmitStatement(ElementPath(target) + " = " + VectorExpr(source));
  else if (var->iconic)
    EmitStatement(ElementPath(target) + ".O = " + IconicExpr(source));
  else
    EmitStatement(ElementPath(target) + ".T = " + Expr(source));
  return true;
}

void ZuiExportHelperDOTNET::ExportVectorMethodLine(ZenProcLine *line) {
  const ZenParseTree *tree = line->GetParam(2, 0)->GetTree();
  const int method = VectorMethodId(tree);
  const std::string name = BaseVariableName(tree);
  const ExportVariable *var = vars.Find(name);
  if (method < 0 || !var || var->dimension == 0)
    Unsupported(line, "this statement");
  const ZenParseTree *receiver = MethodReceiver(tree);
  const std::string path = ElementPath(receiver);
  if (method == ZenObjMethodDescr::MethodInsert) {
    const ZenParseTree *value = tree->GetOperand(1);
    int dimension = receiver->GetVectorDimension();
    if (dimension <= 0 && !ExportVariables::VariableName(receiver).empty())
      dimension = var->dimension;
    const bool leaf = dimension < 2;
    EmitStatement(path + ".Insert(" + Expr(tree->GetOperand(0)) + "," +
                  (leaf ? LeafVector(value, var->iconic) : VectorExpr(value)) + ")");
  } else if (method == ZenObjMethodDescr::MethodRemove) {
    EmitStatement(path + ".Remove(" + Expr(tree->GetOperand(0)) + ")");
  } else if (method == ZenObjMethodDescr::MethodClear) {
    EmitStatement(path + ".Clear()");
  } else if (method == ZenObjMethodDescr::MethodConcat) {
    EmitStatement(path + ".Concat(" + VectorExpr(tree->GetOperand(0)) + ")");
  } else {
    Unsupported(line, "this statement");
  }
}
