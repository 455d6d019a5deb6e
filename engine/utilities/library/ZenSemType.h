//===- ZenSemType.h - How semantic-type names relate ------------*- C++ -*-===//
//
// A fixed forest of four trees of semantic-type names ("object",
// "geom_obj", "any", "handle"), built once and read-only afterwards, so any
// thread may ask it without a lock. Names are compared byte for byte.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENSEMTYPE_H
#define ZENGINE_UTILITIES_ZENSEMTYPE_H

#include "infra/ZbPtrList.h"

#include <string>

class ZenSemType {
public:
  ZenSemType(std::string name, bool membersInterchangeable = false)
      : name(std::move(name)), children(true),
        membersInterchangeable(membersInterchangeable) {}
  ZenSemType(const ZenSemType &) = delete;
  ZenSemType &operator=(const ZenSemType &) = delete;

  /// Appends a new child and returns it.
  ZenSemType *AddChild(const std::string &childName,
                       bool interchangeable = false);

  /// Whether a descendant (not the node itself) has exactly this name.
  bool Contains(const std::string &other) const;
  /// Relation of two names within this subtree: 5 when a is an ancestor of
  /// b, 6 when b is one of a, 3 for members of one interchangeable group, 0
  /// when one was found and the other is not below it, -3 when neither is.
  int Relation(const std::string &a, const std::string &b) const;
  /// Number of nodes of the subtree, the node included.
  size_t CountNodes() const;

  std::string name;
  ZbPtrList<ZenSemType> children;
  bool membersInterchangeable;
};

/// The four roots; they live until the process ends.
struct ZenSemTypeForest {
  const ZenSemType *object;
  const ZenSemType *geomObj;
  const ZenSemType *any;
  const ZenSemType *handle;
};
const ZenSemTypeForest &GetSemTypeForest();

/// Name endings of coordinates with their axis, searched in order.
struct ZenCoordinateSuffix {
  const char *ending;
  int axis;
};
extern const ZenCoordinateSuffix CoordinateSuffixes[9];

/// Relation of two semantic-type names: 1 identical, 2 identical after
/// normalisation, 3 interchangeable, 4 unrelated control kinds, 5 a is more
/// general, 6 b is more general, 0 incompatible, -1 empty name, -2 b is no
/// iconic kind, -3 neither is a control kind. Values below 1 mean "no".
int CompareSemTypes(bool iconic, std::string a, std::string b);

bool IsHandleSemType(const std::string &name);
bool IsGeomObjSemType(const std::string &name);

#endif
