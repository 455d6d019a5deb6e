// Values and checks of the expression-catalogue tests.
#ifndef ZEPH_TESTS_OPERATORDB_EXPR_TEST_UTIL_H
#define ZEPH_TESTS_OPERATORDB_EXPR_TEST_UTIL_H

#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/values/ZenValueContainer.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace expr_test {

inline ZenExprFuncMngr &Mngr() { return *ZenExprFuncMngr::Instance(); }

inline ZenTuple Ints(std::initializer_list<Zlong> values) {
  std::vector<Zlong> v(values);
  return ZenTuple(static_cast<Zlong>(v.size()), v.data());
}

/// A local container with the integers.
inline ZenLocalValueContainer IntValue(std::initializer_list<Zlong> values) {
  ZenLocalValueContainer c(ZenVarType(2, 0));
  ZenTuple t = Ints(values);
  c.TakeTuple(t);
  return c;
}

inline ZenLocalValueContainer RealValue(double value) {
  ZenLocalValueContainer c(ZenVarType(2, 0));
  ZenTuple t(1, value);
  c.TakeTuple(t);
  return c;
}

inline ZenLocalValueContainer StringValue(const char *text) {
  ZenLocalValueContainer c(ZenVarType(2, 0));
  ZenTuple t(1, text);
  c.TakeTuple(t);
  return c;
}

/// The literal text [1,2.0,'a'] of a container's tuple; reals keep a point.
inline std::string Text(const ZenValueContainer &c) {
  std::string out;
  c.ZenValueContainer::GetTuple().ToString(out, 0, ZenTuple::TextUtf8 | ZenTuple::TextRealAsReal);
  return out;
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

inline int ExtCodeOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const ZbException &e) {
    return e.GetExtCode();
  }
  return 0;
}

} // namespace expr_test

#endif
