//===- ZenProcLineOperationIndex.cpp - Index lists of element writes ------===//
//
// assign_at and insert take a list of element indices. Only non-negative
// whole numbers pass; whole reals are turned into integers so that the
// store sees integers only.
//
//===----------------------------------------------------------------------===//

#include "codemodel/lines/operations/ZenProcLineOperation.h"

#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <cmath>

namespace {

[[noreturn]] void ThrowNotInteger(int n) {
  throw ZenException(
      __FILE__, __LINE__, 21063, 1200 + n,
      ZbTranslate("Input parameter %d ('%s') must evaluate to integer values")
          .c_str(),
      n, "Index");
}

[[noreturn]] void ThrowNegative(int n) {
  throw ZenException(
      __FILE__, __LINE__, 21064, 1300 + n,
      ZbTranslate("Input parameter %d ('%s') must be >= 0").c_str(), n,
      "Index");
}

} // namespace

void ZenProcLineOperation::EvaluateIndexParam(uint64_t callIndex,
                                              uint64_t position, ZenTuple &out) {
  ZenLocalValueContainer value;
  EvaluateInput(callIndex, position, value);
  ZenTuple given(value.GetTuple()); // a value that is no control value fails
  const int n = static_cast<int>(position) + 1;
  const Zlong length = given.Length();
  ZenTuple indices(length, Zlong(0));
  // 2^63: the first real that no 64-bit integer holds.
  const double limit = std::ldexp(1.0, 63);
  for (Zlong i = 0; i < length; ++i) {
    ZenTupleElementRef element = given.At(i);
    switch (element.GetType()) {
    case Z_TYPE_INT: {
      Zlong index = element.GetL();
      if (index < 0)
        ThrowNegative(n);
      indices.SetElemL(i, index);
      break;
    }
    case Z_TYPE_REAL: {
      double index = element.GetD();
      if (std::isnan(index) || std::floor(index) != index)
        ThrowNotInteger(n);
      if (index < 0)
        ThrowNegative(n);
      if (index >= limit)
        ThrowNotInteger(n);
      indices.SetElemL(i, static_cast<Zlong>(index));
      break;
    }
    default:
      ThrowNotInteger(n);
    }
  }
  out = std::move(indices);
}
