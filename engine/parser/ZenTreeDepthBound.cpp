//===- ZenTreeDepthBound.cpp - Bounding the depth of parsed trees --------===//

#include "parser/ZenTreeDepthBound.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// Depths of the nodes that the bounded rules built in this parse. Other
// nodes are measured through their children; between two bounded nodes
// they nest only as deep as the parser's stack allows.
std::unordered_map<const ZenParseTree *, int> gDepths;

int DepthOf(const ZenParseTree *node);

int Deeper(int depth, const ZenParseTree *child) {
  return child ? std::max(depth, DepthOf(child)) : depth;
}

/// The deepest child of `node`, of whatever kind it is.
int ChildDepth(const ZenParseTree *node) {
  int depth = 0;
  for (int i = 0; i < node->GetOperandCount(); ++i)
    depth = Deeper(depth, node->GetOperand(i));
  if (const ZenParseTreeParamList *list = node->GetParamListConst())
    for (int i = 0; i < list->GetCount(); ++i)
      depth = Deeper(depth, list->GetTree(i));
  depth = Deeper(depth, node->GetIndexTree());
  if (auto *element = dynamic_cast<const ZenParseTreeVectorVarElement *>(node))
    depth = Deeper(depth, element->GetVectorTree());
  else if (auto *method = dynamic_cast<const ZenParseTreeVectorMethod *>(node))
    depth = Deeper(depth, method->GetVectorTree());
  else if (auto *vector = dynamic_cast<const ZenParseTreeVector *>(node))
    for (int i = 0; i < vector->GetElementCount(); ++i)
      depth = Deeper(depth, vector->GetElement(i));
  else if (auto *access = dynamic_cast<const ZenParseTreeMapAccessBase *>(node)) {
    depth = Deeper(depth, access->GetDictTree());
    if (auto *dynamicKey = dynamic_cast<const ZenParseTreeDynamicMapAccess *>(node))
      depth = Deeper(depth, dynamicKey->GetKeyTree());
  } else if (auto *dict = dynamic_cast<const ZenParseTreeDictInit *>(node))
    for (const ZenDictInitEntry *entry : dict->GetEntries()) {
      depth = Deeper(depth, entry->value);
      if (entry->key)
        depth = Deeper(depth, entry->key->GetTree());
    }
  return depth;
}

int DepthOf(const ZenParseTree *node) {
  auto known = gDepths.find(node);
  return known != gDepths.end() ? known->second : ChildDepth(node) + 1;
}

} // namespace

namespace zengram {

ZenParseTree *BoundDepth(ZenParseTree *node) {
  if (!node)
    return node;
  std::unique_ptr<ZenParseTree> held(node);
  int depth = ChildDepth(node) + 1;
  if (depth > MaxTreeDepth)
    throw TreeTooDeep(); // `held` deletes a tree just one level too deep
  gDepths[node] = depth;
  return held.release();
}

void ResetTreeDepths() { gDepths.clear(); }

} // namespace zengram
