//===- ZenValueContainerScalar.cpp - One-element numbers in place --------===//
//
// Loop counters and sums are read and written on every step: a value that
// already is an unshared tuple of one number of the same type keeps its data
// object and gets the new number written into it.
//
//===----------------------------------------------------------------------===//

#include "utilities/values/ZenValueContainer.h"

#include "utilities/values/ZenDataObject.h"

namespace {
const ZenTuple *OneElementTuple(const ZenValueContainer::DataObject &data) {
  if (data.kind != ZenVarType::KindTuple || data.dimension != 0)
    return nullptr;
  const ZenTuple &tuple =
      static_cast<const ZenValueContainer::GenTupleDataObject &>(data).tuple;
  return tuple.length == 1 ? &tuple : nullptr;
}
} // namespace

bool ZenValueContainer::PeekScalarUnlocked(ZenScalar &out) const {
  const ZenTuple *tuple = OneElementTuple(*data);
  if (!tuple)
    return false;
  const Zpar &element = static_cast<const Zpar *>(tuple->elem)[0];
  if (tuple->type == Z_TYPE_INT)
    out = ZenScalar::Integer(element.l);
  else if (tuple->type == Z_TYPE_REAL)
    out = ZenScalar::Real(element.d);
  else
    return false;
  return true;
}

void ZenValueContainer::StoreScalarUnlocked(const ZenScalar &scalar) {
  assigned = true;
  if (IsUnshared()) {
    auto *tuple = const_cast<ZenTuple *>(OneElementTuple(*data));
    int type = scalar.integer ? Z_TYPE_INT : Z_TYPE_REAL;
    // Only an inline element is the value's own for sure.
    if (tuple && tuple->capacity == 0 && tuple->type == type) {
      if (scalar.integer)
        tuple->val.l = scalar.i;
      else
        tuple->val.d = scalar.d;
      return;
    }
  }
  ZenTuple fresh = scalar.integer ? ZenTuple(1, scalar.i) : ZenTuple(1, scalar.d);
  TakeTuple(fresh);
}
