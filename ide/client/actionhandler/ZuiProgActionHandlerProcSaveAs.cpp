// Saving a procedure or a procedure library under a chosen name. A
// procedure becomes a procedure file (an external procedure moves there;
// any other procedure is copied) or the local procedure of a new program
// file; either file form may be chosen. The new file is always written
// before anything in the environment is rebound to it, so a failed write
// leaves the procedure where it was.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/actionhandler/ZuiLegacySaveQuestion.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "gui/ZuiFileDialogs.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiPathChecks.h"

#include <QFileInfo>

#include <list>
#include <memory>
#include <set>

using ZuiProgramFiles::WaitCursor;

namespace {

QString Filter(const char *text, const char *pattern) {
  return ZuiProgActionHandler::tr(text) + QLatin1String(pattern);
}
QString ProcFilter() { return Filter("Zephrel Procedure", " (*.zphp)"); }
QString LegacyProcFilter() { return Filter("Zephrel 5.0 - 9.0 Procedure (legacy)", " (*.zpo)"); }
QString LocalFilter() { return Filter("Zephrel Local Procedure", " (*.zeph)"); }
QString LegacyLocalFilter() { return Filter("Zephrel 5.0 - 9.0 Local Procedure (legacy)", " (*.dev)"); }
QString LibraryFilter() { return Filter("Zephrel Procedure Library", " (*.zppl)"); }
QString AllFilter() { return Filter("All Files", " (*)"); }

QString ReadProcSetting(const char *key) {
  ZuiSettingsStore store;
  return ReadSettingString(store, QLatin1String(key));
}

/// The directory the dialogs start in, with its trailing "/".
QString LastDir() {
  QString dir = ReadProcSetting("ExternProcLastDir");
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
    dir += QLatin1Char('/');
  return dir;
}

/// Drops the "- " marker that names of the dialog's history may carry;
/// on this system a backslash is part of a file name and stays.
QString CleanName(QString name) {
  if (name.startsWith(QLatin1String("- ")))
    name = name.mid(2);
  return name;
}

void RememberDir(const QString &name) {
  ZuiSettingsStore store;
  WriteSettingStringNotify(store, QStringLiteral("ExternProcLastDir"), name.left(name.lastIndexOf(QLatin1Char('/')) + 1),
                           true);
}

bool EndsWithAny(const QString &name, std::initializer_list<const char *> extensions) {
  for (const char *extension : extensions)
    if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
      return true;
  return false;
}

void ShowStatus(ZuiMainWnd *window, const QString &text) {
  if (window && window->GetStatusBar())
    window->GetStatusBar()->ShowExclusiveMessage(text, 0);
}

} // namespace

int ZuiProgActionHandler::SaveProcedureAs(ZenProcedure *procedure, bool legacyImpossible,
                                          const std::vector<int32_t> &reasons) {
  const QString name = QString::fromStdString(procedure->GetName());
  const QString filters = legacyImpossible
                              ? QStringLiteral("%1;;%2;;%3").arg(ProcFilter(), LocalFilter(), AllFilter())
                              : QStringLiteral("%1;;%2;;%3;;%4;;%5")
                                    .arg(ProcFilter(), LegacyProcFilter(), LocalFilter(), LegacyLocalFilter(), AllFilter());
  for (;;) {
    QString selected = ReadProcSetting("ExternProcDefaultExt") == QLatin1String(".zpo") && !legacyImpossible
                           ? LegacyProcFilter()
                           : ProcFilter();
    QString fileName = GetSaveFileName(m_mainWindow, tr("Choose a file name for saving the Zephrel procedure '%1'").arg(name),
                                       LastDir() + name, filters, &selected,
                                       QFileDialog::DontResolveSymlinks | QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
      return 0;
    fileName = CleanName(fileName);
    RememberDir(fileName);
    if (!EndsWithAny(fileName, {".zphp", ".zpo", ".zeph", ".dev"})) {
      if (selected == LegacyLocalFilter())
        fileName += QStringLiteral(".dev");
      else if (selected == LocalFilter())
        fileName += QStringLiteral(".zeph");
      else if (selected == LegacyProcFilter())
        fileName += QStringLiteral(".zpo");
      else
        fileName += QStringLiteral(".zphp");
    }
    if (EndsWithAny(fileName, {".dev"}) || (EndsWithAny(fileName, {".zpo"}) && legacyImpossible)) {
      const ZuiLegacySave::Answer legacy = ZuiLegacySave::Confirm(m_mainWindow, reasons);
      if (legacy == ZuiLegacySave::Cancel)
        return 0;
      if (legacy == ZuiLegacySave::ChooseOther)
        continue;
    }
    const int check = ConfirmSaveFilePath(fileName, m_mainWindow);
    if (check < 0)
      return 0;
    if (check > 0)
      continue;

    emit FileAboutToBeSaved(fileName);
    try {
      ZenExternProcDescr *descr = procedure->GetExternProcDescr();
      if (descr && QFileInfo(QString::fromStdString(descr->GetFilePath())) == QFileInfo(fileName)) {
        // Its own file: the same as Save.
        SaveProcedure(false, procedure);
        emit FileSaved(fileName);
        return 0;
      }
      if (EndsWithAny(fileName, {".dev", ".zeph"})) {
        WriteLocalProcedureProgram(procedure, fileName);
        emit FileSaved(fileName);
        return 0;
      }
      if (!CheckProcedureDirectory(fileName)) {
        emit FileSaved(fileName);
        return 0;
      }
      ZenProcedure *saved = nullptr;
      {
        WaitCursor wait;
        saved = WriteExternalProcedureAs(procedure, fileName);
      }
      ZuiProgramFiles::PostFileInfo(tr("Save Procedure"), tr("Saved as external procedure '%1'").arg(fileName));
      emit FileSaved(fileName);
      if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
        manager->SetActProcedure(saved, 1, true);
      return 0;
    } catch (ZbException &exception) {
      const QString text = tr("Select a different file name for saving");
      ShowStatus(m_mainWindow, text);
      ZuiMessageBox::ShowException(m_mainWindow, exception, text, tr("Saving failed"));
      emit FileSaved(fileName);
    }
  }
}

void ZuiProgActionHandler::WriteLocalProcedureProgram(ZenProcedure *procedure, const QString &fileName) {
  WaitCursor wait;
  std::unique_ptr<ZenProgram> program(new ZenProgram());
  program->SetFileName(fileName.toStdString(), false);
  program->AddProcedure(procedure->CreateCopy("", "", "", "", program.get(), false, nullptr), "_COPY_", -1);
  // The procedures it calls from its own program or library go with it.
  std::list<ZenProcedure *> used;
  procedure->CollectUsedProcedures(used, 1, false);
  for (ZenProcedure *callee : used)
    if (callee && callee != procedure &&
        ((procedure->GetProgram() && callee->GetProgram() == procedure->GetProgram()) ||
         (procedure->GetLibrary() && callee->GetLibrary() == procedure->GetLibrary())))
      program->AddProcedure(callee->CreateCopy("", "", "", "", program.get(), false, nullptr), "_COPY_", -1);
  ZenProgSaver(program.get(), ZuiProgramFiles::SaveUtf8(), false).Write();
  ZuiProgramFiles::PostFileInfo(tr("Save Program"), tr("Saved local procedure in program '%1'").arg(fileName));
}

ZenProcedure *ZuiProgActionHandler::WriteExternalProcedureAs(ZenProcedure *procedure, const QString &fileName) {
  const QFileInfo info(fileName);
  const std::string path = fileName.toStdString();
  // The procedure is named after the file, up to the first dot.
  const std::string base = info.fileName().section(QLatin1Char('.'), 0, 0).toStdString();
  const std::string directory = fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1).toStdString();
  const std::string extension = (QStringLiteral(".") + info.suffix()).toStdString();
  std::unique_ptr<ZenProcedure> copy(
      procedure->CreateCopy(base, directory, extension, path, nullptr, false, nullptr));
  if (!copy)
    throw ZenException(__FILE__, __LINE__, 21033,
                       "Saving of procedure failed: the procedure cannot be copied to " + path);
  const bool utf8 = ZuiProgramFiles::SaveUtf8();
  // Written first: a failure leaves everything as it was.
  ZenExternProcSaver(copy.get(), utf8, false).Write();
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  if (!procedure->IsExternal()) {
    ZenProcedure *created = copy.release();
    if (manager)
      manager->RegisterSavedProcedure(created, true);
    return created;
  }
  // An external procedure moves to the new file.
  ZenExternProcDescr *old = procedure->GetExternProcDescr();
  const bool open = old && old->IsOpen();
  if (manager)
    if (ZenProcedure *other = manager->FindProcedure(path, base))
      if (other != procedure)
        manager->DetachProcedure(other);
  auto *descr = new ZenExternProcDescr(path, base);
  descr->SetLoadState(ZenProcedure::Loaded);
  descr->SetOpen(open);
  procedure->SetExternDescr(descr); // leaves the old file, takes the name
  // Written again through the procedure itself, so that its file time and
  // change count are those of the new file.
  ZenExternProcSaver(procedure, utf8, false).Write();
  if (manager)
    manager->RegisterSavedProcedure(procedure, open);
  return procedure;
}

bool ZuiProgActionHandler::CheckProcedureDirectory(const QString &fileName) {
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  if (!manager)
    return true;
  const QString directory = fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1);
  bool active = false;
  const std::string listed = manager->FindCoveringSearchPath(directory.toStdString(), &active, false, false, false);
  if (!listed.empty() && active)
    return true;
  const QString question =
      listed.empty()
          ? tr("The directory '%1'\nselected for saving the procedure is not in the list of external procedure "
               "directories.\n\nWithout adding the directory to that list the saved procedure cannot be used and will "
               "immediatly be removed from the list of external procedures.\n\nDo you want to add the directory to "
               "the list of external procedure paths?")
          : tr("The directory '%1'\nselected for saving the procedure is currently deactivated.\n\nWithout "
               "reactivating the directory the saved procedure cannot be used and will immediatly be removed from "
               "the list of external procedures.\n\nDo you want to reactivate the directory?");
  const int answer =
      ZuiMessageBox::YesNo(m_mainWindow, question.arg(directory), true, tr("Directory not in List"), true);
  if (answer == QMessageBox::Cancel)
    return false;
  if (answer == QMessageBox::Yes) {
    if (listed.empty())
      manager->GetSourceData(directory.toStdString(), 2, true, nullptr, nullptr);
    else
      manager->SetSearchPathActive(listed, true);
    ZuiSettingsStore store;
    PublishSettingSave(store, QStringLiteral("ExternProcDirs"), nullptr);
  }
  return true;
}

int ZuiProgActionHandler::SaveLibraryAsRound(ZenProcLibrary *library, const std::string &oldPath) {
  const QString name = QString::fromStdString(library->GetName());
  QString fileName = GetSaveFileName(
      m_mainWindow, tr("Choose a file name for saving the Zephrel procedure library '%1'").arg(name), LastDir() + name,
      QStringLiteral("%1;;%2").arg(LibraryFilter(), AllFilter()), nullptr,
      QFileDialog::DontResolveSymlinks | QFileDialog::DontConfirmOverwrite);
  if (fileName.isEmpty())
    return 0;
  fileName = CleanName(fileName);
  RememberDir(fileName);
  if (!EndsWithAny(fileName, {".zppl", ".kvtool"}))
    fileName += QStringLiteral(".zppl");
  const int check = ConfirmSaveFilePath(fileName, m_mainWindow);
  if (check < 0)
    return 0;
  if (check > 0)
    return 2;
  if (fileName.toStdString() == oldPath)
    return 1; // its own file: the same as Save
  emit FileAboutToBeSaved(fileName);
  try {
    WaitCursor wait;
    library->SetFilePath(fileName.toStdString());
    library->SetOpen(true);
    ZenProcLibSaver(library, false).Write();
    if (ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr())
      manager->UpdateLibraryPath(library);
    emit FileSaved(fileName);
    return 0;
  } catch (ZbException &exception) {
    const QString text = tr("Saving of procedure library '%1' failed").arg(fileName);
    ShowStatus(m_mainWindow, text);
    ZuiMessageBox::ShowException(m_mainWindow, exception, text, tr("Save Error"));
    emit FileSaved(fileName);
    // The library keeps the file that still holds it.
    library->SetFilePath(oldPath);
    return 2;
  }
}
