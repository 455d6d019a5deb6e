#include "client/mainwindow/ZuiMainWndRuntime.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "execution/ZuiExecMngr.h"
#include "filetracking/IFileTracker.h"
#include "filetracking/ZuiFileChangeHandler.h"
#include "filetracking/ZuiFileChangedDlg.h"
#include "filetracking/ZuiFileTrackerByHand.h"
#include "filetracking/ZuiFileTrackerSys.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatorwindow/ZuiOperatorWnd.h"
#include "programwindow/ZuiProgWnd.h"
#include "variablewindow/ZuiVarWnd.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace {

int FileTrackingMode() {
  if (!ZuiSettingMngr::Existing())
    return 1;
  ZuiSettingsStore store;
  return ReadSettingInt(store, QStringLiteral("FileTracking"));
}

QString AbsoluteName(const std::string &path) {
  return path.empty() ? QString() : QFileInfo(QString::fromStdString(path)).absoluteFilePath();
}

} // namespace

// The runtime part ------------------------------------------------------------

ZuiMainWndRuntime::ZuiMainWndRuntime(ZuiMainWnd *window) : window(window) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  switch (FileTrackingMode()) {
  case 0: tracker = std::make_unique<ZuiFileTrackerSys>(); break;
  case 2: tracker = std::make_unique<ZuiDummyFileTracker>(); break;
  default: tracker = std::make_unique<ZuiFileTrackerByHand>(execution); break;
  }
  changeHandler = std::make_unique<ZuiFileChangeHandler>(tracker.get(), execution);
  changeHandler->SetDialogParent(window);
  changeHandler->SetOpenProgram([](const QString &fileName) {
    if (ZuiProgActionHandler *handler = ZuiProgActionHandler::Instance())
      handler->ReloadProgram(fileName);
  });
  FollowExternProcs();
}

ZuiMainWndRuntime::~ZuiMainWndRuntime() {
  UnsubscribeAll();
  changeHandler.reset();
  tracker.reset();
}

void ZuiMainWndRuntime::FollowProgram(ZenProgram *followed) {
  // The manager may have come with the program that is shown now.
  FollowExternProcs();
  if (followed == program)
    return;
  if (program)
    UnsubscribeFrom(&program->GetPublisher());
  program = followed;
  if (program)
    new ZbSubscriptionOC<ZuiMainWndRuntime, ZbChangeContext>(&program->GetPublisher(), this,
                                                             &ZuiMainWndRuntime::OnProgramChange, this);
  TrackProgramFiles();
}

void ZuiMainWndRuntime::FollowExternProcs() {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  ZenExternProcMngr *followed = externals.load();
  if (manager == followed)
    return;
  if (followed)
    UnsubscribeFrom(&followed->GetPublisher());
  externals.store(manager);
  if (manager)
    new ZbSubscriptionOC<ZuiMainWndRuntime, ZbChangeContext>(
        &manager->GetPublisher(), this, &ZuiMainWndRuntime::OnExternProcChange, this);
}

void ZuiMainWndRuntime::OnExternProcChange(ZbChangeContext *context) {
  if (!context)
    return;
  if (context->GetType() == ZbChangeContext::PublisherDies) {
    externals.store(nullptr);
    return;
  }
  // An opened procedure file may change what a composed call means.
  if (context->GetType() == ZenExternProcMngr::ProcedureAvailable)
    ForgetComposedCall();
}

void ZuiMainWndRuntime::ForgetComposedCall() {
  // The news may come on a loading thread, and in bursts: the window is
  // cleared once, on the GUI thread.
  if (operatorClearPending->exchange(true))
    return;
  QMetaObject::invokeMethod(
      window,
      [pending = operatorClearPending] {
        pending->store(false);
        if (ZuiOperatorWnd *operators = ZuiOperatorWnd::Instance())
          operators->ForgetOperation(QString());
      },
      Qt::AutoConnection);
}

void ZuiMainWndRuntime::OnProgramChange(ZbChangeContext *context) {
  if (!context)
    return;
  switch (context->GetType()) {
  case ZenProgram::ProcedureAdded:
    // A new procedure of the program may be what the composed call names.
    ForgetComposedCall();
    break;
  case ZenProgram::ModifiedChanged:
  case ZenProgram::LoadFinished:
  case ZenProgram::ClearFinished:
    QMetaObject::invokeMethod(
        window,
        [w = window, cleared = context->GetType() == ZenProgram::ClearFinished] {
          w->UpdateTitle();
          w->UpdateProcActions();
          // Nothing composed refers to the old program any more.
          if (ZuiOperatorWnd *operators = cleared ? ZuiOperatorWnd::Instance() : nullptr)
            operators->ForgetOperation(QString());
        },
        Qt::AutoConnection);
    break;
  case ZenProgram::ProcedureRemoved: {
    // The operator window forgets a call of the removed procedure. Another
    // thread may remove it: the window then gets only its address and name.
    auto *typed = dynamic_cast<ZbObjChangeContext<ZenProcedure> *>(context);
    ZenProcedure *procedure = typed ? typed->GetObject() : nullptr;
    if (!procedure)
      break;
    const QString name = QString::fromStdString(procedure->GetName());
    QMetaObject::invokeMethod(
        window,
        [procedure, name] {
          if (ZuiOperatorWnd *operators = ZuiOperatorWnd::Instance())
            operators->ForgetProcedure(procedure, name);
        },
        Qt::AutoConnection);
    break;
  }
  case ZenProgram::FileRenamed:
    QMetaObject::invokeMethod(window, [w = window] { w->UpdateTitle(); }, Qt::AutoConnection);
    TrackProgramFiles();
    break;
  default:
    break;
  }
}

void ZuiMainWndRuntime::TrackProgramFiles() {
  QSet<QString> files;
  if (program) {
    const QString name = AbsoluteName(program->GetFileNameOrName(false));
    if (!name.isEmpty())
      files.insert(name);
  }
  tracker->TrackFiles(files);
}

void ZuiMainWndRuntime::ExcludeFromTracking(const QString &fileName) {
  tracker->ExcludeFile(QFileInfo(fileName).absoluteFilePath());
}

void ZuiMainWndRuntime::IncludeInTracking(const QString &fileName) {
  tracker->IncludeFile(QFileInfo(fileName).absoluteFilePath());
  TrackProgramFiles();
}

// The main window's runtime services -------------------------------------------

void ZuiMainWnd::SetUpRuntimeServices() {
  // A main window that is being replaced may still hold the managers; they
  // belong to the window that is shown from now on.
  delete ZuiExecMngr::Instance();
  ZuiActProcMngr::DestroyInstance();
  ZuiExecMngr::CreateInstance(this);
  ZuiActProcMngr::CreateInstance(this);
  ZuiExecMngr::Hooks execHooks;
  execHooks.runStarted = [this](ZenExecInst *instance) {
    UpdateOnRun(instance ? instance->GetActiveCall() : nullptr);
  };
  execHooks.runEnded = [this](ZenExecInst *instance) { UpdateAfterStopAtLine(instance, false); };
  execHooks.threadStarted = [this](ZenExecInst *instance) { OnExecThreadStarted(instance); };
  execHooks.threadEnded = [this](ZenExecInst *instance) { OnExecThreadFinished(instance); };
  execHooks.showStatusMessage = [this](const QString &text) {
    if (m_statusBar)
      m_statusBar->ShowExclusiveMessage(text, 0);
  };
  execHooks.dialogParent = [this]() -> QWidget * { return this; };
  execHooks.findGraphicsWindow = [this](const ZenTuple &handle) -> QWidget * {
    ZuiGraphicsWnd *window = FindGraphicsWndByHandle(handle);
    return window ? static_cast<QWidget *>(window->GetZarvikWdg()) : nullptr;
  };
  execHooks.closeGraphicsWindow = [this](const ZenTuple &handle) { return CloseGraphicsWndByHandle(handle); };
  execHooks.setDrawMode = [this](bool on, const QString &op, const ZenTuple &handle) {
    SetInZarvikDrawModeSlot(on, op, handle);
  };
  // The active graphics window and the active debug window, at most two.
  execHooks.displayVariable = [this](ZenVariableInst *variable, bool clearFirst, bool keepOnlyImage) {
    for (QWidget *window : {m_activeGraphicsWnd.data(), m_activeDebugGraphicsWnd.data()})
      if (auto *target = qobject_cast<ZuiGraphicsWnd *>(window))
        target->DisplayVariable(variable, clearFirst, keepOnlyImage);
  };
  execHooks.displayVariableSelection = [this](ZenVariableInst *variable) {
    for (QWidget *window : {m_activeGraphicsWnd.data(), m_activeDebugGraphicsWnd.data()})
      if (auto *target = qobject_cast<ZuiGraphicsWnd *>(window))
        target->DisplayVariableSelection(variable);
  };
  execHooks.lineRunStarted = [this](ZenProcCall *call) { UpdateOnRun(call); };
  execHooks.lineRunEnded = [this](ZenProcCall *call, ZenProcLine *line) {
    UpdateAfterStop(call, line, false);
  };
  ZuiExecMngr::Instance()->SetHooks(std::move(execHooks));

  // There is one variable window: its action waits until it is closed.
  // The action is the receiver: a window outliving it (the main window
  // goes first) then reaches nothing.
  ZuiVarWnd::OpenedNotice() = [action = m_form.actionVariable](ZuiVarWnd *vars) {
    action->setEnabled(false);
    QObject::disconnect(vars, nullptr, action, nullptr);
    auto enable = [action] { action->setEnabled(true); };
    QObject::connect(vars, &ZuiVarWnd::Closed, action, enable);
    QObject::connect(vars, &QObject::destroyed, action, enable);
  };

  ZuiActProcMngr::Hooks procHooks;
  procHooks.programWindows = [this] {
    QList<ZuiActProcWindow *> windows;
    for (const QPointer<QWidget> &window : m_progWindows)
      if (auto *program = qobject_cast<ZuiProgWnd *>(window.data()))
        windows.append(program);
    return windows;
  };
  procHooks.openProgWnd = [this] {
    if (auto *window = qobject_cast<ZuiProgWnd *>(OpenProgWnd(QString(), 0)))
      ZuiActProcMngr::Instance()->SetProgWnd(window);
  };
  procHooks.activateWidget = [this](QWidget *widget) { ActivateWidget(widget); };
  procHooks.updateProcActions = [this](ZenProcedure *) { UpdateProcActions(); };
  procHooks.activeProcChanged = [](ZenProcedure *procedure, ZenProcCall *call) {
    ZuiVarWnd::FollowActiveProc(procedure, call);
    if (ZuiRuntimeStatisticsWdg *statistics = ZuiRuntimeStatisticsWdg::Instance())
      statistics->SetProcedure(procedure, call);
  };
  ZuiActProcMngr::Instance()->SetHooks(std::move(procHooks));
  connect(ZuiWindowManager::Instance(), &ZuiWindowManager::ActiveWidgetChanged, this, [](QWidget *widget) {
    auto *window = qobject_cast<ZuiProgWnd *>(widget);
    if (window && ZuiActProcMngr::Instance())
      ZuiActProcMngr::Instance()->SetProgWnd(window);
  });

  ZuiWindowManager::RegisterWindowKind(Zui::WindowManager::ProgWnd, [](const QString &, const QVariant &) -> QObject * {
    return new ZuiProgWnd(ZuiProgramFiles::CurrentProgram());
  });

  m_runtime = std::make_unique<ZuiMainWndRuntime>(this);
  m_runtime->execution = ZuiExecMngr::Instance();
  m_runtime->activeProc = ZuiActProcMngr::Instance();
  m_runtime->FollowProgram(ZuiProgramFiles::CurrentProgram());
  // The environment's own saves are not changes from outside.
  connect(m_handler.get(), &ZuiProgActionHandler::FileAboutToBeSaved, this,
          [this](const QString &name) { m_runtime->ExcludeFromTracking(name); });
  connect(m_handler.get(), &ZuiProgActionHandler::FileSaved, this,
          [this](const QString &name) { m_runtime->IncludeInTracking(name); });
  connect(m_handler.get(), &ZuiProgActionHandler::ProceduresClosed, this,
          [this] { m_runtime->TrackProgramFiles(); });
  connect(m_handler.get(), &ZuiProgActionHandler::ReloadAll, m_runtime->GetChangeHandler(),
          &ZuiFileChangeHandler::ReloadChangedFiles);
  connect(m_form.menuFile, &QMenu::aboutToShow, this, [this] {
    ZuiFileChangeHandler *handler = m_runtime->GetChangeHandler();
    m_form.actionReloadAll->setEnabled(handler && !handler->GetPending().isEmpty());
  });
}

void ZuiMainWnd::TearDownRuntimeServices() {
  if (!m_runtime)
    return;
  ZuiVarWnd::OpenedNotice() = nullptr;
  // Only the managers this window made; a newer window may own others.
  const bool ownActProc = ZuiActProcMngr::Instance() == m_runtime->activeProc;
  const bool ownExecution = ZuiExecMngr::Instance() == m_runtime->execution;
  m_runtime.reset();
  if (ownActProc)
    ZuiActProcMngr::DestroyInstance();
  if (ownExecution)
    delete ZuiExecMngr::Instance();
}

IFileTracker *ZuiMainWnd::GetFileTracker() const { return m_runtime ? m_runtime->GetTracker() : nullptr; }

ZuiFileChangeHandler *ZuiMainWnd::GetFileChangeHandler() const {
  return m_runtime ? m_runtime->GetChangeHandler() : nullptr;
}

int ZuiMainWnd::GetRunningThreadCount() const { return m_runtime ? m_runtime->runningThreads : 0; }

void ZuiMainWnd::RequestGlobalStop() {
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->StopExecution(true, false);
  emit GlobalStopRequested();
}

void ZuiMainWnd::CallStackWndSlot() {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  auto *instance = execution ? dynamic_cast<ZenExecInstMain *>(execution->GetCurrentRootInst()) : nullptr;
  if (!instance)
    return;
  ZuiWindowManager::Instance()->OpenWindow(Zui::WindowManager::ExecWnd, QVariant::fromValue<void *>(instance), 0,
                                           QString());
}

void ZuiMainWnd::UpdateAfterStopAtLine(ZenExecInst *instance, bool external) {
  ZenProcCall *call = instance ? instance->GetActiveCall() : nullptr;
  UpdateAfterStop(call, call ? call->GetExecutingLine() : nullptr, external);
}

void ZuiMainWnd::UpdateAfterStop(ZenProcCall *call, ZenProcLine *line, bool external) {
  if (m_statusBar)
    m_statusBar->ShowExecutionStatus(call, line, external);
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution || !execution->GetUpdatePcFlag())
    for (const QPointer<QWidget> &window : m_progWindows)
      if (auto *program = qobject_cast<ZuiProgWnd *>(window.data()))
        program->ScrollToPc(false);
  // A line that stops the program by itself (not a step target or a
  // breakpoint) leaves it waiting for the user to continue.
  std::shared_ptr<ZenExecInst> instance = call ? call->GetExecInst() : nullptr;
  ZenProcLine *current = call ? call->GetCurrentLine() : nullptr;
  if (instance && current && current->StopsExecution(call) && instance->GetRunMode() != 0 &&
      !instance->IsStepTargetReached() && m_statusBar)
    m_statusBar->ShowExclusiveMessage(tr("Automatic program stop; press Run (F5) to continue"), 0);
  RestoreRecordInteractions();
  // A stop inside an attached application keeps its thread view available.
  SetItemEnabled(1, m_form.actionShowApplicationThreads, !external);
  SetRunIcons(false);
  // The profiler columns show the figures of the run.
  for (const QPointer<QWidget> &window : m_progWindows)
    if (auto *program = qobject_cast<ZuiProgWnd *>(window.data()))
      program->ProfRecalcProcTimesSlot();
  if (m_canvas)
    m_canvas->update();
}

void ZuiMainWnd::OnExecThreadFinished(ZenExecInst *instance) {
  if (!m_runtime)
    return;
  const int before = m_runtime->runningThreads;
  if (before > 0)
    --m_runtime->runningThreads;
  if (before <= 1)
    return; // the last thread: the summary follows with the stop
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *current = execution ? execution->GetCurrentRootInst() : nullptr;
  if (current && m_statusBar)
    m_statusBar->ShowThreadStopped(current->GetStopMode() != ZenExecInst::StopNone,
                                   instance ? QString::fromStdString(instance->GetDisplayName()) : QString());
}

void ZuiMainWnd::ClearZarvikHandles() {
  // Holders of handles (graphics windows, assistants) let them go on this
  // notification before the program that made them is replaced.
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->GetPublisher().Notify(2008);
}

void ZuiMainWnd::UpdateTitle() {
  ZenProgram *program = ZuiProgramFiles::CurrentProgram();
  QString name = QString::fromStdString(program->GetFileNameOrName(true));
  if (name.isEmpty())
    name = tr("unnamed");
  else if (!m_settings || !m_settings->fullPathTitle)
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
  if (program->IsModified())
    name += QStringLiteral(" *");
  setWindowTitle(name + QStringLiteral(" - ") + QStringLiteral("Zephrel"));
}

void ZuiMainWnd::ShowCurrentProgram() {
  ZenProgram *program = ZuiProgramFiles::CurrentProgram();
  m_runtime->FollowProgram(program);
  m_runtime->TrackProgramFiles();
  bool shown = false;
  for (const QPointer<QWidget> &window : m_progWindows)
    if (auto *programWindow = qobject_cast<ZuiProgWnd *>(window.data())) {
      programWindow->SetProgram(program);
      shown = true;
    }
  if (!shown)
    OpenProgWnd(QString(), 0);
  // Run and step act on the shown program's main execution instance.
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    if (std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0))
      execution->SetExecInst(instance.get());
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance()) {
    // The manager follows the execution instance of the window it works
    // with; the window may have become its window before the program had
    // one, so it is attached again.
    if (ZuiActProcWindow *current = manager->GetProgWnd(false)) {
      manager->SetProgWnd(nullptr);
      manager->SetProgWnd(current);
    }
    manager->SetActProcedure(program->GetMainProcedure(), 3, false);
  }
  UpdateTitle();
}
