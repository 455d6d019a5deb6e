//===- ZenJitRtException.cpp - Exception tuples of compiled code ----------===//
//
// A failed check in compiled code must reach a catch, or the caller, in the
// form the interpreter produces, so the tuple is laid out as the
// interpreter's exception data and read back by the interpreter's routine.
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/control/ZenProcLineControlCatch.h"
#include "codemodel/lines/operations/ZenProcLineException.h"
#include "infra/ZenException.h"
#include "infra/ZenErrorCodeText.h"
#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitLineInformation.h"
#include "jit/runtime/ZenJitRtGuard.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/ztuple.h>
#include <zarvik/zerror.h>
#include <zarvik/ztuple_ops.h>

#include <atomic>
#include <new>
#include <vector>

namespace {

std::atomic<ZenJitDisplayCallback> s_displayCallback{nullptr};

int EngineCodeOfKind(int32_t kind, Zerror code) {
  switch (kind) {
  case 11: // a refused input of the environment's own operators
    return code / 100 == 14 ? 21062 : code / 100 == 12 ? 21063 : 21064;
  case 2:
    return 21000;
  case 7:
    return 21060;
  case 8:
    return 21061;
  case 10: // a library call the interpreter makes in an expression
    return 21012;
  default:
    return 21002;
  }
}

/// A failed built-in operation of an expression: the tuple the interpreter's
/// catch makes of its "operation failed" exception, the call depth left at
/// -1 as for every tuple of compiled code.
Zerror BuildOperationException(Zerror code, const LineInformation &info, Zctuple *target) {
  ZenException error(__FILE__, __LINE__, 22000,
                     new ZenIntOperationExcData(info.expressionOperation, code));
  error.SetExtCode(info.extendedCode, 0);
  error.line = info.lineNumber;
  error.operationName = info.operatorName;
  error.procedureName = info.procedureName;
  static const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
  ZenTuple tuple;
  ZenProcLineCatchOp::BuildExceptionTuple(&error, order, tuple);
  return ZenJitRtFillCopy(&tuple, target);
}

} // namespace

void ZenJitRtBuildException(ZenJitEngineContext *ctx, Zerror code, int32_t kind,
                            int64_t lineInfo, Zctuple **slot) {
  *slot = nullptr;
  try {
    if (ZenJitRtAllocate(ctx, 8, slot) != Z_MSG_TRUE)
      return;
    Zctuple *t = *slot;
    ZLISetL(t, 0, code);
    if (kind == 6)
      return;
    const auto *info = reinterpret_cast<const LineInformation *>(lineInfo);
    if (info && !info->expressionOperation.empty() &&
        BuildOperationException(code, *info, t) == Z_MSG_TRUE)
      return;
    const int engineCode = EngineCodeOfKind(kind, code);
    ZLISetL(t, 1, engineCode);
    ZLISetS(t, 2, ZenZarvik::GetErrorText(code).c_str());
    ZLISetS(t, 3, ZenErrorCodeText(engineCode).c_str());
    ZLISetL(t, 4, info ? info->lineNumber : -1);
    ZLISetS(t, 5, info ? info->operatorName.c_str() : "");
    ZLISetL(t, 6, -1);
    ZLISetS(t, 7, info ? info->procedureName.c_str() : "");
  } catch (...) {
    // The texts could not be made; the code in position 0 still tells.
  }
}

void ZenJitRtNoteThrow(ZenJitEngineContext *ctx, int64_t lineInfo) {
  if (!ctx)
    return;
  try {
    ctx->SetThrowPlace(reinterpret_cast<const LineInformation *>(lineInfo));
  } catch (...) {
    // Without memory the throw is reported without its line.
    ctx->SetThrowPlace(nullptr);
  }
}

Zerror ZenJitRtDevGetExceptionData(Zctuple *exception, Zctuple *names,
                                   Zctuple **slot) {
  if (!exception)
    return 1301;
  if (!names)
    return 1302;
  return ZenJitRtGuarded(21012, [&]() -> Zerror {
    const ZenTuple exceptionCopy(*exception);
    const ZenTuple namesCopy(*names);
    // The tuple of compiled code has the fixed field order.
    static const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
    ZenTuple result;
    int err = ZenProcLineDevGetExcDataOp::QueryItems(exceptionCopy, namesCopy, order, result);
    if (err != 0)
      return err;
    int32_t n = 0;
    Zerror status = ZLIGetTupleLength(&result, &n);
    if (status != Z_MSG_TRUE)
      return status;
    status = ZLICreateTuple(slot);
    if (status != Z_MSG_TRUE)
      return status;
    status = ZLICreateElements(*slot, n);
    if (status != Z_MSG_TRUE)
      return status;
    return ZenJitRtFillCopy(&result, *slot);
  });
}

Zerror ZenJitRtAssignAt(Zctuple *index, Zctuple *value, Zctuple **slot) {
  if (!slot || !*slot)
    return 1301;
  return ZReplaceElements(nullptr, *slot, index, value);
}

Zerror ZenJitRtInsert(Zctuple *tuple, Zctuple *value, Zctuple *index,
                      Zctuple **slot) {
  ZLICreateTuple(slot);
  if (!tuple || !value || !index || !*slot)
    return !tuple ? 1301 : !value ? 1302 : !index ? 1303 : Z_ERR_NO_MEMORY;
  return T_tuple_replace(*tuple, *index, *value, *slot);
}

Zerror ZenJitRtDevDummy(...) { return ZenJitRtNotHandled; }

void SetJitDisplayCallback(ZenJitDisplayCallback callback) {
  s_displayCallback.store(callback, std::memory_order_release);
}

ZenJitDisplayCallback GetJitDisplayCallback() {
  return s_displayCallback.load(std::memory_order_acquire);
}
