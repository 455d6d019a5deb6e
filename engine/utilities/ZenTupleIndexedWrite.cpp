//===- ZenTupleIndexedWrite.cpp - Tuple[Index] := Value -------------------===//

#include "utilities/ZenTupleIndexedWrite.h"

#include "infra/ZenException.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <algorithm>
#include <vector>

Zlong ZenMaxTupleIndex(const Zctuple &indices) {
  Zlong largest = -1;
  for (Zlong k = 0; k < indices.length; ++k)
    largest = std::max(largest, ZctGetL(&indices, k, 0));
  return largest;
}

[[noreturn]] static void RaiseSetError(Zerror err) {
  throw ZenException(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR,
                     "FF_set_cpar err=%d", err);
}

void ZenWriteTupleElements(Zctuple &target, const Zctuple &indices,
                           const Zctuple &values) {
  const Zlong count = indices.capacity < 0 ? 0 : indices.length;
  std::vector<Zlong> at;
  std::vector<Zlong> from;
  at.reserve(static_cast<size_t>(count));
  from.reserve(static_cast<size_t>(count));
  for (Zlong k = 0; k < count; ++k) {
    Zlong index = ZctGetL(&indices, k, 0);
    if (index < 0)
      continue;
    at.push_back(index);
    from.push_back(ZenValuePosition(values, k));
  }
  if (at.empty())
    return;

  Zproc_handle ph = ZTSProcHandle();
  const Zlong kept = static_cast<Zlong>(at.size());
  ZenTuple where;
  Zerror err = ZctCopyElemL(ph, &where, at.data(), kept, Z_ALLOC_TUPLE);
  if (err != Z_MSG_TRUE)
    RaiseSetError(err);

  // The library wants one value, or exactly one per index: pick the values
  // of the indices kept unless that is the given tuple already.
  const Zctuple *what = &values;
  ZenTuple picked;
  if (values.length != 1 && !(kept == count && values.length == count)) {
    for (Zlong j = 0; j < kept; ++j) {
      Zcpar value = ZctGetCPar(&values, from[static_cast<size_t>(j)]);
      err = ZctSetCPar(ph, &picked, j, &value, Z_ALLOC_TUPLE);
      if (err != Z_MSG_TRUE)
        RaiseSetError(err);
    }
    what = &picked;
  }
  err = ZReplaceElements(ph, &target, &where, what);
  if (err != Z_MSG_TRUE)
    RaiseSetError(err);
}
