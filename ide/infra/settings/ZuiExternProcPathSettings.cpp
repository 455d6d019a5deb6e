// The procedure search paths between the settings and the external
// procedure manager: a change hands the settings to the manager (through
// the user interface's hook), a save writes the manager's paths back.

#include "infra/settings/ZuiGlobalSettingsImpl.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <list>
#include <string>

void ZuiGlobalSettingsImpl::OnExternProcDirs(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore())
    return;
  ZuiSettingsStore &store = *context->GetStore();
  if (context->GetType() == ZbChangeContext::Change) {
    if (GetHooks().applyExternProcPaths)
      GetHooks().applyExternProcPaths(true);
    return;
  }
  if (context->GetType() != ZbChangeContext::Save)
    return;
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager)
    return;
  const std::list<bool> flags = manager->GetStandardPathFlags();
  WriteSettingValue(store, QStringLiteral("ExternProcStdDirsActive"),
                    flags.size() == 1 ? flags.front() : true, false);
  std::list<std::string> paths;
  manager->GetUserPathTexts(paths, false);
  QStringList dirs;
  for (const std::string &path : paths)
    dirs << QString::fromStdString(path);
  WriteSettingValue(store, QStringLiteral("ExternProcDirs"), dirs, false);
}
