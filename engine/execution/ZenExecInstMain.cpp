//===- ZenExecInstMain.cpp - The main interpreter thread of a program ----===//

#include "execution/ZenExecInstMain.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenDeadLockContext.h"
#include "execution/ZenExceptionContext.h"
#include "execution/ZenExecInstSub.h"
#include "execution/ZenExecutionContext.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "infra/ZenException.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"

#include <zarvik/zstop.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

std::atomic<int> maxSubThreads{20};

class ReadLock {
public:
  explicit ReadLock(ZbReadWriteMutex &mutex) : mutex(mutex) { mutex.ReadLock(); }
  ~ReadLock() { mutex.ReadUnlock(); }

private:
  ZbReadWriteMutex &mutex;
};

class WriteLock {
public:
  explicit WriteLock(ZbReadWriteMutex &mutex) : mutex(mutex) { mutex.WriteLock(); }
  ~WriteLock() { mutex.WriteUnlock(); }

private:
  ZbReadWriteMutex &mutex;
};

void CheckGuiThread(const char *method) {
  if (IsOutsideEngineThread())
    WarnCallOutsideGuiThread(method);
}

/// Publishes `context` when someone listens. The channel holds a reference
/// for the delivery only: a context nobody else holds is deleted after it.
void Deliver(ZbPublisher &channel, ZbChangeContext *context) {
  ZbChangeContextSP held(context);
  if (context && channel.CanNotify())
    channel.Deliver(held, nullptr);
}

} // namespace

std::shared_ptr<ZenExecInstMain> ZenExecInstMain::Create(ZenProgram *program,
                                                         ZbTaskExecutor *executor) {
  std::shared_ptr<ZenExecInstMain> inst(new ZenExecInstMain(program, executor));
  inst->PushFirstCall(inst->GetStartProcedure());
  if (program)
    program->RegisterExecInst(inst.get());
  inst->StartThread();
  inst->Continue(true);
  return inst;
}

ZenExecInstMain::ZenExecInstMain(ZenProgram *program, ZbTaskExecutor *executor)
    : ZenExecInst(program ? program->GetMainProcedure() : nullptr, executor),
      program(program) {
  EnsureExceptionDataLayout();
}

ZenExecInstMain::~ZenExecInstMain() {
  RequestStop(StopSilently);
  Terminate();
  if (ZenProgram *owner = program.load())
    owner->UnregisterExecInst(this);
  RemoveAllSubThreads();
  // A thread that left the list may still be publishing through this
  // instance; its channels must outlive that delivery.
  while (subThreadCalls.load() != 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Frames end while the settings they ask for still exist.
  ClearCallStack();
}

void ZenExecInstMain::SetMaxSubThreads(int count) { maxSubThreads.store(count); }

int ZenExecInstMain::GetMaxSubThreads() { return maxSubThreads.load(); }

std::string ZenExecInstMain::GetDisplayName() const {
  return std::to_string(GetThreadId()) + " (main)";
}

void ZenExecInstMain::Cleanup() {
  CheckGuiThread("ZenExecInstMain::Cleanup");
  SetRunMode(RunNone);
  SetPaused(false);
  StopAll(StopReset);
  RemoveAllSubThreads();
  DropPendingException();
  ClearCallStack();
}

void ZenExecInstMain::Reset() {
  CheckGuiThread("ZenExecInstMain::Reset");
  SetRunMode(RunNone);
  SetPaused(false);
  StopAll(StopReset);
  RemoveAllSubThreads();
  DropPendingException();
  ClearCallStack();
  if (ZenGlobalVarMngr *globals = ZenGlobalVarMngr::Instance())
    globals->ResetAll();
  if (ZenProgram *owner = program.load())
    SetStartProcedure(owner->GetMainProcedure());
  if (IsProfilerActive() && GetStartProcedure())
    GetStartProcedure()->MarkRunTimeMeasurementStopped();
  PushFirstCall(GetStartProcedure());
  Notify(this, ChangeReset, true);
}

// Exception data ----------------------------------------------------------------

const char *ZenExecInstMain::GetExceptionDataName(int code) {
  static const char *const names[] = {
      "error_code",   "add_error_code", "error_message",    "add_error_message",
      "program_line", "operator",       "call_stack_depth", "procedure"};
  return code >= 0 && code < 8 ? names[code] : "undefined";
}

void ZenExecInstMain::EnsureExceptionDataLayout() {
  Guard guard(layoutLock);
  if (!exceptionDataLayout)
    exceptionDataLayout.reset(new std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7});
}

int ZenExecInstMain::GetExceptionDataNames(std::vector<std::string> &out) {
  EnsureExceptionDataLayout();
  Guard guard(layoutLock);
  out.clear();
  for (int code : *exceptionDataLayout)
    out.push_back(GetExceptionDataName(code));
  return static_cast<int>(out.size());
}

int ZenExecInstMain::GetExceptionDataFields(std::vector<int> &out) {
  EnsureExceptionDataLayout();
  Guard guard(layoutLock);
  out = *exceptionDataLayout;
  return static_cast<int>(out.size());
}

// Settings ------------------------------------------------------------------------

void ZenExecInstMain::UpdateFrameTiming() {
  bool profile = profiler.load();
  bool timing = updateTime.load() || profile;
  ForEachCall([&](ZenProcCall *call) {
    call->SetTimingOn(timing);
    call->SetCountingOn(profile);
  });
}

void ZenExecInstMain::SetUpdateCallStack(bool value) {
  if (updateCallStack.exchange(value) != value)
    Notify(this, ChangeUpdateCallStack, false);
}

void ZenExecInstMain::SetUpdatePc(bool value) {
  if (updatePc.exchange(value) != value)
    Notify(this, ChangeUpdatePc, false);
}

void ZenExecInstMain::SetUpdateTime(bool value) {
  if (updateTime.exchange(value) == value)
    return;
  Notify(this, ChangeUpdateTime, false);
  bool timing = value || profiler.load();
  ForEachCall([&](ZenProcCall *call) { call->SetTimingOn(timing); });
}

void ZenExecInstMain::SetProfilerActive(bool value) {
  if (profiler.exchange(value) != value)
    UpdateFrameTiming();
}

bool ZenExecInstMain::IsCounterPositive() {
  Guard guard(counterLock);
  return counter > 0;
}

void ZenExecInstMain::AdjustCounter(bool up) {
  Guard guard(counterLock);
  counter += up ? 1 : -1;
}

// Channels --------------------------------------------------------------------------

void ZenExecInstMain::PublishDeadLock(ZenDeadLockContext *context) {
  Deliver(deadLockChannel, context);
}

void ZenExecInstMain::PublishException(ZenExceptionContext *context) {
  Deliver(exceptionChannel, context);
}

void ZenExecInstMain::PublishExecution(ZenExecutionContext *context) {
  Deliver(executionChannel, context);
}

void ZenExecInstMain::PublishJitCompiler(ZbChangeContext *context) {
  Deliver(jitCompilerChannel, context);
}

void ZenExecInstMain::Notify(ZenExecInst *object, int code, bool force) {
  if (!force && code != ChangeUpdatePc && !updateCallStack.load() &&
      (inRunCount.load() != 0 || runningCount.load() != 0))
    return;
  changeChannel.NotifyObject(code, object);
}

// Sub-threads -------------------------------------------------------------------------

ZenExecInstSub *ZenExecInstMain::CreateSubThread(ZenProcCall *call, ZenProcLine *line) {
  int count = static_cast<int>(GetSubThreadCount());
  int max = maxSubThreads.load();
  if (count >= max)
    throw ZenException(
        __FILE__, __LINE__, 21052,
        ZbTranslate("Exceeded the maximum number of subthreads: Actual: %d. "
                    "Max: %d\n\nThis parameter can be changed via the "
                    "Preferences Dialog / General Options / General Options")
            .c_str(),
        count, max);
  // par_start: the new thread waits at its start gate until it is listed,
  // has its handle and was announced. With every worker of the executor
  // busy its loop would only be queued, and the start would wait for it
  // without end: refuse it instead.
  ZbTaskExecutor *executor = GetTaskExecutor();
  const bool workerFree =
      !executor || executor->GetActiveTasks() < executor->GetMaxWorkers();
  std::shared_ptr<ZenExecInstSubThread> sub;
  try {
    if (workerFree)
      sub = ZenExecInstSubThread::Create(this, call, executor, line);
  } catch (const ZenException &) {
    sub.reset(); // the instance has taken itself out of every list
  }
  if (!sub || sub->GetThreadId() == -1) {
    if (sub)
      sub->AbortStart();
    throw ZenException(__FILE__, __LINE__, 21051,
                       ZbTranslate("Starting a new thread with par_start failed."));
  }
  if (!call || !call->IsFinished())
    sub->CreateThreadHandle();
  if (call && call->IsFinished()) {
    sub->AbortStart();
    return nullptr;
  }
  Notify(sub.get(), ChangeSubThreadAdded, false);
  sub->Continue(true);
  // From here on the thread's own reference keeps the instance.
  return sub.get();
}

void ZenExecInstMain::AddSubThread(ZenExecInstSub *sub) {
  WriteLock lock(threadListLock);
  subThreads.push_back(sub);
}

void ZenExecInstMain::RemoveSubThread(ZenExecInstSub *sub, bool notify) {
  bool listed;
  {
    WriteLock lock(threadListLock);
    if (subThreads.empty())
      return;
    if (activeThread.load() == sub)
      activeThread.store(nullptr, std::memory_order_release);
    size_t before = subThreads.size();
    subThreads.remove(sub);
    listed = subThreads.size() != before;
  }
  if (listed && notify)
    Notify(sub, ChangeSubThreadRemoved, false);
}

void ZenExecInstMain::RemoveAllSubThreads() {
  {
    WriteLock lock(threadListLock);
    activeThread.store(nullptr, std::memory_order_release);
    if (subThreads.empty())
      return;
  }
  for (;;) {
    std::shared_ptr<ZenExecInst> held;
    ZenExecInstSub *sub;
    {
      WriteLock lock(threadListLock);
      if (subThreads.empty())
        break;
      sub = subThreads.back();
      // A thread ending on its own thread takes itself out of the list;
      // until it has, it may still call this instance.
      held = sub->weak_from_this().lock();
      if (held)
        subThreads.pop_back();
    }
    if (!held) {
      std::this_thread::yield();
      continue;
    }
    // Forgotten first, so that its thread no longer reaches this instance.
    sub->DetachFromMain();
    sub->DetachFromOwnerCall();
    sub->Kill();
    // Its loop may still be inside a call to this instance (a run's end):
    // give it time to leave, bounded so that a blocked operator cannot hang.
    for (int waited = 0; waited < 2000 && held->IsLoopRunning() &&
                         !held->IsOnOwnThread();
         ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Notify(this, ChangeSubThreadsCleared, false);
}

bool ZenExecInstMain::IsSubThreadListed(const ZenExecInst *inst) const {
  return std::find(subThreads.begin(), subThreads.end(), inst) !=
         subThreads.end();
}

size_t ZenExecInstMain::GetSubThreadCount() const {
  ReadLock lock(threadListLock);
  return subThreads.size();
}

void ZenExecInstMain::VisitSubThreads(
    const std::function<void(const std::vector<ZenExecInstSub *> &)> &visit) const {
  ReadLock lock(threadListLock);
  visit(std::vector<ZenExecInstSub *>(subThreads.begin(), subThreads.end()));
}

ZenExecInstSub *ZenExecInstMain::FindSubThread(int64_t id) const {
  for (ZenExecInstSub *sub : subThreads)
    if (sub->GetThreadId() == id)
      return sub;
  return nullptr;
}

bool ZenExecInstMain::CheckThreadsRunning(const ZenTuple &handles,
                                          bool &stoppedOne) {
  stoppedOne = false;
  bool running = false;
  ReadLock lock(threadListLock);
  for (Zlong i = 0; i < handles.Length(); ++i) {
    Zlong id = handles.At(i).GetL();
    ZenExecInstSub *sub = FindSubThread(id);
    if (!sub)
      throw ZenException(__FILE__, __LINE__, 21064,
                         ZbTranslate("Invalid thread handle: %ld").c_str(),
                         static_cast<long>(id));
    if (sub->GetExecutionState() != StateFinished) {
      running = true;
      if (!sub->IsExecuting()) {
        stoppedOne = true;
        break;
      }
    }
  }
  return running;
}

// Active thread ---------------------------------------------------------------------

ZenExecInst *ZenExecInstMain::GetActiveThread() const {
  ZenExecInst *active = activeThread.load(std::memory_order_acquire);
  return active ? active : const_cast<ZenExecInstMain *>(this);
}

void ZenExecInstMain::SetActiveThread(int64_t id, int notifyMode) {
  ZenExecInst *chosen;
  {
    WriteLock lock(threadListLock);
    ZenExecInst *before = GetActiveThread();
    if (id == GetThreadId())
      chosen = this;
    else
      chosen = FindSubThread(id);
    if (!chosen || chosen == before)
      return;
    activeThread.store(chosen, std::memory_order_release);
  }
  if (notifyMode == NotifyAlways || (notifyMode == NotifyIdle && !IsActive()))
    Notify(chosen, ChangeActiveThread, true);
}

void ZenExecInstMain::SelectNextActiveThread(int notifyMode) {
  ZenExecInst *before;
  ZenExecInst *chosen = nullptr;
  {
    WriteLock lock(threadListLock);
    before = GetActiveThread();
    auto unfinished = [](ZenExecInst *inst) {
      return inst->GetExecutionState() != StateFinished;
    };
    auto at = std::find(subThreads.begin(), subThreads.end(), before);
    if (at != subThreads.end()) {
      for (auto next = std::next(at); next != subThreads.end() && !chosen; ++next)
        if (unfinished(*next))
          chosen = *next;
      if (!chosen && unfinished(this))
        chosen = this;
      for (auto next = subThreads.begin(); next != at && !chosen; ++next)
        if (unfinished(*next))
          chosen = *next;
    } else {
      for (ZenExecInstSub *sub : subThreads)
        if (!chosen && unfinished(sub))
          chosen = sub;
    }
    if (!chosen)
      chosen = this;
    activeThread.store(chosen, std::memory_order_release);
  }
  if (chosen != before &&
      (notifyMode == NotifyAlways || (notifyMode == NotifyIdle && !IsActive())))
    Notify(chosen, ChangeActiveThread, true);
}

// Thread control ----------------------------------------------------------------------

void ZenExecInstMain::StopAll(int stopMode) {
  stopAllPending.store(true);
  RequestStop(stopMode);
  {
    ReadLock lock(threadListLock);
    for (ZenExecInstSub *sub : subThreads)
      sub->RequestStop(stopMode);
  }
  if (inRunCount.load() != 0 || runningCount.load() != 0)
    Deliver(changeChannel,
            new ZbObjChangeContext<ZenExecInst>(ChangeStopAll, this, stopMode));
}

void ZenExecInstMain::StopOrStart(ZenExecInst *inst, int runMode) {
  if (runMode == RunContinuous)
    inst->StartRun(RunContinuous, false);
  else
    inst->RequestStop(StopUser);
}

void ZenExecInstMain::ReleaseOtherThreads(int runMode, ZenExecInst *starting) {
  stopAllPending.store(false);
  ZephReleaseStop();
  if (starting != this)
    StopOrStart(this, runMode);
  ReadLock lock(threadListLock);
  for (ZenExecInstSub *sub : subThreads)
    if (sub != starting)
      StopOrStart(sub, runMode);
}

void ZenExecInstMain::SetThreadPaused(int64_t id, bool paused) {
  if (id == GetThreadId()) {
    SetPaused(paused);
    return;
  }
  ReadLock lock(threadListLock);
  if (ZenExecInstSub *sub = FindSubThread(id))
    sub->SetPaused(paused);
}

// Counts ------------------------------------------------------------------------------

void ZenExecInstMain::IncrementRunning(ZenExecInst *inst) {
  if (runningCount.fetch_add(1) == 0)
    Notify(inst, ChangeRunningStarted, true);
}

void ZenExecInstMain::DecrementRunning(ZenExecInst *inst) {
  if (runningCount.fetch_sub(1) == 1)
    Notify(inst, ChangeAllStopped, true);
}

void ZenExecInstMain::IncrementInRun() {
  stopAllPending.store(false);
  inRunCount.fetch_add(1);
}

void ZenExecInstMain::DecrementInRun() { inRunCount.fetch_sub(1); }

void ZenExecInstMain::CollectProcedureMarks(std::map<ZenProcedure *, int> &marks) {
  marks.clear();
  ReadLock lock(threadListLock);
  ZenExecInst *active = GetActiveThread();
  if (active != this)
    ZenExecInst::CollectProcedureMarks(false, marks);
  for (ZenExecInstSub *sub : subThreads)
    if (sub != active)
      sub->CollectProcedureMarks(false, marks);
  active->CollectProcedureMarks(true, marks);
}
