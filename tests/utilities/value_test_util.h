// Building and reading values in the value-container tests.
#ifndef ZEPH_TESTS_UTILITIES_VALUE_TEST_UTIL_H
#define ZEPH_TESTS_UTILITIES_VALUE_TEST_UTIL_H

#include "infra/ZbException.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/values/ZenVectorDataObject.h"

#include <zarvik/zimage_ops.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace value_test {

inline ZenTuple Ints(std::initializer_list<Zlong> values) {
  std::vector<Zlong> v(values);
  return ZenTuple(static_cast<Zlong>(v.size()), v.data());
}

/// The literal text [1,2,'a'] of a tuple.
inline std::string Lit(const ZenTuple &tuple) { return tuple.ToString(); }

/// A container holding the integers.
inline ZenValueContainer IntValue(std::initializer_list<Zlong> values) {
  ZenValueContainer c(ZenVarType(2, 0));
  c.SetTuple(Ints(values));
  return c;
}

/// Literal text of a container's tuple.
inline std::string TupleText(const ZenValueContainer &c) {
  return Lit(c.ZenValueContainer::GetTuple());
}

/// A vector {2, 1} of the given tuples.
inline ZenValueContainer TupleVector(std::vector<ZenTuple> tuples) {
  ZenValueContainer c(ZenVarType(2, 1));
  auto &elements = c.GetVectorForWrite();
  for (ZenTuple &t : tuples) {
    elements.emplace_back(ZenVarType(2, 0));
    elements.back().SetTuple(t);
  }
  return c;
}

/// A vector of the given element containers with type `type`.
inline ZenValueContainer VectorOf(ZenVarType type, std::vector<ZenValueContainer> items) {
  ZenValueContainer c(type);
  auto &elements = c.GetVectorForWrite();
  for (ZenValueContainer &item : items)
    elements.emplace_back(item);
  return c;
}

/// A fresh contour object the caller owns.
inline Zkey MakeContour(double length = 10) {
  ZenTuple rows(2, 0.0), cols(2, 0.0);
  rows.SetD(1, length);
  Zkey key = Z_NO_OBJECT;
  T_gen_contour_polygon_xld(&key, rows, cols);
  return key;
}

inline int32_t RefCount(const ZenValueContainer &c) {
  return c.GetDataObject().GetRefCount();
}

/// The code of the exception `action` raises; 0 when none.
inline int CodeOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const ZbException &e) {
    return e.GetCode();
  }
  return 0;
}

/// The extended code of the exception `action` raises; 0 when none.
inline int ExtCodeOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const ZbException &e) {
    return e.GetExtCode();
  }
  return 0;
}

} // namespace value_test

#endif
