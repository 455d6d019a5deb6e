#include "execution/ZuiExecMngr.h"

#include "activeproc/ZuiActProcMngr.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZuiExecEngineAsyncHelper.h"
#include "execution/ZuiSyncToGuiSubscription.h"
#include "gui/ZuiExternProcLink.h"
#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <zarvik/zstop.h>

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
ZuiExecMngr *g_instance = nullptr;
constexpr int StopPollMs = 40;

bool ReadBoolSetting(const char *key, bool fallback) {
  if (!ZuiSettingMngr::Existing())
    return fallback;
  ZuiSettingsStore store;
  return ReadSettingBool(store, QString::fromLatin1(key));
}

int ReadIntSetting(const char *key, int fallback) {
  if (!ZuiSettingMngr::Existing())
    return fallback;
  ZuiSettingsStore store;
  return ReadSettingInt(store, QString::fromLatin1(key));
}

ZenExecInstMain *AsMain(ZenExecInst *instance) {
  return instance ? instance->GetMainInst() : nullptr;
}
} // namespace

void ZuiExecMngr::CreateInstance(QWidget *mainWindow) {
  if (g_instance)
    return;
  g_instance = new (std::nothrow) ZuiExecMngr(mainWindow);
  if (!g_instance) {
    std::fputs("err: could not create ZuiExecMngr\n", stderr);
    std::exit(-1);
  }
}

ZuiExecMngr *ZuiExecMngr::Instance() { return g_instance; }

ZuiExecMngr::ZuiExecMngr(QWidget *mainWindow) : owner(mainWindow) {
  if (!g_instance)
    g_instance = this;
  execThread = std::make_unique<ZuiExecEngineAsyncHelper>(this);
  singleStepUpdateMode = ReadIntSetting("UpdateWinSingleStep", 1);
  // An exception caught by a try block still stops the program and is
  // reported, unless the user suppressed these reports.
  ZenExecInst::SetReportCaughtExceptions(!ReadBoolSetting("ExpUserSuppressErrMsgBox", false));
  InstallExecLink();
  ZuiGlobalSettingsImpl::GetHooks().setUpdateWinSingleStep = [this](int mode) {
    SetUpdateWinSingleStep(mode);
  };
}

ZuiExecMngr::~ZuiExecMngr() {
  if (g_instance == this)
    g_instance = nullptr;
  ExecLink() = {};
  ZuiGlobalSettingsImpl::GetHooks().setUpdateWinSingleStep = nullptr;
  // Handovers of engine events that are still under way find the
  // subscriber disabled and return at once, so that the execution thread
  // and the engine threads can end while the thread is joined.
  instanceSubscriber.SetEnabled(false);
  if (running.load())
    StopExecution(true, false);
  execThread.reset();
  jobSubscriber.UnsubscribeAll();
  // Ending a subscription waits for its handler calls on other threads;
  // those wait for the GUI thread, so let them through first.
  while (handoversInFlight.load() > 0 && IsGuiThread())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  instanceSubscriber.UnsubscribeAll();
}

void ZuiExecMngr::InstallExecLink() {
  ZuiExecLink &link = ExecLink();
  link.isRunning = [this] { return IsRunning(); };
  link.isStopping = [this] { return IsStopRequested(); };
  link.requestStop = [this] { RequestStop(false, nullptr, nullptr); };
  link.whenStopped = [this](std::function<void()> then) {
    if (!IsRunning()) {
      then();
      return;
    }
    auto *connection = new QMetaObject::Connection;
    *connection = connect(this, &ZuiExecMngr::HasStopped, this, [connection, then]() {
      QObject::disconnect(*connection);
      delete connection;
      then();
    });
  };
}

// Instances ------------------------------------------------------------------

std::shared_ptr<ZenExecInst> ZuiExecMngr::CurrentInstance() const {
  std::lock_guard<std::mutex> guard(instanceLock);
  return current.lock();
}

std::shared_ptr<ZenExecInst> ZuiExecMngr::CurrentRootInstance() const {
  std::shared_ptr<ZenExecInst> instance = CurrentInstance();
  if (!instance)
    return nullptr;
  ZenExecInstMain *main = AsMain(instance.get());
  return main ? main->shared_from_this() : instance;
}

ZenExecInst *ZuiExecMngr::GetCurrentRootInst() const { return CurrentRootInstance().get(); }

void ZuiExecMngr::SetExecInst(ZenExecInst *instance) {
  if (instance)
    updatePc = instance->GetUpdatePc();
  {
    std::lock_guard<std::mutex> guard(instanceLock);
    if (instance == currentRaw && !current.expired())
      return;
    currentRaw = instance;
    current = instance ? instance->shared_from_this() : std::shared_ptr<ZenExecInst>();
  }
  ZenExecInstMain *main = AsMain(instance);
  if (!main)
    return;
  // Earlier instances stay subscribed: their events carry their instance.
  new ZuiSyncToGuiSubscription<ZuiExecMngr, ZbObjChangeContext<ZenExecInst>>(
      &main->GetChangePublisher(), this, &ZuiExecMngr::OnExecutionEvent, &instanceSubscriber,
      &handoversInFlight);
  using Plain = ZuiSyncToGuiSubscription<ZuiExecMngr, ZbChangeContext>;
  new Plain(&main->GetExecutionPublisher(), this, &ZuiExecMngr::OnExecutionContext,
            &instanceSubscriber, &handoversInFlight);
  new Plain(&main->GetExceptionPublisher(), this, &ZuiExecMngr::OnExceptionContext,
            &instanceSubscriber, &handoversInFlight);
  new Plain(&main->GetDeadLockPublisher(), this, &ZuiExecMngr::ShowDeadlockDialog,
            &instanceSubscriber, &handoversInFlight);
  new Plain(&main->GetJitCompilerPublisher(), this, &ZuiExecMngr::ShowJitMessage,
            &instanceSubscriber, &handoversInFlight);
}

// Running --------------------------------------------------------------------

void ZuiExecMngr::Run(int mode) {
  emit IsAboutToStart();
  execThread->QueueRun(CurrentRootInstance(), mode);
}

void ZuiExecMngr::RunToLine(ZenProcedure *procedure, ZenProcCall *call, int lineIndex,
                            ZenExecInst *instance, bool toEnd, bool stopFirst) {
  emit IsAboutToStart();
  std::shared_ptr<ZenExecInst> target =
      instance ? instance->shared_from_this() : CurrentRootInstance();
  execThread->QueueRunToLine(target, procedure, call, lineIndex, toEnd, stopFirst);
}

bool ZuiExecMngr::IsExecuting() const {
  std::shared_ptr<ZenExecInst> instance = CurrentInstance();
  ZenExecInstMain *main = AsMain(instance.get());
  return main && main->GetInRunCount() != 0;
}

bool ZuiExecMngr::IsStopRequested() const {
  std::shared_ptr<ZenExecInst> instance = CurrentInstance();
  ZenExecInstMain *main = AsMain(instance.get());
  return main && main->IsStopAllPending();
}

// Stopping -------------------------------------------------------------------

bool ZuiExecMngr::RequestStop(bool hard, QObject *receiver, const char *slot) {
  CallStopHook(hard);
  if (!IsRunning())
    return false;
  execThread->QueueStop(hard, receiver, slot);
  return true;
}

void ZuiExecMngr::StopExecution(bool hard, bool wait) {
  std::shared_ptr<ZenExecInst> instance = CurrentInstance();
  ZenExecInstMain *main = AsMain(instance.get());
  if (!main || !IsRunning())
    return;
  if (!wait && IsStopRequested())
    return;
  main->StopAll(hard ? ZenExecInst::StopAbort : ZenExecInst::StopUser);
  CallStopHook(hard);
  if (!wait)
    return;
  // The flag is cleared by the GUI thread's handling of "all stopped", so
  // waiting is only possible there.
  while (IsRunning() && IsGuiThread()) {
    QThread::msleep(StopPollMs);
    ProcessPendingEvents(false);
  }
}

void ZuiExecMngr::CallStopHook(bool hard) {
  if (hard)
    ZephStop(Z_STOP_HARD, 1);
  else
    ZephStop(Z_STOP_SOFT, 0);
}

// Flags ----------------------------------------------------------------------

void ZuiExecMngr::SetFlag(bool &flag, bool value, int code) {
  if (flag == value)
    return;
  flag = value;
  publisher.Notify(code);
}

void ZuiExecMngr::SetUpdateVars(bool value) { SetFlag(updateVars, value, ChangeUpdateVars); }
void ZuiExecMngr::SetFlag2001(bool value) { SetFlag(updateWindows, value, ChangeUpdateWindows); }
void ZuiExecMngr::SetFlag2002(bool value) {
  SetFlag(windowContextMenu, value, ChangeWindowContextMenu);
}
void ZuiExecMngr::SetFlag2003(bool value) {
  SetFlag(windowMouseWheel, value, ChangeWindowMouseWheel);
}
void ZuiExecMngr::SetFlag2004(bool value) { SetFlag(windowToolTip, value, ChangeWindowToolTip); }

void ZuiExecMngr::AttachJob(ZbPublisher *jobPublisher) {
  if (jobPublisher)
    new ZbSubscriptionOC<ZuiExecMngr, ZbChangeContext>(jobPublisher, this,
                                                       &ZuiExecMngr::OnJobChange, &jobSubscriber);
}

void ZuiExecMngr::DetachJob(ZbPublisher *jobPublisher) {
  if (jobPublisher)
    jobSubscriber.UnsubscribeFrom(jobPublisher);
}

// Execution events -------------------------------------------------------------

void ZuiExecMngr::ClearVarBreakpointHits() {
  // The hits of the last stop must not be reported again after this run.
  ZenExecInst *root = GetCurrentRootInst();
  ZenProcCall *call = root ? root->GetInnermostCall() : nullptr;
  if (!call || call->GetVariableChanges().empty())
    return;
  call->ClearVariableChanges();
  if (ZuiActProcMngr *actProc = ZuiActProcMngr::Instance())
    actProc->ClearSelection();
}

void ZuiExecMngr::ClearVarChangeMarks() {
  // The variable window marks what the coming run changes, not the last.
  ZenExecInst *root = GetCurrentRootInst();
  if (!root)
    return;
  const int depth = static_cast<int>(root->GetCallDepth());
  for (int index = 0; index < depth; ++index) {
    ZenProcCall *call = root->GetCall(index);
    ZenProcedure *procedure = call ? call->GetProcedure() : nullptr;
    if (!procedure)
      break;
    std::list<std::string> names;
    procedure->CollectVariablesWithPrefix(std::string(), names);
    for (const std::string &name : names)
      if (ZenVariable *variable = procedure->FindVariable(name))
        if (ZenVariableInst *instance = variable->GetInstFor(call))
          instance->SetChanged(false);
  }
}

void ZuiExecMngr::OnExecutionEvent(ZbObjChangeContext<ZenExecInst> *context) {
  std::shared_ptr<ZenExecInst> currentInstance = CurrentInstance();
  if (!currentInstance)
    return;
  if (!context)
    throw ZbException(__FILE__, __LINE__, 20019, "update context in exec mngr");
  ZenExecInst *instance = context->GetObject() ? context->GetObject() : currentInstance.get();
  const int code = context->GetType();
  ZuiActProcMngr *actProc = ZuiActProcMngr::Instance();
  switch (code) {
  case 1001:
    ZuiSettings::MainQSettings::HoldSync();
    running.store(true);
    ClearVarBreakpointHits();
    ClearVarChangeMarks();
    if (hooks.runStarted)
      hooks.runStarted(instance);
    break;
  case 1002:
    running.store(false);
    if (hooks.runEnded)
      hooks.runEnded(instance);
    // The end of the run is always passed on: a waiting stop and the file
    // trackers rely on HasStopped even when showing the stop fails.
    if (actProc && instance->GetStopMode() < ZenExecInst::StopAbort) {
      try {
        actProc->OnExecutionEvent(instance, code);
      } catch (const ZbException &error) {
        std::fprintf(stderr, "showing the stopped call failed: %s\n", error.GetText().c_str());
      }
    }
    execThread->OnEngineStopped();
    ZuiSettings::MainQSettings::ReleaseSync();
    try {
      ShowVarBreakpointStop();
    } catch (const ZbException &error) {
      std::fprintf(stderr, "reporting the variable breakpoint failed: %s\n",
                   error.GetText().c_str());
    }
    emit HasStopped();
    break;
  case 1003:
    if (hooks.showWaitForStop)
      hooks.showWaitForStop();
    CallStopHook(context->GetValue() != ZenExecInst::StopUser);
    break;
  case 1004:
    execThread->ResetStopWait();
    if (hooks.showRunning)
      hooks.showRunning(instance);
    break;
  case 1011:
    if (hooks.closeMainWindow)
      hooks.closeMainWindow();
    break;
  case 1021:
    if (hooks.threadStarted)
      hooks.threadStarted(instance);
    break;
  case 1022:
    if (hooks.threadEnded)
      hooks.threadEnded(instance);
    break;
  case 1019:
    emit SubThreadRemoved(running.load());
    [[fallthrough]];
  case 1010:
    if (context->GetObject() && AsMain(context->GetObject()))
      emit MainInstanceReset();
    if (actProc)
      actProc->OnExecutionEvent(instance, code);
    if (updateVars)
      emit VariablesToRefresh();
    break;
  case 1012:
  case 1013:
  case 1014:
  case 1015:
  case 1017:
  case 1018:
  case 1020:
    if (actProc)
      actProc->OnExecutionEvent(instance, code);
    if (updateVars)
      emit VariablesToRefresh();
    break;
  case 1026:
    if (ZenExecInstMain *main = AsMain(currentInstance.get()))
      updatePc = main->GetUpdatePc();
    if (!updatePc && IsRunning() && hooks.refreshProgramCounters)
      hooks.refreshProgramCounters();
    break;
  default:
    break;
  }
}
