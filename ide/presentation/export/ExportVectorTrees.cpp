#include "presentation/export/ExportVectorTrees.h"

#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "presentation/export/ExportVariables.h"

bool IsElementNode(const ZenParseTree *tree) {
  return dynamic_cast<const ZenParseTreeVectorVarElement *>(tree) != nullptr;
}

ExportElementChain SplitElementChain(const ZenParseTree *tree) {
  ExportElementChain chain;
  while (auto *element = dynamic_cast<const ZenParseTreeVectorVarElement *>(tree)) {
    chain.indices.insert(chain.indices.begin(), element->GetIndexTree());
    tree = element->GetVectorTree();
  }
  chain.base = tree;
  return chain;
}

int VectorMethodId(const ZenParseTree *tree) {
  auto *method = dynamic_cast<const ZenParseTreeVectorMethod *>(tree);
  return method ? method->GetMethodId() : -1;
}

const ZenParseTree *MethodReceiver(const ZenParseTree *tree) {
  auto *method = dynamic_cast<const ZenParseTreeVectorMethod *>(tree);
  return method ? method->GetVectorTree() : nullptr;
}

std::string BaseVariableName(const ZenParseTree *tree) {
  if (VectorMethodId(tree) >= 0)
    tree = MethodReceiver(tree);
  return ExportVariables::VariableName(SplitElementChain(tree).base);
}

bool IsIconicVectorTree(const ZenParseTree *tree, const ExportVariables &vars) {
  if (!tree)
    return false;
  if (VectorMethodId(tree) >= 0)
    return IsIconicVectorTree(MethodReceiver(tree), vars);
  const ZenParseTree *base = SplitElementChain(tree).base;
  if (auto *vector = dynamic_cast<const ZenParseTreeVector *>(base))
    return vector->GetElementCount() > 0 && IsIconicVectorTree(vector->GetElement(0), vars);
  const ExportVariable *var = vars.Find(ExportVariables::VariableName(base));
  return var && var->iconic;
}
