//===- ZenProcLineCheckMode.cpp - dev_set_check and dev_clear_obj ---------===//

#include "codemodel/lines/operations/ZenProcLineCheckMode.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <cstring>
#include <memory>
#include <mutex>

using namespace ZenDevLineParams;

int ZenProcLineDevSetCheckOp::Execute(ZenProcCall *call) {
  const char *name = "Mode";
  bool giveError = WithExtCode(1301, ExtCodeRule::IfNone, [&] {
    ZenTuple mode;
    ReadControlInput(call->GetCallIndex(), 0, mode);
    if (mode.Length() != 1)
      ThrowNotOneValue(1, name);
    switch (ValueType(mode, 0)) {
    case Z_TYPE_INT:
      return mode.GetL(0) != 0;
    case Z_TYPE_STRING: {
      const char *text = mode.GetS(0);
      if (text && std::strcmp(text, "give_error") == 0)
        return true;
      if (text && std::strcmp(text, "~give_error") == 0)
        return false;
      ThrowInvalidValue(1, name);
    }
    default:
      ThrowWrongType(1, name);
    }
  });
  StampOperatorStart(call);
  // A par_start thread switches only its own instance.
  if (std::shared_ptr<ZenExecInst> inst = call->GetExecInst())
    inst->SetGiveError(giveError);
  StampOperatorEnd(call);
  return call->IsFinished() ? 104 : 0;
}

int ZenProcLineDevClearObjOp::Execute(ZenProcCall *call) {
  StampOperatorStart(call);
  ZenProcLineParam *param = GetParamCount(0) > 0 ? GetParam(0, 0) : nullptr;
  ZenVariable *variable = param ? param->GetVariable() : nullptr;
  ZenVariableInst *inst = variable ? variable->GetInstFor(call) : nullptr;
  if (!inst)
    throw ZenException(__FILE__, __LINE__, 21072, 1501,
                       ZbTranslate("Invalid iconic input parameter: %d").c_str(),
                       1);
  if (!param->GetTree())
    throw ZenException(__FILE__, __LINE__, 21072,
                       ZbTranslate("Invalid iconic input parameter: %d").c_str(),
                       1);

  ZenLocalValueContainer kept;
  const bool watched = inst->SnapshotForBreakpoint(kept);
  {
    std::lock_guard<std::recursive_mutex> guard(inst->GetLock());
    ZenValueContainer &value = inst->GetValue();
    value.EnsureType(ZenVarType(ZenVarType::KindIconic, 0));
    value.Clear(true);
  }
  // A watched value that changed is reported to the frame.
  if (watched)
    inst->CheckBreakpoint(call, kept);
  StampOperatorEnd(call);
  ZenParamDescr *descr = GetParamDescr(0, 0);
  inst->MarkChanged(1, descr ? descr->GetSemTypeId() : -1, true);
  return 0;
}
