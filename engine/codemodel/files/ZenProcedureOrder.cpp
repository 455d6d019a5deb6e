//===- ZenProcedureOrder.cpp - The order of procedures in a library -------===//

#include "codemodel/files/ZenProcedureOrder.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/text/ZenString.h"

bool CompareProceduresByName(const ZenProcedure *a, const ZenProcedure *b) {
  if (!a || !b)
    return false;
  // std::string compares its bytes as unsigned characters.
  return ToLowerString(a->GetName()) < ToLowerString(b->GetName());
}
