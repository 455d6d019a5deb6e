// Library-internal view of the frozen operator table.
#ifndef ZARVIK_CORE_OPERATOR_TABLE_H
#define ZARVIK_CORE_OPERATOR_TABLE_H

#include "core/operator_registry.h"

namespace zarvik {

// Parameter counts in class order (input objects, output objects, input
// control, output control).
struct ParamCounts {
  int n[4];
};

// Counts of operator `index`, or null when the index is out of range.
const ParamCounts* OperatorParamCounts(int index);

}  // namespace zarvik

#endif
