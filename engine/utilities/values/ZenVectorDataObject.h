//===- ZenVectorDataObject.h - Vector values --------------------*- C++ -*-===//
//
// A vector value keeps its elements as complete containers, each with its
// own lock and its own shared data object; depth comes from nesting. A clone
// shares every element's data object, so copying a vector copies no payload
// and each element is copied only when it is written.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENVECTORDATAOBJECT_H
#define ZENGINE_UTILITIES_ZENVECTORDATAOBJECT_H

#include "utilities/values/ZenDataObject.h"

class ZenValueContainer::VectorDataObject : public DataObject {
public:
  /// An empty vector of element kind `kind` and depth `dimension`.
  VectorDataObject(int32_t kind, int32_t dimension) : DataObject(kind, dimension) {}

  DataObject *Clone() const override;
  bool IsVector() const override { return true; }
  /// Equal lengths and pairwise equal elements; kind and depth are not
  /// compared.
  bool IsEqual(const DataObject *other) const override;
  void Clear(bool emptyObject) override;
  /// Also true for any type while empty with kind 0 and depth -97.
  bool Matches(const ZenVarType &type) const override;
  int64_t Length() const override { return static_cast<int64_t>(elements.size()); }
  bool IsDefinedAs(const ZenVarType &type) const override { return Matches(type); }
  std::string ToString(const ZenValueTextFormat &format) const override;

  /// Makes this vector's elements share the other's; kind and depth stay.
  VectorDataObject *AssignElements(const VectorDataObject *other);
  /// `out` gets the elements of all plain values, flattened into one tuple.
  void ConvertToTuple(ZenValueContainer &out) const;

  ElementVector elements;
};

#endif
