//===- ZenProcLineDevSettingParams.cpp - Inputs of the dev_ lines ---------===//

#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvikErrors.h"

namespace ZenDevLineParams {

void LabelError(ZbException &error, int extCode, ExtCodeRule rule) {
  if (rule == ExtCodeRule::KeepLibrary)
    error.SetExtCode(extCode, 1);
  else if (error.GetExtCode() == 0)
    error.SetExtCode(extCode, 0);
}

void ThrowNotOneValue(int param, const char *name) {
  throw ZenException(
      __FILE__, __LINE__, 21062, 1400 + param,
      ZbTranslate("Input parameter %d ('%s') must evaluate to one value")
          .c_str(),
      param, name);
}

void ThrowWrongType(int param, const char *name) {
  throw ZenException(
      __FILE__, __LINE__, 21063, 1200 + param,
      ZbTranslate("Input parameter %d ('%s') has the wrong type").c_str(),
      param, name);
}

void ThrowInvalidValue(int param, const char *name) {
  throw ZenException(
      __FILE__, __LINE__, 21064, 1300 + param,
      ZbTranslate("Input parameter %d ('%s') has an invalid value").c_str(),
      param, name);
}

void ThrowLibraryError(int libraryError) {
  ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, libraryError);
}

void StoreFirstControlOutput(ZenProcLine &line, ZenProcCall *call,
                             const ZenTuple &result) {
  ZenProcLineParam *param =
      line.GetParamCount(3) != 0 ? line.GetParam(3, 0) : nullptr;
  ZenParseTree *tree = param ? param->GetTree() : nullptr;
  if (!tree)
    throw ZenException(
        __FILE__, __LINE__, 21072,
        ZbTranslate("Invalid control output parameter: %d").c_str(), 1);
  ZenParamDescr *descr = line.GetParamDescr(3, 0);
  tree->AssignTuple(call->GetCallIndex(), result,
                    descr ? descr->GetSemTypeId() : -1, true);
}

} // namespace ZenDevLineParams
