// Run, step and stop from the menus, tool bars and keys. The program runs on
// the execution thread; everything here returns at once.

#include "client/ZuiProgActionHandler.h"

#include "client/ZuiMainWnd.h"
#include "client/ZuiMainWndForm.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiConvert.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "widgets/ZuiMessageBox.h"

#include <QAction>

void ZuiProgActionHandler::SetupExecutionActions() {
  ZuiMainWndForm &f = *m_form;
  connect(f.actionRun, &QAction::triggered, this, &ZuiProgActionHandler::RunSlot);
  connect(f.actionStep, &QAction::triggered, this, &ZuiProgActionHandler::SingleStepSlot);
  connect(f.actionStepInto, &QAction::triggered, this, &ZuiProgActionHandler::StepIntoSlot);
  connect(f.actionStepOut, &QAction::triggered, this, &ZuiProgActionHandler::StepOutSlot);
  connect(f.actionStepToNext, &QAction::triggered, this, &ZuiProgActionHandler::StepToNextSlot);
  connect(f.actionStop, &QAction::triggered, this, &ZuiProgActionHandler::StopSlot);
  for (const char *name : {"actionRun", "actionStep", "actionStepInto", "actionStepOut", "actionStepToNext",
                           "actionStop"})
    m_wired.insert(QLatin1String(name));
}

void ZuiProgActionHandler::ExecCommand(int code) {
  // Commands for an engine in another application would go to the remote
  // debugger, which this build does not have.
  if (IsRemoteDebuggingActive()) {
    ZuiMessageBox::Error(m_mainWindow, tr("Execution command not supported with remote debugging"));
    return;
  }
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return;
  {
    ZuiSettingsStore store;
    if (ReadSettingBool(store, QStringLiteral("AutoSaveOnExec")))
      SaveAllSlot();
  }
  execution->Run(code);
}

void ZuiProgActionHandler::StopSlot() {
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->RequestStop(false, nullptr, nullptr);
}
