// The main window's reflection of the program's run state: run and stop
// actions and their icons, the execution settings a new program starts
// with, and which commands the focused window and the active procedure
// allow. Items are enabled and disabled only through the disabled-items
// bookkeeping, so that another reason (remote debugging, a command not
// built yet) keeps holding an item that this code releases.

#include "client/mainwindow/ZuiMainWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWndRuntime.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenRunModeNames.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"
#include "programwindow/ZuiProgWnd.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

void ZuiMainWnd::ClearEscapeState() {
  // A tool tip left over from before the command would describe a state
  // that the command is about to change.
  HideToolTip();
}

void ZuiMainWnd::SetItemEnabled(uint64_t reasons, QAction *action, bool enable) {
  if (action)
    m_disabled.SetActionDisabled(reasons, action, enable);
}

void ZuiMainWnd::SetWidgetEnabled(uint64_t reasons, QWidget *widget, bool enable) {
  if (widget)
    m_disabled.SetWidgetDisabled(reasons, widget, enable);
}

QWidget *ZuiMainWnd::UpdateOnRun(ZenProcCall *call) {
  std::shared_ptr<ZenExecInst> held = call ? call->GetExecInst() : nullptr;
  ZenExecInst *instance = held.get();
  if (m_statusBar)
    m_statusBar->ShowRunning(instance ? QString::fromStdString(ZenRunModeName(instance->GetRunMode())) : QString());
  // Interactions are not recorded while the program runs; the stop brings
  // the flag back.
  m_savedRecordInteractions = m_recordInteractions;
  m_recordInteractions = false;
  SetItemEnabled(1, m_form.actionShowApplicationThreads, false);
  SetRunIcons(true);
  return m_canvas;
}

QWidget *ZuiMainWnd::UpdateOnRunAtLine(ZenProcLine *) { return UpdateOnRun(nullptr); }

void ZuiMainWnd::SetRunIcons(bool running) {
  SetItemEnabled(1, m_form.actionStop, running);
  SetItemEnabled(1, m_form.actionStopAfterProc, running);
  SetItemEnabled(1, m_form.actionUndo, !running);
  SetItemEnabled(1, m_form.actionRedo, !running);
  struct IconPair {
    QAction *action;
    const char *idle;
    const char *busy;
  };
  for (const IconPair &pair : {IconPair{m_form.actionRun, "run_korvane", "run_2_korvane"},
                               IconPair{m_form.actionStep, "step_korvane", "step_2_korvane"},
                               IconPair{m_form.actionStepInto, "stepinto_korvane", "stepinto_2_korvane"},
                               IconPair{m_form.actionStepOut, "stepout_korvane", "stepout_2_korvane"}})
    if (pair.action)
      pair.action->setIcon(ZuiMainWndIcon(running ? pair.busy : pair.idle));
}

void ZuiMainWnd::RestoreRecordInteractions() {
  if (m_savedRecordInteractions != m_recordInteractions)
    m_recordInteractions = m_savedRecordInteractions;
  m_savedRecordInteractions = false;
}

void ZuiMainWnd::SetFlag2020(bool on) {
  if (m_recordInteractions == on)
    return;
  m_recordInteractions = on;
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->GetPublisher().Notify(2020);
}

void ZuiMainWnd::ResetExecutionSettings() {
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance()) {
    execution->SetUpdateVars(true);
    execution->SetFlag2001(true);
    execution->SetFlag2002(true);
    execution->SetFlag2003(true);
    execution->SetFlag2004(true);
    if (ZenExecInst *instance = execution->GetCurrentRootInst()) {
      if (ZenExecInstMain *main = instance->GetMainInst()) {
        main->SetUpdatePc(true);
        main->SetUpdateTime(true);
        main->SetUpdateCallStack(false);
      }
      instance->SetGiveError(true);
    }
  }
  SetFlag2020(false);
}

void ZuiMainWnd::ResetForNewProgram() {
  ClearZarvikHandles();
  if (m_undoStack)
    m_undoStack->clear();
  ResetExecutionSettings();
  ResetGraphicsWnds();
  if (m_debugWindowMode)
    for (QWidget *window : GetDebugGraphicsWindows())
      RemoveGraphicsWnd(window);
  if (m_canvas)
    m_canvas->FitAllWindowsInView();
}

void ZuiMainWnd::UpdateEditActions(QWidget *focus) {
  const bool program = qobject_cast<ZuiProgWnd *>(focus) != nullptr;
  // The variable window offers copying of its values.
  const bool variables = focus && focus->inherits("ZuiVarWnd");
  for (QAction *action : {m_form.actionCut, m_form.actionDelete, m_form.actionActivate, m_form.actionDeactivate})
    SetItemEnabled(1, action, program);
  SetItemEnabled(1, m_form.actionCopy, program || variables);
  SetItemEnabled(1, m_form.actionPaste, program);
}

ZenProcedure *ZuiMainWnd::GetShownProcedure() const {
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    if (ZenProcedure *active = manager->GetActProc())
      return active;
  auto *window = qobject_cast<ZuiProgWnd *>(m_lastActiveWidget.data());
  for (int i = 0; !window && i < m_progWindows.size(); ++i)
    window = qobject_cast<ZuiProgWnd *>(m_progWindows[i].data());
  return window ? window->GetEditorProcedure() : nullptr;
}

void ZuiMainWnd::UpdateProcActions() {
  ZenProcedure *procedure = GetShownProcedure();
  SetItemEnabled(1, m_form.actionDeleteCurrentProc, procedure && procedure->IsLocal(false));
  if (!procedure) {
    SetItemEnabled(1, m_form.actionSave, false);
    SetItemEnabled(1, m_form.actionSaveProcedureAs, false);
    return;
  }
  SetItemEnabled(1, m_form.actionSaveProcedureAs, !procedure->IsMain());
  if (procedure->IsLocal(true)) {
    ZenProgram *program = procedure->GetProgram();
    SetItemEnabled(1, m_form.actionSave, program && program->IsModified());
    m_form.actionCloseProcedure->setText(tr("Close Procedure"));
    SetItemEnabled(1, m_form.actionCloseProcedure, false);
    UpdateTitle();
  } else if (ZenProcLibrary *library = procedure->GetLibrary()) {
    SetItemEnabled(1, m_form.actionSave, library->IsModified());
    m_form.actionCloseProcedure->setText(tr("Close Procedure Library"));
    SetItemEnabled(1, m_form.actionCloseProcedure, library->IsOpen());
  } else if (procedure->IsExternal()) {
    SetItemEnabled(1, m_form.actionSave, procedure->GetChangeCounter() != 0);
    m_form.actionCloseProcedure->setText(tr("Close Procedure"));
    ZenExternProcDescr *descr = procedure->GetExternProcDescr();
    SetItemEnabled(1, m_form.actionCloseProcedure, descr && descr->IsOpen());
  }
}

void ZuiMainWnd::UpdateGraphicsWndActionTexts() {
  const bool debug = m_debugWindowMode;
  m_form.actionGraphics->setText(debug ? tr("Open &Debug Graphics Window Docked")
                                       : tr("Open &Graphics Window Docked"));
  m_form.actionOpenWindow->setText(debug ? tr("Open &Debug Graphics Window") : tr("Open &Graphics Window..."));
  m_form.actionClearGraphicsWindow->setText(debug ? tr("Cle&ar Debug/Graphics Window")
                                                  : tr("Cle&ar Graphics Window"));
  m_form.actionCloseWindow->setText(debug ? tr("Clos&e Debug/Graphics Window") : tr("Clos&e Graphics Window"));
  m_form.actionRestoreWithDockedGraphicsWindow->setText(debug ? tr("Docked Debug Graphics Window")
                                                              : tr("Docked Graphics Window"));
  m_form.actionGraphicsInCanvas->setEnabled(!debug);
  m_form.actionRestoreWithCanvas->setEnabled(!debug);
}

void ZuiMainWnd::OnExecThreadStarted(ZenExecInst *instance) {
  if (!m_runtime)
    return;
  // The first thread is the run itself; later ones are sub-threads.
  if (m_runtime->runningThreads++ != 0 && m_statusBar)
    m_statusBar->ShowSubThreadStarted(instance);
}

void ZuiMainWnd::SetUpRunState() {
  qRegisterMetaType<std::vector<Operator>>();
  // The operator menus take the list when it arrives; this window keeps it.
  connect(this, &ZuiMainWnd::GotOperators, this,
          [this](std::vector<Operator> operators) {
            m_operators = std::move(operators);
            AddOperatorsToMenus(m_operators);
          },
          Qt::QueuedConnection);
  SetRunIcons(false);
  UpdateGraphicsWndActionTexts();
  UpdateEditActions(m_lastActiveWidget);
  UpdateProcActions();
  m_operatorCollector.Start(ZuiOperatorCollector::LibrarySource(),
                            [this](std::vector<Operator> operators) { emit GotOperators(std::move(operators)); });
}

bool ZuiMainWnd::IsProfilerActive() const {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *instance = execution ? execution->GetCurrentRootInst() : nullptr;
  return instance && instance->IsProfilerActive();
}

void ZuiMainWnd::SetProfilerActive(bool on) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenExecInst *instance = execution ? execution->GetCurrentRootInst() : nullptr;
  ZenExecInstMain *main = instance ? instance->GetMainInst() : nullptr;
  if (main)
    main->SetProfilerActive(on);
  else
    on = false;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("ProfilerActive"), on, false);
  }
  m_form.actionDeActivateProfiler->setChecked(on);
  m_form.actionDeActivateProfiler->setText(on ? tr("Deactivate &Profiler") : tr("Activate &Profiler"));
  m_form.actionDeActivateProfiler->setToolTip(on ? tr("Deactivate Profiler") : tr("Activate Profiler"));
  SetWidgetEnabled(1, m_form.menuProfiler, on);
  SetItemEnabled(1, m_form.actionProfReset, on);
  SetItemEnabled(1, m_form.actionProfStats, on);
}
