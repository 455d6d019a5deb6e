//===- ZenNameClassifier.cpp - Names classified by the catalogue ----------===//

#include "parser/ZenNameClassifier.h"

#include "operatordb/ZenExprFuncMngr.h"

namespace {

class CatalogueClassifier : public ZenNameClassifier {
public:
  Kind Classify(const std::string &name,
                ZenIntOperationDescr **function) const override {
    ZenExprFuncMngr *catalogue = ZenExprFuncMngr::Instance();
    switch (catalogue->ClassifyIdentifier(name, function, nullptr)) {
    case ZenExprFuncMngr::IdentFunction:
      return Function;
    case ZenExprFuncMngr::IdentIntConstant:
      return IntegerConstant;
    case ZenExprFuncMngr::IdentNamedConstant:
      return LimitConstant;
    case ZenExprFuncMngr::IdentPlain:
      break;
    }
    return Identifier;
  }
};

} // namespace

const ZenNameClassifier &ZenCatalogueNameClassifier() {
  static const CatalogueClassifier classifier;
  return classifier;
}
