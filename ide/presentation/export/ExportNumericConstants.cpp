#include "presentation/export/ExportNumericConstants.h"

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

int NumericConstantType(const ZenParseTree *tree) {
  auto *constant = dynamic_cast<const ZenParseTreeConst *>(tree);
  if (!constant || constant->GetTuple().Length() != 1)
    return 0;
  const int type = constant->GetTuple()[0].GetType();
  return type == Z_TYPE_INT || type == Z_TYPE_REAL ? type : 0;
}
