#include "client/actionhandler/ZuiProgramFiles.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "execution/ZenExecInstMain.h"
#include "gui/ZuiFileKinds.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include "utilities/events/ZenEventLogger.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace ZuiProgramFiles {

ZenProgram *CurrentProgram() {
  ZenEngine *engine = ZenEngine::Instance();
  if (ZenProgram *program = engine->GetProgramAt(0))
    return program;
  return engine->CreateProgram();
}

bool SaveUtf8() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Existing();
  if (!registry || !registry->GetSetting(QStringLiteral("SaveProgEncodingIsUtf8"), false))
    return true;
  ZuiSettingsStore store;
  return ReadSettingString(store, QStringLiteral("SaveProgEncodingIsUtf8")) != QLatin1String("false");
}

void ReplaceContent(ZenProgram *program, const std::function<void()> &replace) {
  std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0);
  if (instance)
    instance->ClearCallStack();
  struct Restart {
    ZenExecInstMain *instance;
    ~Restart() {
      if (instance)
        instance->Reset();
    }
  } restart{instance.get()};
  replace();
}

void Read(ZenProgram *program, const QString &path) {
  ReplaceContent(program, [&] {
    ZenProgLoader loader(path.toStdString(), program, 0);
    loader.ReadProgram(false);
  });
}

void Write(ZenProgram *program, const QString &path, bool utf8) {
  const std::string oldPath = program->GetFileNameOrName(false);
  program->SetFileName(path.toStdString(), false);
  try {
    ZenProgSaver saver(program, utf8, false);
    saver.Write();
  } catch (...) {
    // The program keeps the name of the file that still holds it.
    program->SetFileName(oldPath, false);
    throw;
  }
}

void AddRecentProgram(const QString &fileName) {
  if (fileName.isEmpty() || !IsProgramFileName(fileName))
    return;
  ZuiSettingsStore store;
  QStringList list;
  ReadSettingStringList(store, QStringLiteral("RecentPrograms"), list);
  const int limit = std::max(0, ReadSettingInt(store, QStringLiteral("RecentNum")));
  const int at = list.indexOf(fileName);
  if (at == 0 && list.size() <= limit)
    return;
  if (at > 0)
    list.removeAt(at);
  if (at != 0)
    list.prepend(fileName);
  while (list.size() > limit)
    list.removeLast();
  WriteSettingStringList(store, QStringLiteral("RecentPrograms"), list, true);
}

QStringList GetRecentProgramsForMenu() {
  ZuiSettingsStore store;
  const int limit = ReadSettingInt(store, QStringLiteral("RecentNum"));
  const bool showAll = ReadSettingBool(store, QStringLiteral("ShowAllRecentFiles"));
  QStringList list;
  ReadSettingStringList(store, QStringLiteral("RecentPrograms"), list);
  QStringList shown;
  for (const QString &entry : list) {
    if (shown.size() >= limit)
      break;
    if (IsProgramFileName(entry) && (showAll || QFile::exists(entry)))
      shown.append(entry);
  }
  return shown;
}

void PostFileInfo(const QString &title, const QString &text) {
  if (ZenEventLogger *logger = ZenEventLogger::Instance())
    logger->Post(ZenEventLogEntry(-39, title.toStdString(), text.toStdString(), false, false));
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ZuiProgramFiles
