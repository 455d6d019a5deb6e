#include "ZuiEmergencySave.h"

#include "ZuiMessages.h"
#include "ZuiRescueFiles.h"
#include "ZuiStartupFlags.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <list>
#include <vector>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiLoadAndExport", text); }

void Announce(const QString &text) {
  PrintToConsole(text, true);
  if (DialogsAllowed())
    try {
      Report(ZuiReportKind::Error, text);
    } catch (...) {
    }
}

/// A setting's text, or `fallback` when the registry is gone already.
QString SettingText(const char *key, const QString &fallback) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Existing();
  if (!registry || !registry->GetSetting(QLatin1String(key), false))
    return fallback;
  ZuiSettingsStore store;
  return ReadSettingString(store, QLatin1String(key));
}

/// The text from the last "." on; empty without one.
QString ExtensionOf(const std::string &path) {
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot);
}

void SaveProgram(ZenProgram *program, const QString &directory) {
  const QString name = QString::fromStdString(program->GetName());
  try {
    std::vector<int32_t> reasons;
    QString extension = QStringLiteral(".zeph");
    if (!program->CheckLegacySave(reasons, false) || reasons.empty()) {
      const std::string file = program->GetFileNameOrName(false);
      extension = file.empty() ? SettingText("ProgramDefaultExt", QStringLiteral(".zeph"))
                               : ExtensionOf(file);
    }
    const QString path =
        ReserveRescueFile(directory, name.isEmpty() ? QStringLiteral("zephrel") : name, extension);
    if (path.isEmpty())
      throw 0;
    program->SetFileName(path.toStdString(), false);
    ZenProgSaver(program, ZuiProgramFiles::SaveUtf8(), false).Write();
    Announce(Tr("saved program at: %1").arg(path));
  } catch (...) {
    Announce(Tr("saving program %1 failed").arg(name));
  }
}

void SaveLibrary(ZenProcLibrary *library, const QString &directory) {
  const QString name = QString::fromStdString(library->GetName());
  QString path;
  try {
    path = ReserveRescueFile(directory, name.isEmpty() ? QStringLiteral("zephrel_proc_lib") : name,
                             QStringLiteral(".zppl"));
    if (path.isEmpty())
      throw 0;
    library->SetFilePath(path.toStdString());
    ZenProcLibSaver(library, false).Write();
    Announce(Tr("saved procedure library %1 to %2").arg(name, path));
  } catch (...) {
    Announce(Tr("saving of procedure library %1 to %2 failed").arg(name, path));
  }
}

void SaveProcedure(ZenProcedure *procedure, const QString &directory) {
  const QString name = QString::fromStdString(procedure->GetName());
  try {
    std::vector<int32_t> reasons;
    QString extension = QStringLiteral(".zphp");
    if (!procedure->CheckLegacySave(reasons, false, false) || reasons.empty()) {
      const std::string file = procedure->GetExternProcDescr()->GetFilePath();
      extension = file.empty() ? SettingText("ExternProcDefaultExt", QStringLiteral(".zphp"))
                               : ExtensionOf(file);
    }
    const QString path = ReserveRescueFile(
        directory, name.isEmpty() ? QStringLiteral("zephrel_ext_proc") : name, extension);
    if (path.isEmpty())
      throw 0;
    procedure->GetExternProcDescr()->SetFilePath(path.toStdString());
    ZenExternProcSaver(procedure, ZuiProgramFiles::SaveUtf8(), false).Write();
    Announce(Tr("saved external procedure %1 at: %2").arg(name, path));
  } catch (...) {
    Announce(Tr("saving external procedure %1 failed").arg(name));
  }
}

} // namespace

void StopExecutionForSave() {
  ZenEngine *engine = ZenEngine::Existing();
  if (!engine)
    return;
  for (size_t p = 0; p < engine->GetProgramCount(); ++p) {
    ZenProgram *program = engine->GetProgramAt(static_cast<unsigned>(p));
    for (size_t i = 0; program && i < program->GetExecInstCount(); ++i)
      if (std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(i)) {
        instance->StopAll(1);
        instance->Terminate();
      }
  }
}

void EmergencySave() {
  ZenEngine *engine = ZenEngine::Existing();
  ZenProgram *program = engine && engine->GetProgramCount() > 0 ? engine->GetProgramAt(0) : nullptr;
  // Nothing may publish any more: the objects are written as they are.
  ZbPublisher::s_globalEnabled = false;

  QString reason;
  const QString directory = RescueDirectory(&reason);
  if (directory.isEmpty()) {
    Announce(Tr("no rescue file can be written: %1").arg(reason));
    return;
  }
  if (program && program->IsModified())
    SaveProgram(program, directory);
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager)
    return;
  std::list<ZenProcLibrary *> libraries;
  manager->CollectModifiedLibraries(libraries, std::string());
  for (ZenProcLibrary *library : libraries)
    SaveLibrary(library, directory);
  std::list<ZenProcedure *> procedures;
  manager->CollectModifiedProcedures(procedures, std::string());
  for (ZenProcedure *procedure : procedures)
    if (procedure->GetExternProcDescr())
      SaveProcedure(procedure, directory);
}
