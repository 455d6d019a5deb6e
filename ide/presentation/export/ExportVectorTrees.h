//===- ExportVectorTrees.h - Reading vector expressions for export -*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTVECTORTREES_H
#define ZEPH_EXPORT_EXPORTVECTORTREES_H

#include <string>
#include <vector>

class ZenParseTree;

/// A chain of element accesses V.at(i).at(j): the vector it starts from and
/// the index expressions, outermost level first.
struct ExportElementChain {
  const ZenParseTree *base = nullptr;
  std::vector<const ZenParseTree *> indices;
};

ExportElementChain SplitElementChain(const ZenParseTree *tree);
bool IsElementNode(const ZenParseTree *tree);
/// The method of a vector method call (ZenObjMethodDescr ids); -1 for
/// any other node.
int VectorMethodId(const ZenParseTree *tree);
/// The vector a method is called on.
const ZenParseTree *MethodReceiver(const ZenParseTree *tree);
/// The variable an element chain or method call starts from; empty when it
/// starts from no variable.
std::string BaseVariableName(const ZenParseTree *tree);

class ExportVariables;
/// True for a tree whose leaves are objects: an iconic variable, an element
/// of an iconic vector, or a constructor of objects.
bool IsIconicVectorTree(const ZenParseTree *tree, const ExportVariables &vars);

#endif
