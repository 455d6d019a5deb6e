//===- ZenJitRtVarMngr.cpp - Variable managers and argument arrays --------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitVarMngr.h"

void ZenJitRtVarMngrInit(ZenJitEngineContext *ctx) {
  ctx->GetVarMngrs().push_back(ZenJitVarMngr::Acquire(ctx));
}

void ZenJitRtVarMngrFree(ZenJitEngineContext *ctx) {
  std::vector<ZenJitVarMngr *> &stack = ctx->GetVarMngrs();
  if (stack.empty())
    return;
  ZenJitVarMngr *mngr = stack.back();
  mngr->FreeAll();
  ZenJitVarMngr::Release(mngr);
  stack.pop_back();
}

void ZenJitRtVarMngrAddTuple(ZenJitEngineContext *ctx, Zctuple **slot) {
  if (ZenJitVarMngr *mngr = ctx->GetInnermostVarMngr())
    mngr->AddTupleSlot(slot);
}

void ZenJitRtVarMngrAddObj(ZenJitEngineContext *ctx, Zkey *slot) {
  if (ZenJitVarMngr *mngr = ctx->GetInnermostVarMngr())
    mngr->AddIconicSlot(slot);
}

void ZenJitRtVarMngrAddVector(ZenJitEngineContext *ctx, int64_t *slot) {
  if (ZenJitVarMngr *mngr = ctx->GetInnermostVarMngr())
    mngr->AddVectorSlot(slot);
}

Zerror ZenJitRtAccessPtrArr(int64_t *array, int64_t index, int64_t *out) {
  *out = array[index];
  return Z_MSG_TRUE;
}
