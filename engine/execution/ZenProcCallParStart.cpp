//===- ZenProcCallParStart.cpp - Handing par_start lines to new threads --===//
//
// A par_start line met by the frame's own thread goes to a new sub-thread
// and the frame moves on; the sub-thread meets the same line again in its
// bottom frame and executes it there, once.
//
//===----------------------------------------------------------------------===//

#include "execution/ZenProcCall.h"

#include "execution/ZenExecInstMain.h"
#include "execution/ZenExecInstSub.h"
#include "infra/threads/ZbReadWriteMutex.h"

#include <mutex>

bool ZenProcCall::StartParallelLine() {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  if (!inst)
    return true;
  if (auto *sub = dynamic_cast<ZenExecInstSub *>(inst.get()))
    if (sub->IsAtFirstLine())
      return false; // this thread was started for the line
  ZenExecInstMain *main;
  if (std::recursive_mutex *mainLock = inst->GetMainInstLock()) {
    std::lock_guard<std::recursive_mutex> guard(*mainLock);
    main = inst->GetMainInst();
  } else {
    main = inst->GetMainInst();
  }
  if (!main)
    return true;
  // 21052 and 21051 go to the line's error handling.
  ZenExecInstSub *started = main->CreateSubThread(this, GetCurrentLine());
  if (!started || IsFinished())
    return true;
  bool follow = false;
  int64_t threadId;
  {
    // While listed, the new instance cannot end under us.
    struct ReadLock {
      ZbReadWriteMutex &mutex;
      explicit ReadLock(ZbReadWriteMutex &mutex) : mutex(mutex) { mutex.ReadLock(); }
      ~ReadLock() { mutex.ReadUnlock(); }
    } listed(main->GetThreadListLock());
    if (!main->IsSubThreadListed(started))
      return true;
    threadId = started->GetThreadId();
    started->StartRun(inst->GetSubThreadRunMode(), false);
    if (inst->GetRunMode() == ZenExecInst::RunStepInto && !IsFinished()) {
      inst->StartRun(ZenExecInst::RunStepIntoThread, false);
      follow = true;
    }
  }
  if (follow)
    main->SetActiveThread(threadId, ZenExecInst::NotifyAlways);
  return true;
}

bool ZenProcCall::IsSubThreadDone() const {
  std::shared_ptr<ZenExecInst> inst = GetExecInst();
  auto *sub = dynamic_cast<ZenExecInstSub *>(inst.get());
  return sub && sub->IsAtLastLine();
}
