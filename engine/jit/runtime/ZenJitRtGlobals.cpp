//===- ZenJitRtGlobals.cpp - Global variables from compiled code ----------===//
//
// Globals stay engine variables: compiled code reads a global's value into a
// slot of its own and writes a changed value back, so the interpreter and
// the views see every change. The value functions act on instance 0 of the
// variable a handle refers to.
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "jit/runtime/ZenJitRtGuard.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zerror.h>
#include <zarvik/zobject.h>

#include <mutex>

namespace {

ZenVariableInst *InstOf(ZenVariable *global) {
  if (!global)
    return nullptr;
  ZenVariable *defining = global->GetReference() ? global->GetReference() : global;
  return defining->GetInst(0);
}

template <typename F> Zerror Guarded(F &&body) { return ZenJitRtGuarded(21012, body); }

} // namespace

Zerror ZenJitRtGetGlobalVarByName(const char *name, ZenVariable **slot) {
  return Guarded([&] {
    ZenGlobalVarMngr::CreateInstance();
    ZenGlobalVarMngr *mngr = ZenGlobalVarMngr::Instance();
    *slot = mngr ? mngr->FindGlobal(name ? name : "") : nullptr;
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtGetGlobalVectValue(ZenVariable *global, ZenValueContainer **slot) {
  ZenVariableInst *inst = InstOf(global);
  if (!inst)
    return 1301;
  return Guarded([&] {
    std::lock_guard<std::recursive_mutex> lock(inst->GetLock());
    if (inst->IsDefined()) {
      *slot = new ZenValueContainer(inst->GetValue());
      return Z_MSG_TRUE;
    }
    auto *empty = new ZenValueContainer(inst->GetValue().GetTypeDescr());
    empty->assigned = false;
    *slot = empty;
    return Zerror(1301);
  });
}

Zerror ZenJitRtGetGlobalIconValue(ZenVariable *global, Zkey *slot) {
  ZenVariableInst *inst = InstOf(global);
  if (!inst)
    return Z_ERR_MISSING_OBJECT;
  return Guarded([&] {
    ZenZobject value;
    {
      std::lock_guard<std::recursive_mutex> lock(inst->GetLock());
      if (!inst->IsDefined())
        return Zerror(Z_ERR_MISSING_OBJECT);
      inst->GetValue().GetIconic(value);
    }
    Zkey copy = 0;
    Zerror err = copy_obj(value.GetKey(), &copy, 1, -1);
    if (err == Z_MSG_TRUE)
      *slot = copy;
    return err;
  });
}

Zerror ZenJitRtGetGlobalCtrlValue(ZenJitEngineContext *ctx, ZenVariable *global,
                                  Zctuple **slot) {
  ZenVariableInst *inst = InstOf(global);
  if (!inst)
    return 1301;
  return Guarded([&] {
    ZenTuple value;
    {
      std::lock_guard<std::recursive_mutex> lock(inst->GetLock());
      if (!inst->IsDefined())
        return Zerror(1301);
      inst->GetTuple(value);
    }
    return ZenJitRtTupleFromEngine(ctx, value, slot);
  });
}

Zerror ZenJitRtSetGlobalVectValue(ZenVariable *global, ZenValueContainer *vector) {
  ZenVariableInst *inst = InstOf(global);
  if (!inst || !vector)
    return Z_MSG_TRUE;
  return Guarded([&] {
    inst->SetValue(*vector, -1, true);
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtSetGlobalIconValue(ZenVariable *global, Zkey key) {
  ZenVariableInst *inst = InstOf(global);
  if (!inst || !key)
    return Z_MSG_TRUE;
  return Guarded([&] {
    inst->SetIconic(key, -1);
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtSetGlobalCtrlValue(ZenVariable *global, Zctuple **slot) {
  ZenVariableInst *inst = InstOf(global);
  // A slot that holds no tuple (an output never set) leaves the global alone.
  if (!inst || !slot || !*slot)
    return Z_MSG_TRUE;
  return Guarded([&] {
    inst->SetValue(ZenTuple(**slot), -1);
    return Z_MSG_TRUE;
  });
}
