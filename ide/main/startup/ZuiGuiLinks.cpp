#include "ZuiGuiLinks.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "gui/ZuiExternProcLink.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/settings/ZuiStoreSettings.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "themes/ZuiThemeManager.h"
#include "utilities/text/ZenPathUtils.h"
#include "widgets/ZuiStopRequests.h"

#include <QGuiApplication>

#include <memory>

namespace {
// Batch runs have no GUI application: no pixmaps, no cursors.
bool HasGui() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// The manager's form of a path from a dialog: directories end in a slash.
std::string EnginePath(const std::string &path) {
  return NormalizePath(path, !IsProcedureFileEntry(QString::fromStdString(path)));
}
} // namespace

void InstallGuiSettingsLinks() {
  ZuiSettingsAccess::Install(std::make_unique<ZuiStoreSettings>());
  ZuiGlobalSettingsImpl::Hooks &hooks = ZuiGlobalSettingsImpl::GetHooks();
  hooks.updateInsertCursorIcon = [] {
    if (HasGui())
      ZuiThemeManager::RecolorInsertCursor();
  };
  hooks.setPlacementMode = [](int mode) { ZuiScreenMngr::ApplyOriginSetting(mode); };
  hooks.applyExternProcPaths = [](bool waitCursor) {
    ApplyExternProcPathSettings(ZuiSettingsAccess::Current(), waitCursor && HasGui());
  };
}

void InstallProcPathLink() {
  ZuiProcPathLink &link = ProcPathLink();
  // The search path covering `path`, any state; empty when none.
  auto covering = [](ZenExternProcMngr &manager, const std::string &path, bool activeOnly) {
    bool active = false;
    return manager.FindCoveringSearchPath(EnginePath(path), &active, false, false, activeOnly);
  };
  link.lookup = [covering](const std::string &path) {
    ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
    if (!manager || covering(*manager, path, false).empty())
      return ZuiProcPathLink::NotListed;
    return covering(*manager, path, true).empty() ? ZuiProcPathLink::Deactivated
                                                   : ZuiProcPathLink::Active;
  };
  link.activate = [covering](const std::string &path) {
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance()) {
      const std::string listed = covering(*manager, path, false);
      manager->SetSearchPathActive(listed.empty() ? EnginePath(path) : listed, true);
    }
  };
  link.add = [](const std::string &path) {
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->GetSourceData(EnginePath(path), 2, true, nullptr, nullptr);
  };
  link.publishDirsSaved = [] {
    ZuiSettingsStore store;
    PublishSettingSave(store, QStringLiteral("ExternProcDirs"), nullptr);
  };
  link.getStdDirs = [] {
    std::list<std::string> dirs;
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->GetStandardPathTexts(dirs, false);
    return dirs;
  };
  link.setPaths = [](const std::list<std::string> &user, const std::list<std::string> &standard) {
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->SetSearchPaths(user, standard);
  };
  link.notifyChanged = [] {
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->RescanSearchPaths();
  };
}
