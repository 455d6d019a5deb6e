// The program action handler's saving of external procedures, procedure
// libraries and of everything at once. Choosing another file (save as)
// is in ZuiProgActionHandlerProcSaveAs.cpp.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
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
#include "infra/ZbException.h"
#include "widgets/ZuiMessageBox.h"

#include <list>

using ZuiProgramFiles::WaitCursor;

namespace {

ZenProcedure *ActiveProcedure() {
  ZuiMainWnd *window = ZuiMainWnd::Instance();
  return window ? window->GetShownProcedure() : nullptr;
}

void ShowStatus(ZuiMainWnd *window, const QString &text) {
  if (window && window->GetStatusBar())
    window->GetStatusBar()->ShowExclusiveMessage(text, 0);
}

QString MessageOf(const ZbException &exception) {
  QString text = QString::fromStdString(exception.GetMessage());
  return text.isEmpty() ? QString::fromStdString(exception.GetCodeText()) : text;
}

/// The retry box after a failed write: 0 give up, 1 retry, 2 save as.
int AskRetry(QWidget *parent, const QString &text) {
  const int answer = ZuiMessageBox::Warning(
      parent, text, ZuiProgActionHandler::tr("Warning"),
      {ZuiMessageBoxButton(QMessageBox::Retry, true),
       ZuiMessageBoxButton(QMessageBox::Save, ZuiProgActionHandler::tr("Save As..."), false),
       ZuiMessageBoxButton(QMessageBox::Cancel, false)});
  if (answer == QMessageBox::Cancel)
    return 0;
  return answer == QMessageBox::Save ? 2 : 1;
}

/// The texts of one kind of file for `WriteUnlessRefused`.
struct SaveTexts {
  QString changedOutside; // the overwrite question
  QString saved;
  QString aborted;
};

/// Writes through `saver` unless the file changed outside since it was read
/// and the user refuses to overwrite it; the outcome goes to the status bar
/// and the output console. A failed write throws.
template <typename Saver>
void WriteUnlessRefused(ZuiMainWnd *window, Saver &saver, bool changedOutside, const SaveTexts &texts) {
  bool write = true;
  if (changedOutside)
    write = ZuiMessageBox::YesNo(window, texts.changedOutside, false, QString(), true) == QMessageBox::Yes;
  if (write) {
    WaitCursor wait;
    saver.Write();
  }
  const QString &text = write ? texts.saved : texts.aborted;
  ShowStatus(window, text);
  ZuiProgramFiles::PostFileInfo(ZuiProgActionHandler::tr("Save Program"), text);
}

} // namespace

void ZuiProgActionHandler::SaveProcedure(bool saveAs, ZenProcedure *procedure) {
  if (!procedure)
    procedure = ActiveProcedure();
  if (!procedure)
    return;
  std::vector<int32_t> reasons;
  const bool legacyImpossible = procedure->CheckLegacySave(reasons, false, false);
  if (procedure->HasLegacyProtection() &&
      ConfirmObsoleteProtectionSave(QString::fromStdString(procedure->GetFilePath())))
    return;
  for (;;) {
    if (saveAs) {
      SaveProcedureAs(procedure, legacyImpossible, reasons);
      return;
    }
    if (!procedure->IsExternal() || procedure->GetChangeCounter() == 0)
      return;
    const QString file = QString::fromStdString(procedure->GetFilePath());
    emit FileAboutToBeSaved(file);
    try {
      ZenExternProcSaver saver(procedure, ZuiProgramFiles::SaveUtf8(), false);
      // A file changed outside since it was read is overwritten only when
      // the user says so.
      ZenExternProcDescr *descr = procedure->GetExternProcDescr();
      WriteUnlessRefused(m_mainWindow, saver,
                         descr && descr->GetFileTime() != 0 && saver.GetFileTime() > descr->GetFileTime(),
                         {tr("External procedure %1 was modified outside Zephrel\nDo you want to overwrite?").arg(file),
                          tr("Saved external procedure '%1'").arg(file),
                          tr("Saving external procedure '%1' was aborted").arg(file)});
      emit FileSaved(file);
      return;
    } catch (ZbException &exception) {
      ShowStatus(m_mainWindow, tr("Saving of external procedure '%1' failed").arg(file));
      emit FileSaved(file);
      const int answer = AskRetry(
          m_mainWindow,
          tr("Error while saving external procedure file: \n%1\nDo you want to retry or save under a different name?")
              .arg(MessageOf(exception)));
      if (answer == 0)
        return;
      saveAs = answer == 2;
    }
  }
}

void ZuiProgActionHandler::SaveProcLibrary(bool saveAs, ZenProcLibrary *library, ZenProcedure *procedure) {
  if (!library && procedure)
    library = procedure->GetLibrary();
  if (!library)
    if (ZenProcedure *active = ActiveProcedure())
      library = active->GetLibrary();
  if (!library)
    return;
  const std::string oldPath = library->GetFilePath();
  if (library->UsesObsoleteProtection() && ConfirmObsoleteProtectionSave(QString::fromStdString(oldPath)))
    return;
  for (;;) {
    if (saveAs) {
      const int next = SaveLibraryAsRound(library, oldPath);
      if (next == 0)
        return;
      saveAs = next == 2;
      continue;
    }
    if (!library->IsModified())
      return;
    const QString file = QString::fromStdString(library->GetFilePath());
    emit FileAboutToBeSaved(file);
    try {
      ZenProcLibSaver saver(library, false);
      WriteUnlessRefused(m_mainWindow, saver, library->GetFileTime() != 0 && library->GetFileTime() < saver.GetFileTime(),
                         {tr("Procedure library '%1' was modified outside Zephrel\nDo you want to overwrite?").arg(file),
                          tr("Saved procedure library '%1'").arg(file),
                          tr("Saving of procedure library '%1' was aborted").arg(file)});
      emit FileSaved(file);
      return;
    } catch (ZbException &exception) {
      ShowStatus(m_mainWindow, tr("Saving of procedure library '%1' failed").arg(file));
      emit FileSaved(file);
      const int answer = AskRetry(
          m_mainWindow,
          tr("Error while saving procedure library file: \n%1\nDo you want to retry or save under a different name?")
              .arg(MessageOf(exception)));
      if (answer == 0)
        return;
      saveAs = answer == 2;
    }
  }
}

void ZuiProgActionHandler::SaveAllSlot() {
  if (GetCurrentProgram()->IsModified())
    SaveProgram(false);
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  if (!manager)
    return;
  for (ZenProcLibrary *library : manager->GetLibraries())
    if (library && library->IsModified())
      SaveProcLibrary(false, library, nullptr);
  std::list<ZenProcedure *> procedures;
  manager->GetAllProcedures(procedures);
  for (ZenProcedure *procedure : procedures)
    if (procedure && procedure->IsExternal() && procedure->GetChangeCounter() != 0)
      SaveProcedure(false, procedure);
}
