// The program action handler's saving of external procedures, procedure
// libraries and of everything at once.

#include "client/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/ZuiMainWnd.h"
#include "client/ZuiProgramFiles.h"
#include "client/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "infra/ZbException.h"
#include "widgets/ZuiMessageBox.h"

#include <QApplication>

#include <list>

namespace {

ZenProcedure *ActiveProcedure() {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  return manager ? manager->GetActProc() : nullptr;
}

void ShowStatus(ZuiMainWnd *window, const QString &text) {
  if (window && window->GetStatusBar())
    window->GetStatusBar()->ShowExclusiveMessage(text, 0);
}

} // namespace

void ZuiProgActionHandler::SaveProcedure(bool saveAs, ZenProcedure *procedure) {
  if (!procedure)
    procedure = ActiveProcedure();
  if (!procedure || saveAs || !procedure->IsExternal() || procedure->GetChangeCounter() == 0)
    return;
  const QString file = QString::fromStdString(procedure->GetFilePath());
  emit FileAboutToBeSaved(file);
  try {
    ZenExternProcSaver saver(procedure, ZuiProgramFiles::SaveUtf8(), false);
    // A file changed outside since it was read is overwritten only when
    // the user says so.
    ZenExternProcDescr *descr = procedure->GetExternProcDescr();
    bool write = true;
    if (descr && descr->GetFileTime() != 0 && saver.GetFileTime() > descr->GetFileTime())
      write = ZuiMessageBox::YesNo(m_mainWindow,
                                   tr("External procedure %1 was modified outside Zephrel\nDo you want to overwrite?")
                                       .arg(file),
                                   false) == QMessageBox::Yes;
    if (write) {
      saver.Write();
      ShowStatus(m_mainWindow, tr("Saved external procedure '%1'").arg(file));
    } else {
      ShowStatus(m_mainWindow, tr("Saving external procedure '%1' was aborted").arg(file));
    }
  } catch (ZbException &exception) {
    ShowStatus(m_mainWindow, tr("Saving of external procedure '%1' failed").arg(file));
    ZuiMessageBox::ShowException(m_mainWindow, exception, QString(), tr("Saving failed"));
  }
  emit FileSaved(file);
}

void ZuiProgActionHandler::SaveProcLibrary(bool saveAs, ZenProcLibrary *library, ZenProcedure *procedure) {
  if (!library && procedure)
    library = procedure->GetLibrary();
  if (!library)
    if (ZenProcedure *active = ActiveProcedure())
      library = active->GetLibrary();
  if (!library || saveAs || !library->IsModified())
    return;
  const QString file = QString::fromStdString(library->GetFilePath());
  emit FileAboutToBeSaved(file);
  try {
    ZenProcLibSaver(library, false).Write();
    ShowStatus(m_mainWindow, tr("Saved procedure library '%1'").arg(file));
  } catch (ZbException &exception) {
    ZuiMessageBox::ShowException(m_mainWindow, exception, QString(), tr("Saving failed"));
  }
  emit FileSaved(file);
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
    if (procedure && procedure->GetChangeCounter() != 0)
      SaveProcedure(false, procedure);
}
