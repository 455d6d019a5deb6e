//===- ZenProcLineException.cpp - throw and dev_error_var -----------------===//

#include "codemodel/lines/operations/ZenProcLineException.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

using namespace ZenDevLineParams;

namespace {

/// The expression of input control parameter `index`; null without one.
ZenParseTree *InputTree(const ZenProcLine &line, uint64_t index) {
  if (line.GetParamCount(2) <= index)
    return nullptr;
  ZenProcLineParam *param = line.GetParam(2, index);
  return param ? param->GetTree() : nullptr;
}

[[noreturn]] void ThrowNotAVariable(const char *format) {
  throw ZenException(__FILE__, __LINE__, 21065, ZbTranslate(format).c_str(), 1,
                     "ErrorVar");
}

bool IsOneOf(const char *text, const char *first, const char *second) {
  return text && (std::strcmp(text, first) == 0 || std::strcmp(text, second) == 0);
}

} // namespace

// throw -------------------------------------------------------------------

int ZenProcLineThrowOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  std::unique_ptr<ZenException::UserThrowData> thrown;
  if (ZenParseTree *tree = InputTree(*this, 0)) {
    WithExtCode(1301, ExtCodeRule::KeepLibrary, [&] {
      ZenLocalValueContainer value;
      tree->EvaluateLocked(call->GetCallIndex(), value, nullptr);
      std::lock_guard<std::recursive_mutex> guard(value.GetLock());
      int status = ZenValueContainer::CheckKind(
          ZenVarType(ZenVarType::KindControl, 0), value.GetDataObject().kind);
      if (status != Z_MSG_TRUE)
        ThrowLibraryError(status);
      // A deep copy: the exception may outlive the program's variables.
      thrown.reset(new (std::nothrow)
                       ZenException::UserThrowData(value.GetTupleUnlocked()));
      if (!thrown)
        throw ZbException(__FILE__, __LINE__, 20030,
                          std::string("allocation of user throw data failed"));
    });
  }
  // The frame fills in procedure, line and depth when the error leaves it.
  ZenException exception(__FILE__, __LINE__, 21001, 0);
  exception.SetUserData(thrown.release());
  throw exception;
}

// dev_error_var -------------------------------------------------------------

int ZenProcLineDevErrorVarOp::Execute(ZenProcCall *call) {
  const uint64_t callIndex = call->GetCallIndex();
  bool on = WithExtCode(1302, ExtCodeRule::IfNone, [&] {
    ZenTuple mode;
    ReadControlInput(callIndex, 1, mode);
    if (mode.Length() != 1)
      throw ZenException(__FILE__, __LINE__, 21062, 1402);
    switch (ValueType(mode, 0)) {
    case Z_TYPE_INT:
      return mode.GetL(0) != 0;
    case Z_TYPE_STRING:
      if (IsOneOf(mode.GetS(0), "yes", "on"))
        return true;
      if (IsOneOf(mode.GetS(0), "no", "off"))
        return false;
      throw ZenException(__FILE__, __LINE__, 21064, 1302);
    default:
      throw ZenException(__FILE__, __LINE__, 21063, 1202);
    }
  });
  StampOperatorStart(call);
  ZenParseTree *target = nullptr;
  if (on) {
    WithExtCode(1201, ExtCodeRule::KeepLibrary, [&] {
      ZenParseTree *tree = InputTree(*this, 0);
      if (!tree || !tree->GetVariableValue(callIndex, false))
        ThrowNotAVariable("Input parameter %d ('%s') is not a valid expression");
      ZenValueLock lock;
      tree->LockTarget(callIndex, true, &lock, true, nullptr);
      ZenVarType type = lock.GetContainer().GetTypeDescr();
      bool control = type.kind >= ZenVarType::KindControl &&
                     type.kind <= ZenVarType::KindHandle;
      if (!control || type.dimension != 0)
        ThrowNotAVariable(
            "Input parameter %d ('%s') does not refer to a control variable");
      target = tree;
    });
  }
  // Set only now: a failing line leaves the frame's error variable as it was.
  call->SetErrorVariable(target, ZenTuple());
  StampOperatorEnd(call);
  return 0;
}
