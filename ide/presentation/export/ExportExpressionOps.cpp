#include "presentation/export/ExportExpressionOps.h"

#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "operatordb/ZenExprOpDescr.h"

#include <zarvik/zoperators.h>

std::string ExportTupleFunction(const ZenParseTreeOp *node) {
  const ZenIntOperationDescr *operation = node->GetOperation();
  if (!operation || operation->libraryOperatorName.empty())
    return std::string();
  std::string name = "tuple_" + operation->libraryOperatorName;
  int id = ZFindProcNumber(name.c_str());
  if (id < 0 || ZLINumInpObjPar(id) != 0 || ZLINumOutpObjPar(id) != 0 ||
      ZLINumInpCtrlPar(id) != node->GetOperandCount() || ZLINumOutpCtrlPar(id) != 1)
    return std::string();
  return name;
}
