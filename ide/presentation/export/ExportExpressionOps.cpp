#include "presentation/export/ExportExpressionOps.h"

#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "operatordb/ZenExprOpDescr.h"

#include <zarvik/zoperators.h>

namespace {

bool Fits(const std::string &name, int operands) {
  int id = ZFindProcNumber(name.c_str());
  return id >= 0 && ZLINumInpObjPar(id) == 0 && ZLINumOutpObjPar(id) == 0 &&
         ZLINumInpCtrlPar(id) == operands && ZLINumOutpCtrlPar(id) == 1;
}

} // namespace

std::string ExportDictFunction(const ZenParseTreeOp *node) {
  const ZenIntOperationDescr *operation = node ? node->GetOperation() : nullptr;
  if (!operation)
    return std::string();
  for (const char *name : {"__get_dict_tuple", "__get_dict_object", "__test_equal_dict_item"})
    if (operation->name == name)
      return operation->name.substr(2);
  return std::string();
}

std::string ExportTupleFunction(const ZenParseTreeOp *node) {
  const ZenIntOperationDescr *operation = node->GetOperation();
  if (!operation)
    return std::string();
  // Comparisons name their symbol as library operator; their own name is
  // the operator's.
  for (const std::string &candidate : {operation->libraryOperatorName, operation->name}) {
    if (candidate.empty())
      continue;
    std::string name = "tuple_" + candidate;
    if (Fits(name, node->GetOperandCount()))
      return name;
  }
  return std::string();
}
