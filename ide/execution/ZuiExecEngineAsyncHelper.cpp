#include "execution/ZuiExecEngineAsyncHelper.h"

#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
// How often a stop under way asks the engine again: a stop that came before
// the instance started running is not kept by the engine.
constexpr double StopRetrySeconds = 0.1;
constexpr int JoinTimeoutMs = 2000;

// The execution thread takes part in the program-edit mutex while it looks
// at procedures and calls that the GUI thread may change meanwhile.
class EditMutexRegistration {
public:
  EditMutexRegistration() : mutex(ZenExecInstEditMutex::Instance()) {
    if (mutex)
      mutex->RegisterThread();
  }
  ~EditMutexRegistration() {
    if (mutex && ZenExecInstEditMutex::Instance() == mutex)
      mutex->UnregisterThread();
  }
  ZenExecInstEditMutex::LockGuard Lock() {
    return mutex && ZenExecInstEditMutex::Instance() == mutex ? mutex->Lock()
                                                              : ZenExecInstEditMutex::LockGuard();
  }

private:
  ZenExecInstEditMutex *mutex;
};
} // namespace

ZuiExecEngineAsyncHelper::ZuiExecEngineAsyncHelper(ZuiExecMngr *owner)
    : owner(owner),
      stopped(new ZbConditionObjMethod<ZuiExecEngineAsyncHelper>(
          this, &ZuiExecEngineAsyncHelper::IsWaitingForStop)) {
  wakeup.SetState(true);
  start(QThread::InheritPriority);
}

ZuiExecEngineAsyncHelper::~ZuiExecEngineAsyncHelper() {
  keepRunning.store(false);
  stopWaiting.store(false);
  {
    std::lock_guard<std::recursive_mutex> guard(lock);
    pending.reset();
  }
  stopped.Signal();
  wakeup.Signal();
  quit();
  // The thread may be inside an engine call that hands a notification to
  // the GUI thread and waits for it: let such calls through while waiting.
  // Past the time limit the program is stopped hard, and the object is
  // never destroyed while its thread still runs.
  const bool onGui = IsGuiThread();
  QElapsedTimer timer;
  timer.start();
  bool warned = false;
  while (!wait(20)) {
    if (onGui)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!warned && timer.elapsed() > JoinTimeoutMs) {
      warned = true;
      std::fputs("execution thread did not end in time; stopping the program\n", stderr);
      if (owner)
        owner->CallStopHook(true);
    }
  }
  // Joins with the thread's last writes for the race checker too, which
  // does not see into the wait above.
  (void)finished.load(std::memory_order_acquire);
}

void ZuiExecEngineAsyncHelper::StoreCommand(ZuiExecInstCommand *command) {
  std::lock_guard<std::recursive_mutex> guard(lock);
  pending.reset(command);
  if (stopWaiting.load())
    ResetStopWait();
  wakeup.Signal();
}

void ZuiExecEngineAsyncHelper::QueueRun(const std::shared_ptr<ZenExecInst> &instance, int mode) {
  if (!instance)
    return;
  StoreCommand(new ZuiExecInstCommandRun(instance, mode));
}

void ZuiExecEngineAsyncHelper::QueueRunToLine(const std::shared_ptr<ZenExecInst> &instance,
                                              ZenProcedure *procedure, ZenProcCall *call,
                                              int lineIndex, bool toEnd, bool stopFirst) {
  if (!instance || !procedure)
    return;
  StoreCommand(
      new ZuiExecInstCommandRunToLine(instance, procedure, call, lineIndex, toEnd, stopFirst));
}

void ZuiExecEngineAsyncHelper::QueueStop(bool hard, QObject *receiver, const char *slot) {
  {
    std::lock_guard<std::recursive_mutex> guard(lock);
    pending.reset(new ZuiExecInstCommandStop(hard));
    stopWaiting.store(true);
    disconnect(this, &ZuiExecEngineAsyncHelper::HasStopped, nullptr, nullptr);
    if (receiver && slot)
      connect(this, SIGNAL(HasStopped()), receiver, slot);
  }
  stopped.Signal();
  wakeup.Signal();
}

void ZuiExecEngineAsyncHelper::ResetStopWait() {
  std::lock_guard<std::recursive_mutex> guard(lock);
  disconnect(this, &ZuiExecEngineAsyncHelper::HasStopped, nullptr, nullptr);
  stopWaiting.store(false);
  stopped.Signal();
}

void ZuiExecEngineAsyncHelper::OnEngineStopped() {
  stopWaiting.store(false);
  stopped.Signal();
}

bool ZuiExecEngineAsyncHelper::IsWaitingForStop() {
  return stopWaiting.load() && owner && owner->IsRunning();
}

std::unique_ptr<ZuiExecInstCommand> ZuiExecEngineAsyncHelper::TakeCommand() {
  std::lock_guard<std::recursive_mutex> guard(lock);
  return std::move(pending);
}

void ZuiExecEngineAsyncHelper::run() {
  while (keepRunning.load()) {
    wakeup.Wait();
    wakeup.SetState(true);
    std::unique_ptr<ZuiExecInstCommand> command = TakeCommand();
    if (!command) {
      if (!keepRunning.load())
        break;
      continue;
    }
    CarryOut(command.get());
  }
  finished.store(true, std::memory_order_release);
}

void ZuiExecEngineAsyncHelper::StopAndWait(bool hard) {
  while (IsWaitingForStop()) {
    owner->StopExecution(hard, false);
    stopped.TimedWait(StopRetrySeconds);
  }
}

void ZuiExecEngineAsyncHelper::CarryOut(ZuiExecInstCommand *command) {
  if (auto *stop = dynamic_cast<ZuiExecInstCommandStop *>(command)) {
    StopAndWait(stop->hard);
    if (!owner->IsRunning() && keepRunning.load()) {
      // The deferred command runs once: a later stop must not call it again
      // (its call already posted to the GUI thread is still delivered).
      std::lock_guard<std::recursive_mutex> guard(lock);
      emit HasStopped();
      disconnect(this, &ZuiExecEngineAsyncHelper::HasStopped, nullptr, nullptr);
    }
  } else if (auto *run = dynamic_cast<ZuiExecInstCommandRun *>(command)) {
    if (std::shared_ptr<ZenExecInst> instance = run->instance.lock())
      instance->StartRun(run->mode, true);
  } else if (auto *toLine = dynamic_cast<ZuiExecInstCommandRunToLine *>(command)) {
    RunToLine(*toLine);
  }
}

void ZuiExecEngineAsyncHelper::RunToLine(ZuiExecInstCommandRunToLine &command) {
  std::shared_ptr<ZenExecInst> instance = command.instance.lock();
  if (!instance)
    return;
  EditMutexRegistration edit;
  {
    ZenExecInstEditMutex::LockGuard guard = edit.Lock();
    if (!command.procedure.IsValid())
      return;
    ZenProcCall *call = command.call.Get();
    if (!command.stopFirst || !call || call->GetCurrentLineIndex() <= command.lineIndex)
      return instance->RunToLine(command.procedure.Get(), call, command.lineIndex, command.toEnd);
  }
  // The target lies behind the line the call stands at: stop, move the
  // program counter back to the target, then run to it.
  stopWaiting.store(true);
  StopAndWait(true);
  ZenExecInstEditMutex::LockGuard guard = edit.Lock();
  if (!command.procedure.IsValid())
    return;
  ZenProcCall *call = command.call.Get();
  if (call && !owner->IsRunning())
    if (ZenProcLine *line = command.procedure->GetLine(static_cast<uint64_t>(command.lineIndex)))
      call->SetCurrentLine(line, true, true);
  instance->RunToLine(command.procedure.Get(), call, command.lineIndex, command.toEnd);
}
