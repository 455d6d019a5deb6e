// Run, step and stop from the menus, tool bars and keys, the commands that
// reset or abort what has run, and the profiler commands. The program runs
// on the execution thread; everything here returns at once. Commands that
// must not touch a running program ask it to stop and come back here once
// it has stopped.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "activeproc/ZuiActProcWindow.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiConvert.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "widgets/ZuiMessageBox.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QMetaObject>

namespace {
void SaveAllWhenAsked(ZuiProgActionHandler *handler) {
  ZuiSettingsStore store;
  if (ReadSettingBool(store, QStringLiteral("AutoSaveOnExec")))
    handler->SaveAllSlot();
}

// The active procedure's call, where the procedure commands act; the
// instance's own active call while the manager has none. A call that is no
// longer on the instance's stack (a program was loaded since) is never used.
ZenProcCall *ActiveCall(ZenExecInst *instance) {
  if (!instance)
    return nullptr;
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZenProcCall *call = manager ? manager->GetActProcCall() : nullptr;
  if (call && instance->GetCallIndex(call) >= 0)
    return call;
  call = instance->GetActiveCall();
  if (call && instance->GetCallIndex(call) >= 0)
    return call;
  return instance->GetInnermostCall();
}
} // namespace

void ZuiProgActionHandler::SetupExecutionActions() {
  ZuiMainWndForm &f = *m_form;
  const struct {
    QAction *action;
    void (ZuiProgActionHandler::*slot)();
  } wiring[] = {
      {f.actionRun, &ZuiProgActionHandler::RunSlot},
      {f.actionStep, &ZuiProgActionHandler::SingleStepSlot},
      {f.actionStepInto, &ZuiProgActionHandler::StepIntoSlot},
      {f.actionStepOut, &ZuiProgActionHandler::StepOutSlot},
      {f.actionStepToNext, &ZuiProgActionHandler::StepToNextSlot},
      {f.actionRunTo, &ZuiProgActionHandler::RunToSlot},
      {f.actionStop, &ZuiProgActionHandler::StopSlot},
      {f.actionStopAfterProc, &ZuiProgActionHandler::StopAfterProcSlot},
      {f.actionResetExec, &ZuiProgActionHandler::ResetExecSlot},
      {f.actionResetProcExec, &ZuiProgActionHandler::ResetProcExecSlot},
      {f.actionAbortProc, &ZuiProgActionHandler::AbortProcSlot},
      {f.actionAttachToProcess, &ZuiProgActionHandler::AttachToProcessSlot},
      {f.actionStopDebugging, &ZuiProgActionHandler::StopDebuggingSlot},
      {f.actionDeActivateProfiler, &ZuiProgActionHandler::DeActivateProfilerSlot},
      {f.actionProfDeActivateCodeLine, &ZuiProgActionHandler::ProfDeActivateCodeLineSlot},
      {f.actionProfActivateOnlyCodeLine, &ZuiProgActionHandler::ProfActivateOnlyCodeLineSlot},
      {f.actionProfNumCalls, &ZuiProgActionHandler::ProfNumCallsSlot},
      {f.actionProfTimeSum, &ZuiProgActionHandler::ProfTimeSumSlot},
      {f.actionProfTimeAvg, &ZuiProgActionHandler::ProfTimeAvgSlot},
      {f.actionProfTimeMin, &ZuiProgActionHandler::ProfTimeMinSlot},
      {f.actionProfTimeMax, &ZuiProgActionHandler::ProfTimeMaxSlot},
      {f.actionProfTimeLast, &ZuiProgActionHandler::ProfTimeLastSlot},
      {f.actionProfExec, &ZuiProgActionHandler::ProfExecSlot},
      {f.actionProfOp, &ZuiProgActionHandler::ProfOpSlot},
      {f.actionProfTime, &ZuiProgActionHandler::ProfTimeSlot},
      {f.actionProfPerc, &ZuiProgActionHandler::ProfPercSlot},
      {f.actionProfReset, &ZuiProgActionHandler::ProfResetSlot},
      {f.actionProfStats, &ZuiProgActionHandler::ProfStatsSlot},
  };
  for (const auto &entry : wiring) {
    if (!entry.action)
      continue;
    connect(entry.action, &QAction::triggered, this, entry.slot);
    m_wired.insert(entry.action->objectName());
  }
  if (f.actionCallStack) {
    connect(f.actionCallStack, &QAction::triggered, this, [this] { CallStackSlot(); });
    m_wired.insert(f.actionCallStack->objectName());
  }
  // An engine in another application cannot be attached in this build:
  // the commands stay, but only say so.
  if (f.actionAttachToProcess)
    m_wired.remove(f.actionAttachToProcess->objectName());
}

void ZuiProgActionHandler::ClearEscapeState() {
  if (m_mainWindow)
    m_mainWindow->ClearEscapeState();
}

void ZuiProgActionHandler::ExecCommand(int code) {
  ClearEscapeState();
  // Commands for an engine in another application would go to the remote
  // debugger, which this build does not have.
  if (IsRemoteDebuggingActive()) {
    ZuiMessageBox::Error(m_mainWindow, tr("Execution command not supported with remote debugging"));
    return;
  }
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return;
  SaveAllWhenAsked(this);
  if (code != 9) {
    execution->Run(code);
    return;
  }
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZuiActProcWindow *window = manager ? manager->GetProgWnd(false) : nullptr;
  ZenProcedure *procedure = window ? window->GetEditorProcedure() : nullptr;
  if (!procedure)
    return;
  execution->RunToLine(procedure, window->GetEditorProcCall(), window->GetCurrentLine(), nullptr, false, false);
}

void ZuiProgActionHandler::RunToLine(ZenProcedure *procedure, ZenProcCall *call, ZenProcLine *line, int toEnd,
                                     int stopFirst) {
  if (!line)
    return;
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return;
  SaveAllWhenAsked(this);
  ZenExecInst *instance = call ? call->GetExecInst().get() : GetExecInst(nullptr);
  if (!instance)
    return;
  execution->RunToLine(procedure, call, static_cast<int>(line->GetLineIndex(true)), instance, toEnd != 0,
                       stopFirst != 0);
}

ZenExecInst *ZuiProgActionHandler::GetExecInst(QWidget *programWindow) {
  // Program windows show the program's main instance; a window showing a
  // sub-thread still answers the main instance.
  ZenExecInst *instance = nullptr;
  auto *window = dynamic_cast<ZuiActProcWindow *>(programWindow);
  if (!window && ZuiActProcMngr::Instance())
    window = ZuiActProcMngr::Instance()->GetProgWnd(false);
  if (window && window->GetExecInst())
    instance = window->GetExecInst();
  if (instance && instance->GetMainInst())
    instance = instance->GetMainInst();
  if (!instance && ZuiExecMngr::Instance())
    instance = ZuiExecMngr::Instance()->GetCurrentRootInst();
  if (!instance)
    if (ZenProgram *program = ZuiProgramFiles::CurrentProgram())
      instance = program->GetExecInst(0).get();
  if (!instance)
    throw ZbException(__FILE__, __LINE__, 20019,
                      std::string("program window without execution instance -> impossible"));
  return instance;
}

void ZuiProgActionHandler::StopSlot() {
  ClearEscapeState();
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->RequestStop(false, nullptr, nullptr);
}

void ZuiProgActionHandler::StopAfterProcSlot() {
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *instance = execution ? execution->GetCurrentRootInst() : nullptr;
  ZenProcCall *call = ActiveCall(instance);
  if (!instance || !call)
    return;
  instance->StopAfterCall(call);
  ZuiStatusBar *status = m_mainWindow ? m_mainWindow->GetStatusBar() : nullptr;
  if (status && execution->IsRunning())
    status->ShowRunning(QString());
}

void ZuiProgActionHandler::ResetExecSlot() {
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (execution && execution->RequestStop(false, this, SLOT(ResetExecSlot())))
    return;
  if (ZenExecInst *instance = execution ? execution->GetCurrentRootInst() : nullptr)
    instance->Reset();
  if (!m_mainWindow)
    return;
  m_mainWindow->ResetGraphicsWnds();
  m_mainWindow->ClearZarvikHandles();
  if (ZuiCanvas *canvas = m_mainWindow->GetCanvas())
    canvas->FitAllWindowsInView();
  if (ZuiStatusBar *status = m_mainWindow->GetStatusBar())
    status->ShowExclusiveMessage(tr("Program reset"), 0);
}

void ZuiProgActionHandler::ResetProcExecSlot() {
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution || execution->RequestStop(false, this, SLOT(ResetProcExecSlot())))
    return;
  ZenExecInst *instance = execution->GetCurrentRootInst();
  ZenProcCall *call = ActiveCall(instance);
  if (instance && call)
    instance->ResetProcCall(call);
}

void ZuiProgActionHandler::AbortProcSlot() {
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution || execution->RequestStop(true, this, SLOT(AbortProcSlot())))
    return;
  ZenExecInst *instance = execution->GetCurrentRootInst();
  ZenProcCall *call = ActiveCall(instance);
  if (instance && call)
    instance->AbortProcCall(call, true);
}

void ZuiProgActionHandler::AttachToProcessSlot() {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (execution && execution->RequestStop(true, this, SLOT(AttachToProcessSlot())))
    return;
  ZuiMessageBox::Error(m_mainWindow, tr("Attaching to an engine in another application is not available."));
}

void ZuiProgActionHandler::StopDebuggingSlot() {
  // Without a remote connection there is nothing to end.
}

QWidget *ZuiProgActionHandler::CallStackSlot() {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *instance = execution ? execution->GetCurrentRootInst() : nullptr;
  ZenExecInstMain *main = instance ? instance->GetMainInst() : nullptr;
  if (!main || !ZuiWindowManager::Instance())
    return nullptr;
  return ZuiWindowManager::Instance()->OpenWindow(Zui::WindowManager::ExecWnd,
                                                  QVariant::fromValue(static_cast<void *>(main)), 0, QString());
}

void ZuiProgActionHandler::DeActivateProfilerSlot() {
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *instance = execution ? execution->GetCurrentRootInst() : nullptr;
  ZenExecInstMain *main = instance ? instance->GetMainInst() : nullptr;
  const bool active = !(main && main->IsProfilerActive());
  // Without an instance the profiler can only be switched off.
  if (!main && active)
    return;
  if (main)
    main->SetProfilerActive(active);
  {
    ZuiSettingsStore store;
    WriteSettingValueNotify(store, QStringLiteral("ProfilerActive"), active);
  }
  if (QAction *action = m_form ? m_form->actionDeActivateProfiler : nullptr) {
    action->setChecked(active);
    action->setText(active ? tr("Deactivate &Profiler") : tr("Activate &Profiler"));
    action->setToolTip(active ? tr("Deactivate Profiler") : tr("Activate Profiler"));
  }
}

void ZuiProgActionHandler::ForwardToProfilerDisplay(const char *slot, const char *argumentType, bool argument) {
  // The program window keeps the profiler display state; without a window
  // of the active procedure there is nothing to change.
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZuiActProcWindow *window = manager ? manager->GetProgWnd(false) : nullptr;
  QObject *target = window ? window->AsWidget() : nullptr;
  if (!target)
    return;
  const QByteArray signature =
      QByteArray(slot) + '(' + QByteArray(argumentType ? argumentType : "") + ')';
  if (target->metaObject()->indexOfMethod(signature.constData()) < 0)
    return;
  if (argumentType)
    QMetaObject::invokeMethod(target, slot, Qt::DirectConnection, Q_ARG(bool, argument));
  else
    QMetaObject::invokeMethod(target, slot, Qt::DirectConnection);
}

void ZuiProgActionHandler::ProfDeActivateCodeLineSlot() { ForwardToProfilerDisplay("ProfDeActivateCodeLineSlot"); }
void ZuiProgActionHandler::ProfActivateOnlyCodeLineSlot() {
  ForwardToProfilerDisplay("ProfActivateOnlyCodeLineSlot");
}
void ZuiProgActionHandler::ProfNumCallsSlot() { ForwardToProfilerDisplay("ProfNumCallsSlot"); }
void ZuiProgActionHandler::ProfTimeSumSlot() { ForwardToProfilerDisplay("ProfTimeSumSlot"); }
void ZuiProgActionHandler::ProfTimeAvgSlot() { ForwardToProfilerDisplay("ProfTimeAvgSlot"); }
void ZuiProgActionHandler::ProfTimeMinSlot() { ForwardToProfilerDisplay("ProfTimeMinSlot"); }
void ZuiProgActionHandler::ProfTimeMaxSlot() { ForwardToProfilerDisplay("ProfTimeMaxSlot"); }
void ZuiProgActionHandler::ProfTimeLastSlot() { ForwardToProfilerDisplay("ProfTimeLastSlot"); }
void ZuiProgActionHandler::ProfExecSlot() { ForwardToProfilerDisplay("ProfTimeExecOpSlot", "bool", false); }
void ZuiProgActionHandler::ProfOpSlot() { ForwardToProfilerDisplay("ProfTimeExecOpSlot", "bool", true); }
void ZuiProgActionHandler::ProfTimeSlot() { ForwardToProfilerDisplay("ProfDispPercentSlot", "bool", false); }
void ZuiProgActionHandler::ProfPercSlot() { ForwardToProfilerDisplay("ProfDispPercentSlot", "bool", true); }
void ZuiProgActionHandler::ProfResetSlot() { ForwardToProfilerDisplay("ProfResetSlot"); }
void ZuiProgActionHandler::ProfStatsSlot() { ForwardToProfilerDisplay("ProfStatsSlot"); }
