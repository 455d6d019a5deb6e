#include "filetracking/ZuiFileChangeHandler.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "filetracking/IFileTracker.h"
#include "filetracking/ZuiFileChangedDlg.h"
#include "gui/ZuiExternProcLink.h"
#include "gui/ZuiGlobal.h"
#include "utilities/events/ZenEventLogger.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <list>
#include <string>

namespace {
ZenProgram *ProgramOfFile(const QString &fileName) {
  ZenEngine *engine = ZenEngine::Instance();
  if (!engine)
    return nullptr;
  const std::string name = fileName.toStdString();
  for (size_t i = 0; i < engine->GetProgramCount(); ++i) {
    ZenProgram *program = engine->GetProgramAt(static_cast<unsigned>(i));
    if (program && program->GetFileNameOrName(false) == name)
      return program;
  }
  return nullptr;
}

ZenProcedure *ProcedureOfFile(const QString &fileName) {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  return manager ? manager->FindProcedure(fileName.toStdString(), std::string()) : nullptr;
}

void PostReload(const QString &text) {
  ZenEventLogger::Instance()->Post(ZenEventLogEntry(
      ZenEventLogEntry::FileInfo, ZuiFileChangeHandler::tr("Reload").toStdString(),
      text.toStdString(), false, false));
}

bool IsProgramFile(const QString &file) {
  const int dot = file.lastIndexOf('.');
  const QString extension = dot < 0 ? QString() : file.mid(dot);
  return extension == QLatin1String(".dev") || extension == QLatin1String(".zeph") ||
         extension == QLatin1String(".zep");
}
} // namespace

ZuiFileChangeHandler::ZuiFileChangeHandler(IFileTracker *tracker, QObject *execution) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          &ZuiFileChangeHandler::OpenFileChangedDialogSlot);
  if (execution)
    connect(execution, SIGNAL(HasStopped()), this, SLOT(OpenFileChangedDialogSlot()));
  if (tracker)
    connect(tracker, &IFileTracker::FilesChanged, this, &ZuiFileChangeHandler::FilesChangedSlot);
}

ZuiFileChangeHandler::~ZuiFileChangeHandler() { delete dialog.data(); }

void ZuiFileChangeHandler::FilesChangedSlot(const QStringList &paths) {
  bool appended = false;
  for (const QString &path : paths)
    if (!pending.contains(path)) {
      pending << path;
      appended = true;
    }
  if (appended)
    emit FileSetChanged();
  OpenFileChangedDialogSlot();
}

void ZuiFileChangeHandler::OpenFileChangedDialogSlot() {
  if (pending.isEmpty())
    return;
  const ZuiExecLink &exec = ExecLink();
  if (exec.isRunning && exec.isRunning())
    return;
  if (QApplication::activeModalWidget() || !QGuiApplication::focusWindow() || dialog)
    return;
  dialog = new ZuiFileChangedDlg(this, dialogParent);
  dialog->open();
}

void ZuiFileChangeHandler::MoveToIgnored() {
  ignored << pending;
  pending.clear();
}

bool ZuiFileChangeHandler::IsFileModified(const QString &fileName) const {
  if (ZenProgram *program = ProgramOfFile(fileName))
    return program->IsModified();
  if (ZenProcedure *procedure = ProcedureOfFile(fileName))
    return procedure->GetChangeCounter() != 0;
  return false;
}

void ZuiFileChangeHandler::IgnoreChangedFiles() {
  // The versions in memory are marked for saving, so that the next save
  // writes them over the outside change.
  for (const QString &file : pending) {
    if (ZenProgram *program = ProgramOfFile(file)) {
      program->MarkModified(1);
      for (size_t i = 0; i < program->GetProcedureCount(); ++i)
        program->GetProcedureAt(i)->MarkModified();
    }
    if (ZenProcedure *procedure = ProcedureOfFile(file))
      procedure->MarkModified();
  }
}

void ZuiFileChangeHandler::ReloadChangedFiles() {
  emit ResetProgram();
  PostReload(tr("Files are being reloaded due to changes"));
  MoveToIgnored();
  const QStringList files = ignored;
  ignored.clear();
  QStringList programs;
  std::list<std::string> procedures;
  for (const QString &file : files) {
    if (IsProgramFile(file))
      programs << file;
    else
      procedures.push_back(file.toStdString());
  }
  SetBusyCursor();
  // Only one program is loaded at a time: the first changed one.
  if (!programs.isEmpty() && openProgram)
    openProgram(programs.first());
  if (!procedures.empty())
    if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->ReloadChangedFiles(procedures);
  RestoreCursor();
  PostReload(tr("Files have been reloaded and are up to date"));
}
