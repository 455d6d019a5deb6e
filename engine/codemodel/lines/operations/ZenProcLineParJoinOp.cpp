//===- ZenProcLineParJoinOp.cpp - Waiting for par_start threads -----------===//

#include "codemodel/lines/operations/ZenProcLineParJoinOp.h"

#include "execution/ZenDeadLockContext.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"
#include "infra/ZbSmartPtr.h"
#include "utilities/ZenTuple.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace {

enum : int { Joined = 0, StopHere = 103, CallFinished = 104 };

void SleepOneMillisecond() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// The main instance under the lock that guards looking it up.
ZenExecInstMain *FindMainInst(ZenExecInst &inst) {
  std::recursive_mutex *lock = inst.GetMainInstLock();
  if (!lock)
    return inst.GetMainInst();
  std::lock_guard<std::recursive_mutex> guard(*lock);
  return inst.GetMainInst();
}

/// Gives the edit mutex up for one scope when this thread holds it.
class EditMutexRelease {
public:
  EditMutexRelease() {
    if (ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance())
      relock = mutex->TemporarilyUnlock();
  }

private:
  ZenExecInstEditMutex::RelockGuard relock;
};

} // namespace

int ZenProcLineParJoinOp::Execute(ZenProcCall *call) {
  std::shared_ptr<ZenExecInst> inst = call->GetExecInst();
  StampOperatorStart(call);
  if (!inst)
    return CallFinished;
  int sparePolls = 3;
  int result = Joined;
  for (;;) {
    if (call->IsFinished()) {
      result = CallFinished;
      break;
    }
    bool pending = false;
    bool halted = false;
    try {
      // The handles are read anew in every pass: the variable may change.
      ZenTuple handles;
      ReadControlInput(call->GetCallIndex(), 0, handles);
      ZenExecInstMain *main = FindMainInst(*inst);
      if (!main)
        return CallFinished;
      EditMutexRelease released;
      pending = main->CheckThreadsRunning(handles, halted);
    } catch (ZbException &error) {
      error.SetExtCode(1301, 1);
      throw;
    }
    if (call->IsFinished()) {
      result = CallFinished;
      break;
    }
    if (!pending)
      break;
    int runMode = inst->GetRunMode();
    if (runMode == ZenExecInst::RunNone || inst->IsStepTargetReached() ||
        inst->GetStopMode() != ZenExecInst::StopNone || inst->IsTerminating()) {
      result = StopHere;
      break;
    }
    EditMutexRelease released;
    if (runMode == ZenExecInst::RunContinuous || !halted) {
      SleepOneMillisecond();
      continue;
    }
    if (sparePolls != 0) {
      --sparePolls;
      SleepOneMillisecond();
      continue;
    }
    // Ask once per execution: from here on the count only goes down.
    sparePolls = -1;
    if (call->IsFinished()) {
      result = CallFinished;
      break;
    }
    auto *question = new ZenDeadLockContext(inst.get());
    ZbSmartPtr<ZenDeadLockContext> held(question);
    inst->PublishDeadLock(question);
    if (call->IsFinished()) {
      result = CallFinished;
      break;
    }
    if (question->GetAnswer() == ZenDeadLockContext::Stop) {
      result = StopHere;
      break;
    }
    ZenExecInstMain *main = FindMainInst(*inst);
    if (!main)
      return CallFinished;
    main->ReleaseOtherThreads(ZenExecInst::RunContinuous, inst.get());
    SleepOneMillisecond();
  }
  StampOperatorEnd(call);
  return result;
}
