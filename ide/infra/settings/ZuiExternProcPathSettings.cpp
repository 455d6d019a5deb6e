// The procedure search paths between the settings and the external
// procedure manager.

#include "infra/settings/ZuiGlobalSettingsImpl.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QApplication>

#include <list>
#include <string>

namespace {

// Path texts of the manager carry this mark in front when inactive.
const std::string kInactiveMark = "- ";

std::string WithActivity(std::string text, bool active) {
  if (text.compare(0, kInactiveMark.size(), kInactiveMark) == 0)
    text.erase(0, kInactiveMark.size());
  return active ? text : kInactiveMark + text;
}

} // namespace

void ApplyExternProcPathSettings(ZuiSettingsStore &store, bool waitCursor) {
  QStringList dirs;
  ReadSettingStringList(store, QStringLiteral("ExternProcDirs"), dirs);
  const bool standardActive = ReadSettingBool(store, QStringLiteral("ExternProcStdDirsActive"));
  // Before the engine made its manager there are no paths to set.
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager)
    return;
  std::list<std::string> userPaths;
  for (const QString &dir : dirs)
    userPaths.push_back(dir.toStdString());
  std::list<std::string> standardPaths;
  manager->GetStandardPathTexts(standardPaths, false);
  for (std::string &text : standardPaths)
    text = WithActivity(text, standardActive);
  const bool showWait = waitCursor && qobject_cast<QApplication *>(QCoreApplication::instance());
  if (showWait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  manager->SetSearchPaths(userPaths, standardPaths);
  if (showWait)
    QApplication::restoreOverrideCursor();
}

void ZuiGlobalSettingsImpl::OnExternProcDirs(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore())
    return;
  ZuiSettingsStore &store = *context->GetStore();
  if (context->GetType() == ZbChangeContext::Change) {
    if (GetHooks().applyExternProcPaths)
      GetHooks().applyExternProcPaths(true);
    else
      ApplyExternProcPathSettings(store, true);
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
