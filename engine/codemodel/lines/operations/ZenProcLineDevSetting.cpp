//===- ZenProcLineDevSetting.cpp - Run-time setting lines -----------------===//

#include "codemodel/lines/operations/ZenProcLineDevSetting.h"

#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "operatordb/ZenInternalOps.h"
#include "utilities/ZenTuple.h"

#include <cstring>
#include <memory>

using namespace ZenDevLineParams;

namespace {

bool Equals(const char *text, const char *expected) {
  return text && std::strcmp(text, expected) == 0;
}

} // namespace

int ZenProcLineDevUpdateOp::Execute(ZenProcCall *call) {
  const char *name = "DisplayMode";
  bool on = WithExtCode(1301, ExtCodeRule::IfNone, [&] {
    ZenTuple mode;
    ReadControlInput(call->GetCallIndex(), 0, mode);
    if (mode.Length() != 1)
      ThrowNotOneValue(1, name);
    switch (ValueType(mode, 0)) {
    case Z_TYPE_INT:
      return mode.GetL(0) != 0;
    case Z_TYPE_STRING:
      if (Equals(mode.GetS(0), "on"))
        return true;
      if (Equals(mode.GetS(0), "off"))
        return false;
      ThrowInvalidValue(1, name);
    default:
      ThrowWrongType(1, name);
    }
  });
  StampOperatorStart(call);
  std::shared_ptr<ZenExecInst> inst = call->GetExecInst();
  if (inst) {
    int index = GetInternalIndex();
    if (index == ZenInternalOp::DevUpdatePc)
      inst->SetUpdatePc(on);
    else if (index == ZenInternalOp::DevUpdateTime)
      inst->SetUpdateTime(on);
  }
  StampOperatorEnd(call);
  return 0;
}

int ZenProcLineDevSetSystemOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  const uint64_t callIndex = call->GetCallIndex();
  ZenTuple name;
  WithExtCode(1301, ExtCodeRule::KeepLibrary, [&] {
    ReadControlInput(callIndex, 0, name);
    if (name.Length() != 1)
      ThrowLibraryError(1401);
    // The whole tuple's type: a mixed tuple of one string is refused too.
    if (name.Type() != Z_TYPE_STRING)
      ThrowLibraryError(1201);
  });
  ZenTuple value;
  WithExtCode(1302, ExtCodeRule::KeepLibrary,
              [&] { ReadControlInput(callIndex, 1, value); });

  const char *setting = name.GetS(0);
  if (Equals(setting, "jit_enabled")) {
    if (value.Length() != 1)
      ThrowLibraryError(1402);
    bool on = false;
    switch (value.Type()) {
    case Z_TYPE_INT: {
      Zlong number = value.GetL(0);
      if (number != 0 && number != 1)
        ThrowLibraryError(1302);
      on = number == 1;
      break;
    }
    case Z_TYPE_STRING:
      if (Equals(value.GetS(0), "true"))
        on = true;
      else if (!Equals(value.GetS(0), "false"))
        ThrowLibraryError(1302);
      break;
    default:
      ThrowLibraryError(1202);
    }
    SetExecProcsJitCompiled(on);
  } else if (Equals(setting, "all")) {
    if (value.Length() != 1)
      ThrowLibraryError(1402);
    if (value.Type() != Z_TYPE_STRING)
      ThrowLibraryError(1202);
    if (!Equals(value.GetS(0), "default"))
      ThrowLibraryError(1302);
    SetExecProcsJitCompiled(false);
  } else {
    ThrowLibraryError(1301);
  }
  StampOperatorEnd(call);
  return 0;
}
