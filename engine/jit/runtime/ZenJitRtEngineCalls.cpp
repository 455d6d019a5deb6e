//===- ZenJitRtEngineCalls.cpp - Compiled code calling into the engine ----===//
//
// Library operators, the environment's own operators, procedures, and the
// execution control of the running instance. Every function answers with a
// status and none lets an exception out. The variadic functions read their
// arguments by the callee's own parameter counts, never the caller's.
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenEngine.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZbException.h"
#include "infra/ZenErrorCodeText.h"
#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRtElement.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zerror.h>
#include <zarvik/zhandle.h>
#include <zarvik/zmemory.h>
#include <zarvik/zobject.h>
#include <zarvik/zoperators.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

ZenExecInst *InstOf(int64_t context) {
  auto *ctx = reinterpret_cast<ZenJitEngineContext *>(context);
  return ctx ? ctx->GetExecInst() : nullptr;
}

// Moves a delivered record's contents into a fresh record of the slot and
// leaves the delivered one empty for its owner to free.
Zerror MoveIntoNewRecord(Zctuple *delivered, Zctuple **slot) {
  Zerror err = ZLICreateTuple(slot);
  if (err != Z_MSG_TRUE)
    return err;
  Zctuple *target = *slot;
  *target = *delivered;
  if (target->capacity == 0 || delivered->elem == delivered)
    target->elem = target;
  std::memset(delivered, 0, sizeof *delivered);
  delivered->elem = delivered;
  return Z_MSG_TRUE;
}

// With the library's handles-as-integers switch set, handle values become
// their integer ids and the handles are released.
void HandlesToIntegers(Zctuple *t) {
  Zlong asIntegers = 0;
  if (ZAccessGlVar(nullptr, 174, 1, &asIntegers, 0, 0) != Z_MSG_TRUE || !asIntegers)
    return;
  for (Zlong i = 0; i < t->length; ++i) {
    Zcpar e = ZctGetCPar(t, i);
    if (e.type != Z_TYPE_HANDLE)
      continue;
    Zlong id = ZHandleToLong(nullptr, e.par.h);
    ZHandleClear(nullptr, e.par.h);
    Zcpar replaced{};
    replaced.par.l = id;
    replaced.type = Z_TYPE_INT;
    if (t->type == Z_TYPE_MIXED || t->elem == t) {
      if (t->elem == t) {
        t->val = replaced.par;
        t->type = Z_TYPE_INT;
      } else {
        static_cast<Zcpar *>(t->elem)[i] = replaced;
      }
    } else {
      static_cast<Zpar *>(t->elem)[i] = replaced.par;
    }
  }
  if (t->type == Z_TYPE_HANDLE)
    t->type = Z_TYPE_INT;
}

// Reads one switch value "on"/"off"/integer; 2 or the error number.
Zerror ReadSwitch(const Zctuple *t, bool &on) {
  if (t->length != 1)
    return 1401;
  const Zcpar e = ZctGetCPar(t, 0);
  if (e.type == Z_TYPE_INT) {
    on = e.par.l != 0;
    return Z_MSG_TRUE;
  }
  if (e.type != Z_TYPE_STRING)
    return 1201;
  if (std::strcmp(e.par.s, "on") == 0)
    on = true;
  else if (std::strcmp(e.par.s, "off") == 0)
    on = false;
  else
    return 1301;
  return Z_MSG_TRUE;
}

// Empty outputs so a program that goes on after a failed call with
// give_error off sees defined values.
void EmptyOutputs(ZenJitEngineContext *ctx, const std::vector<Zkey *> &objects,
                  const std::vector<Zctuple **> &tuples) {
  for (Zkey *slot : objects) {
    Zkey empty = 0;
    if (gen_empty_obj(&empty) == Z_MSG_TRUE) {
      ZLICopyObject(empty, slot);
      clear_obj(empty);
    }
  }
  for (Zctuple **slot : tuples)
    ZenJitRtAllocate(ctx, 0, slot);
}

} // namespace

Zerror ZenJitRtCallZarlibOp(int64_t context, int32_t useGiveError, int32_t op, ...) {
  auto *ctx = reinterpret_cast<ZenJitEngineContext *>(context);
  ZenExecInst *inst = InstOf(context);
  const bool keepOutputs = (inst && useGiveError) ? inst->GetGiveError() : true;
  if (op == -1)
    return Z_ERR_WRONG_OPERATOR;
  const int counts[4] = {ZLINumInpObjPar(op), ZLINumInpCtrlPar(op),
                         ZLINumOutpObjPar(op), ZLINumOutpCtrlPar(op)};
  std::vector<Zkey> inObj;
  std::vector<Zctuple *> inCtrl;
  std::vector<Zkey *> outObj;
  std::vector<Zctuple **> outCtrl;
  va_list args;
  va_start(args, op);
  for (int i = 0; i < counts[0]; ++i)
    inObj.push_back(va_arg(args, Zkey));
  for (int i = 0; i < counts[1]; ++i)
    inCtrl.push_back(va_arg(args, Zctuple *));
  for (int i = 0; i < counts[2]; ++i)
    outObj.push_back(va_arg(args, Zkey *));
  for (int i = 0; i < counts[3]; ++i)
    outCtrl.push_back(va_arg(args, Zctuple **));
  va_end(args);

  Zli_proc_handle proc = nullptr;
  Zerror status = ZLICreateProcedure(op, &proc);
  if (status != Z_MSG_TRUE)
    return status;
  auto cleanupA = [proc](Zerror s) {
    Zerror clear = ZLIClearAllIOCT(proc);
    Zerror destroy = ZLIDestroyProcedure(proc);
    return clear != Z_MSG_TRUE ? clear : destroy != Z_MSG_TRUE ? destroy : s;
  };
  auto cleanupB = [proc](Zerror s) {
    ZLIClearAllIOCT(proc);
    ZLIDestroyProcedure(proc);
    return s;
  };
  for (size_t i = 0; i < inObj.size(); ++i)
    if ((status = ZLISetInputObject(proc, static_cast<int>(i) + 1, inObj[i])) != Z_MSG_TRUE)
      return cleanupA(status);
  for (size_t i = 0; i < inCtrl.size(); ++i) {
    if (!inCtrl[i])
      return cleanupA(1301 + static_cast<Zerror>(i));
    if ((status = CLIStoreICTEnc(proc, static_cast<int>(i), inCtrl[i], 1)) != Z_MSG_TRUE)
      return cleanupA(status);
  }
  for (size_t i = 0; i < outCtrl.size(); ++i)
    if ((status = ZLIInitOCT(proc, static_cast<int>(i))) != Z_MSG_TRUE)
      return cleanupB(status);
  status = ZLICallProcedure(proc);
  if (status != Z_MSG_TRUE) {
    if (!keepOutputs)
      EmptyOutputs(ctx, outObj, outCtrl);
    return cleanupB(status);
  }
  for (size_t i = 0; i < outObj.size(); ++i)
    if ((status = ZLIGetOutputObject(proc, static_cast<int>(i) + 1, outObj[i])) != Z_MSG_TRUE)
      return cleanupB(status);
  for (size_t i = 0; i < outCtrl.size() && status == Z_MSG_TRUE; ++i) {
    Zctuple *delivered = nullptr;
    status = ZLIGetOutputTupleEnc(proc, static_cast<int>(i), 0, &delivered, 1);
    if (delivered) {
      status = MoveIntoNewRecord(delivered, outCtrl[i]);
      if (status == Z_MSG_TRUE)
        HandlesToIntegers(*outCtrl[i]);
    } else if (status == Z_MSG_TRUE) {
      status = ZenJitRtAllocate(ctx, 0, outCtrl[i]);
    }
  }
  return cleanupB(status);
}

Zerror ZenJitRtCallZephOperator(int64_t descr, ...) {
  auto *op = reinterpret_cast<ZenOperatorDescr *>(descr);
  if (!op)
    return ZenJitRtNotHandled;
  int64_t counts[4] = {0, 0, 0, 0};
  op->GetParamCounts(counts);
  std::vector<Zkey> inObj(static_cast<size_t>(counts[0]));
  std::vector<Zkey> outObj(static_cast<size_t>(counts[1]), 0);
  std::vector<Zctuple> inCtrl(static_cast<size_t>(counts[2]));
  std::vector<Zctuple> outCtrl(static_cast<size_t>(counts[3]));
  std::vector<Zkey *> outObjSlots;
  std::vector<Zctuple **> outCtrlSlots;
  Zerror status = Z_MSG_TRUE;
  va_list args;
  va_start(args, descr);
  for (Zkey &key : inObj)
    if (!(key = va_arg(args, Zkey)) && status == Z_MSG_TRUE)
      status = Z_ERR_MISSING_OBJECT;
  for (size_t i = 0; i < inCtrl.size(); ++i) {
    Zctuple *t = va_arg(args, Zctuple *);
    if (t)
      inCtrl[i] = *t; // shallow: the elements stay the caller's
    else if (status == Z_MSG_TRUE)
      status = 1301 + static_cast<Zerror>(i);
  }
  for (size_t i = 0; i < outObj.size(); ++i)
    outObjSlots.push_back(va_arg(args, Zkey *));
  for (size_t i = 0; i < outCtrl.size(); ++i)
    outCtrlSlots.push_back(va_arg(args, Zctuple **));
  va_end(args);
  if (status != Z_MSG_TRUE)
    return status;
  for (Zctuple &t : outCtrl) {
    std::memset(&t, 0, sizeof t);
    t.elem = &t;
  }
  try {
    ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
    ZenExecInstEditMutex::RelockGuard relock;
    if (mutex)
      relock = mutex->TemporarilyUnlock();
    // The operator's own status counts: a refusal is an error, as interpreted.
    status = op->CallFunction(inObj.data(), outObj.data(), inCtrl.data(), outCtrl.data());
    if (mutex)
      mutex->Relock(relock);
  } catch (const ZbException &error) {
    status = error.GetExtCode() ? error.GetExtCode() : 21003;
  } catch (...) {
    status = 21003;
  }
  if (status != Z_MSG_TRUE) {
    for (Zctuple &t : outCtrl)
      F_destroy_tuple(&t);
    return status;
  }
  for (size_t i = 0; i < outObj.size(); ++i)
    *outObjSlots[i] = outObj[i];
  for (size_t i = 0; i < outCtrl.size(); ++i) {
    if (status == Z_MSG_TRUE)
      status = MoveIntoNewRecord(&outCtrl[i], outCtrlSlots[i]);
    F_destroy_tuple(&outCtrl[i]);
  }
  return status;
}

Zctuple *ZenJitRtCallZephProcedure(int64_t context, int64_t procedure, ...) {
  auto *ctx = reinterpret_cast<ZenJitEngineContext *>(context);
  auto *proc = reinterpret_cast<ZenProcedure *>(procedure);
  // A call that cannot be made is an error, never a silent success.
  auto fail = [ctx](Zerror code) {
    Zctuple *ex = nullptr;
    ZenJitRtBuildException(ctx, code, 3, 0, &ex);
    return ex;
  };
  if (!ctx || !proc || !proc->GetJitProc())
    return fail(21003);
  using Entry = Zctuple *(*)(int64_t *);
  Entry entry = nullptr;
  try {
    entry = reinterpret_cast<Entry>(proc->GetJitProc()->GetCompiledEntry(false));
  } catch (...) {
  }
  if (!entry)
    return fail(21003);
  int64_t counts[4] = {0, 0, 0, 0};
  proc->GetParamCounts(counts);
  const size_t words = 1 + static_cast<size_t>(counts[0] + counts[1] + counts[2] + counts[3]);
  void *memory = nullptr;
  Zerror err = ZTraceMemory
                   ? ZXAllocMemCheck(words * sizeof(int64_t), &memory, __FILE__, __LINE__, 0)
                   : ZXAlloc(words * sizeof(int64_t), &memory);
  if (err != Z_MSG_TRUE || !memory)
    return fail(err != Z_MSG_TRUE ? err : Z_ERR_NO_MEMORY);
  auto *array = static_cast<int64_t *>(memory);
  array[0] = context;
  va_list args;
  va_start(args, procedure);
  for (size_t i = 1; i < words; ++i)
    array[i] = va_arg(args, int64_t);
  va_end(args);
  const bool isProtected = proc->GetProtectionState() != 0;
  if (isProtected)
    __sS_t_dA(1);
  Zctuple *result = entry(array);
  if (isProtected)
    __sS_t_dA(0);
  if (ZTraceMemory)
    ZXFreeMemCheck(memory, __FILE__, __LINE__);
  else
    ZXFree(memory);
  return result;
}

namespace {

Zerror UpdateSwitch(int64_t context, Zctuple *t, Zerror missing, bool pc) {
  ZenExecInst *inst = InstOf(context);
  if (!inst)
    return Z_MSG_TRUE;
  if (!t)
    return missing;
  bool on = false;
  Zerror err = ReadSwitch(t, on);
  if (err != Z_MSG_TRUE)
    return err;
  if (pc)
    inst->SetUpdatePc(on);
  else
    inst->SetUpdateTime(on);
  return Z_MSG_TRUE;
}

} // namespace

Zerror ZenJitRtCallZephUpdatePc(int64_t context, ...) {
  va_list args;
  va_start(args, context);
  Zerror status = UpdateSwitch(context, va_arg(args, Zctuple *), 1401, true);
  va_end(args);
  return status;
}

Zerror ZenJitRtCallZephUpdateTime(int64_t context, ...) {
  va_list args;
  va_start(args, context);
  Zerror status = UpdateSwitch(context, va_arg(args, Zctuple *), 1301, false);
  va_end(args);
  return status;
}

Zerror ZenJitRtCallZephDisplay(int64_t objectKey, ...) {
  va_list args;
  va_start(args, objectKey);
  auto *variable = va_arg(args, ZenVariable *);
  va_end(args);
  if (!objectKey)
    return Z_ERR_MISSING_OBJECT;
  ZenJitDisplayCallback callback = GetJitDisplayCallback();
  if (!callback)
    return Z_MSG_TRUE;
  try {
    return callback(objectKey, variable ? variable->GetName() : std::string());
  } catch (...) {
    return 21003;
  }
}

Zerror ZenJitRtCallZephGetSystem(int64_t context, Zctuple *name, Zctuple **slot) {
  auto *ctx = reinterpret_cast<ZenJitEngineContext *>(context);
  Zerror status = 1301;
  const char *text = nullptr;
  if (name && name->length > 0) {
    const Zcpar first = ZctGetCPar(name, 0);
    if (first.type == Z_TYPE_STRING && std::strcmp(first.par.s, "engine_environment") == 0)
      text = "Zephrel";
    // Other names (among them "call_stack") are not answered by compiled
    // code; such lines are not compiled.
  }
  if (text) {
    status = ZenJitRtAllocate(ctx, 1, slot);
    if (status == Z_MSG_TRUE)
      status = ZLISetS(*slot, 0, text);
  }
  ZenExecInst *inst = InstOf(context);
  if (status != Z_MSG_TRUE && inst && !inst->GetGiveError())
    ZenJitRtAllocate(ctx, 0, slot);
  return status;
}

Zerror ZenJitRtCallWaitSeconds(int64_t context, Zctuple *t) {
  ZenExecInst *inst = InstOf(context);
  if (!inst)
    return Z_MSG_TRUE;
  if (!t || t->length == 0)
    return 1301;
  const Zcpar first = ZctGetCPar(t, 0);
  if (!ZenJitRtIsNumber(first.type))
    return 1201;
  double seconds = ZenJitRtAsReal(first);
  const double o = inst->GetWaitOverrideTime();
  switch (inst->GetWaitOverrideMode()) {
  case 1: seconds = o; break;
  case 2: seconds = seconds > o ? o : seconds; break;
  case 3: seconds = o > seconds ? o : seconds; break;
  default: break;
  }
  const int op = get_operator_id("wait_seconds");
  if (op < 0)
    return Z_ERR_WRONG_OPERATOR;
  ZCTUPLE time(1, seconds);
  return T_call_zarvik_by_id(op, nullptr, nullptr, &time, nullptr);
}

Zerror ZenJitRtSetGiveError(int64_t context, Zctuple *t) {
  ZenExecInst *inst = InstOf(context);
  if (!inst)
    return Z_MSG_TRUE;
  if (!t || t->length == 0)
    return 1301;
  const Zcpar first = ZctGetCPar(t, 0);
  if (first.type != Z_TYPE_STRING)
    return 1201;
  if (std::strcmp(first.par.s, "~give_error") == 0)
    inst->SetGiveError(false);
  else if (std::strcmp(first.par.s, "give_error") == 0)
    inst->SetGiveError(true);
  else
    return 1301;
  return Z_MSG_TRUE;
}

int ZenJitRtGetGiveError(int64_t context) {
  ZenExecInst *inst = InstOf(context);
  return inst ? (inst->GetGiveError() ? 1 : 0) : 1;
}

Zerror ZenJitRtIsExecStopped(int64_t context, ...) {
  ZenExecInst *inst = InstOf(context);
  std::shared_ptr<ZenExecInstMain> main;
  if (!context) {
    ZenEngine *engine = ZenEngine::Existing();
    if (ZenProgram *program = engine ? engine->GetProgramAt(0) : nullptr) {
      main = program->GetExecInst(0);
      inst = main.get();
    }
  }
  if (!inst)
    return Z_MSG_TRUE;
  // Waits while the instance is paused, then answers for the state after.
  return inst->IsRunningIn(-1) ? Z_MSG_TRUE : 21;
}

void ZenJitRtCallExit(int64_t context) {
  ZenExecInst *inst = InstOf(context);
  if (!inst)
    return;
  // As the interpreter's exit: the environment is told and the program
  // stops; the process is never ended from an execution thread.
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  ZenExecInstEditMutex::RelockGuard relock;
  if (mutex)
    relock = mutex->TemporarilyUnlock();
  inst->Notify(inst, ZenExecInst::ChangeExit, true);
  inst->RequestStop(ZenExecInst::StopEnd);
  if (mutex)
    mutex->Relock(relock);
}

void ZenJitRtExcSetErrMsg(Zctuple *exception, int64_t libraryError, int64_t engineCode) {
  if (!exception)
    return;
  try {
    ZLISetS(exception, 2, ZenZarvik::GetErrorText(static_cast<int>(libraryError)).c_str());
    ZLISetS(exception, 3, ZenErrorCodeText(static_cast<int>(engineCode)).c_str());
  } catch (...) {
  }
}
