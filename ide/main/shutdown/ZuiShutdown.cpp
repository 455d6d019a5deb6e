#include "ZuiShutdown.h"

#include "ZuiEmergencySave.h"
#include "ZuiExternProcSaveQuestions.h"
#include "ZuiLog.h"
#include "ZuiStartupFlags.h"
#include "execution/ZenEngine.h"
#include "gui/ZuiProgramDirs.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/shortcuts/ZuiShortcutMngr.h"
#include "utilities/events/ZenEventLogger.h"

void RunShutdownCleanup(bool normalEnd) {
  if (!normalEnd) {
    StopExecutionForSave();
    EmergencySave();
    return;
  }
  // Only this instance's backups: another instance may still undo to its own.
  CleanProcsTempDir();
  RemoveExternProcCallbacks();
  ZuiShortcutMngr::DestroyInstance();
  ZenEventLogger::Shutdown();
  ZuiSettingMngr::Destroy();
  ZuiGlobalSettingsImpl::Destroy();
  GuiModeFlag = false;
  delete ZenEngine::DetachInstance();
  FlushLogs();
}
