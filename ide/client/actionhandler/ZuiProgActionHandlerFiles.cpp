// The program action handler's file commands: opening, the recent
// programs, a new program and saving.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "client/actionhandler/ZuiLegacySaveQuestion.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "client/actionhandler/ZuiProgramTelemetry.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiFileDialogs.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiPathChecks.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>

namespace {

QString ProgramFilter() { return ZuiProgActionHandler::tr("Zephrel Program") + QStringLiteral(" (*.zeph)"); }
QString LegacyFilter() {
  return ZuiProgActionHandler::tr("Zephrel 5.0 - 9.0 Program (legacy)") + QStringLiteral(" (*.dev)");
}
QString AllFilter() { return ZuiProgActionHandler::tr("All Files") + QStringLiteral(" (*)"); }

QString ReadLastDir() {
  ZuiSettingsStore store;
  return ReadSettingString(store, QStringLiteral("ProgramLastDir"));
}

void WriteLastDir(const QString &path) {
  ZuiSettingsStore store;
  WriteSettingStringNotify(store, QStringLiteral("ProgramLastDir"), QFileInfo(path).absolutePath(), true);
}

using ZuiProgramFiles::WaitCursor;

} // namespace

void ZuiProgActionHandler::SetupFileActions() {
  ZuiMainWndForm &f = *m_form;
  connect(f.actionOpenProgram, &QAction::triggered, this, [this] { OpenProgramSlot(); });
  connect(f.actionNewProgram, &QAction::triggered, this, [this] { NewProgramSlot(); });
  connect(f.actionSave, &QAction::triggered, this, &ZuiProgActionHandler::SaveSlot);
  connect(f.actionSaveProgramAs, &QAction::triggered, this, &ZuiProgActionHandler::SaveProgramAsSlot);
  connect(f.actionSaveAll, &QAction::triggered, this, &ZuiProgActionHandler::SaveAllSlot);
  connect(f.menuRecentPrograms, &QMenu::aboutToShow, this, &ZuiProgActionHandler::BuildRecentProgsMenu);
  connect(f.menuRecentPrograms, &QMenu::triggered, this,
          [this](QAction *action) { OpenProgramSlot(action->text()); });
  connect(f.actionSaveProcedureAs, &QAction::triggered, this, &ZuiProgActionHandler::SaveProcAsSlot);
  connect(f.actionOpenProcedure, &QAction::triggered, this, [this] {
    QList<ZenProcedure *> opened;
    OpenProcedureFile(QString(), opened);
  });
  for (const char *name : {"actionOpenProgram", "actionNewProgram", "actionSave", "actionSaveProgramAs", "actionSaveAll",
                           "actionSaveProcedureAs", "actionOpenProcedure"})
    m_wired.insert(QLatin1String(name));
}

ZenProgram *ZuiProgActionHandler::GetCurrentProgram() const { return ZuiProgramFiles::CurrentProgram(); }

// Opening ---------------------------------------------------------------------------

void ZuiProgActionHandler::OpenProgramSlot(const QString &fileName, bool recover, bool *cancel) {
  const QString name = ChooseProgramToOpen(fileName);
  if (cancel)
    *cancel = name.isEmpty();
  if (name.isEmpty())
    return;
  m_fileToOpen = name;
  m_recover = recover;
  RetryOpenProgramSlot();
}

QString ZuiProgActionHandler::ChooseProgramToOpen(const QString &fileName) {
  if (AskSaveProgram(GetCurrentProgram(), QString()))
    return QString();
  if (!fileName.isEmpty())
    return fileName;
  const QString filter = tr("All Zephrel Programs") + QStringLiteral(" (*.zeph *.dev);;") + ProgramFilter() +
                         QStringLiteral(";;") + LegacyFilter() + QStringLiteral(";;") + AllFilter();
  return GetOpenFileName(m_mainWindow, tr("Choose an Zephrel program to open"), ReadLastDir(), filter, nullptr,
                         QFileDialog::DontResolveSymlinks);
}

void ZuiProgActionHandler::RetryOpenProgramSlot() {
  ClearEscapeState();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (execution && execution->RequestStop(true, this, SLOT(RetryOpenProgramSlot())))
    return; // called again once the program has stopped
  ZenProgram *program = GetCurrentProgram();
  TrackProgramTelemetry(program, Telemetry::Unload);
  const QString path = QFileInfo(m_fileToOpen).absoluteFilePath();
  WriteLastDir(path);
  if (!m_recover)
    ZuiProgramFiles::AddRecentProgram(path);
  ZuiStatusBar *status = m_mainWindow ? m_mainWindow->GetStatusBar() : nullptr;
  try {
    if (status)
      status->ShowExclusiveMessage(tr("Loading '%1' ...").arg(path), 0);
    WaitCursor wait;
    ZuiProgramFiles::Read(program, path);
    if (m_recover) {
      QFile::remove(path);
      program->SetFileName(QFileInfo(path).fileName().toStdString(), true);
      program->MarkModified(1);
    }
    if (m_mainWindow)
      m_mainWindow->ResetForNewProgram();
    if (status)
      status->ShowExclusiveMessage(m_recover ? tr("Recovered '%1'").arg(QFileInfo(path).fileName())
                                             : tr("Loaded '%1'").arg(path),
                                   0);
  } catch (ZbException &exception) {
    if (status)
      status->RestoreItems();
    ZuiMessageBox::ShowException(m_mainWindow, exception);
  }
  if (m_mainWindow)
    m_mainWindow->ShowCurrentProgram();
}

int ZuiProgActionHandler::OpenProgramWithoutAsking(const QString &fileName) {
  m_fileToOpen = fileName;
  m_recover = false;
  RetryOpenProgramSlot();
  return 2;
}

void ZuiProgActionHandler::ReloadProgram(const QString &fileName) { OpenProgramWithoutAsking(fileName); }

void ZuiProgActionHandler::OpenLatestProgram() {
  ZuiSettingsStore store;
  QStringList list;
  ReadSettingStringList(store, QStringLiteral("RecentPrograms"), list);
  if (!list.isEmpty())
    OpenProgramSlot(list.first());
}

void ZuiProgActionHandler::BuildRecentProgsMenu() {
  m_form->menuRecentPrograms->clear();
  for (const QString &entry : ZuiProgramFiles::GetRecentProgramsForMenu())
    m_form->menuRecentPrograms->addAction(entry);
}

// New program and saving --------------------------------------------------------------

void ZuiProgActionHandler::NewProgramSlot(bool *cancel) {
  ClearEscapeState();
  ZenProgram *program = GetCurrentProgram();
  TrackProgramTelemetry(program, Telemetry::Unload);
  const bool cancelled = AskSaveProgram(program, QString());
  if (cancel)
    *cancel = cancelled;
  if (cancelled)
    return;
  if (m_mainWindow)
    m_mainWindow->ResetForNewProgram();
  ZuiProgramFiles::ReplaceContent(program, [program] { program->Clear(); });
  if (m_mainWindow) {
    if (ZuiStatusBar *status = m_mainWindow->GetStatusBar())
      status->RestoreItems();
    m_mainWindow->ShowCurrentProgram();
  }
}

bool ZuiProgActionHandler::AskSaveProgram(ZenProgram *program, const QString &context) {
  if (!program || !program->IsModified())
    return false;
  QString text = tr("The current program has been modified.");
  if (!context.isEmpty())
    text += QStringLiteral("\n") + context + QStringLiteral("\n") + tr("Save your changes before proceeding.");
  text += QStringLiteral("\n\n") + tr("Do you want to save the changes?");
  const int answer = ZuiMessageBox::Warning(
      m_mainWindow, text, tr("Warning"),
      {ZuiMessageBoxButton(QMessageBox::Save, true), ZuiMessageBoxButton(QMessageBox::Ok, tr("Save As..."), false),
       ZuiMessageBoxButton(context.isEmpty() ? QMessageBox::Discard : QMessageBox::Ignore, false),
       ZuiMessageBoxButton(QMessageBox::Cancel, false)});
  switch (answer) {
  case QMessageBox::Save: SaveProgram(false); return program->IsModified();
  case QMessageBox::Ok: SaveProgram(true); return program->IsModified();
  case QMessageBox::Discard:
  case QMessageBox::Ignore: return false;
  case QMessageBox::Cancel: return true;
  default: return program->IsModified();
  }
}

void ZuiProgActionHandler::SaveSlot() {
  // Save writes the file the active procedure lives in.
  ZenProcedure *procedure = m_mainWindow ? m_mainWindow->GetShownProcedure() : nullptr;
  if (procedure && procedure->IsExternal())
    SaveProcedure(false, procedure);
  else if (procedure && procedure->GetLibrary())
    SaveProcLibrary(false, procedure->GetLibrary(), procedure);
  else
    SaveProgram(false);
}

void ZuiProgActionHandler::SaveProgramAsSlot() { SaveProgram(true); }

QString ZuiProgActionHandler::ChooseProgramFileName(ZenProgram *program, const std::vector<int32_t> &reasons) {
  const bool legacyImpossible = !reasons.empty();
  const QString current = QString::fromStdString(program->GetFileNameOrName(true));
  const QString start = current.isEmpty() ? ReadLastDir() : current;
  const QString filters = legacyImpossible
                              ? QStringLiteral("%1;;%2").arg(ProgramFilter(), AllFilter())
                              : QStringLiteral("%1;;%2;;%3").arg(ProgramFilter(), LegacyFilter(), AllFilter());
  for (;;) {
    QString selected =
        !legacyImpossible && current.endsWith(QLatin1String(".dev")) ? LegacyFilter() : ProgramFilter();
    QString fileName =
        GetSaveFileName(m_mainWindow, tr("Choose a file name for saving the Zephrel program"), start, filters,
                        &selected, QFileDialog::DontResolveSymlinks | QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
      return QString();
    if (!fileName.endsWith(QLatin1String(".zeph"), Qt::CaseInsensitive) &&
        !fileName.endsWith(QLatin1String(".dev"), Qt::CaseInsensitive))
      fileName += selected == LegacyFilter() ? QStringLiteral(".dev") : QStringLiteral(".zeph");
    // A legacy name typed or kept although the program needs the new form.
    if (fileName.endsWith(QLatin1String(".dev"), Qt::CaseInsensitive)) {
      const ZuiLegacySave::Answer legacy = ZuiLegacySave::Confirm(m_mainWindow, reasons);
      if (legacy == ZuiLegacySave::Cancel)
        return QString();
      if (legacy == ZuiLegacySave::ChooseOther)
        continue;
    }
    // An existing file is replaced only when the user confirms it.
    const int check = ConfirmSaveFilePath(fileName, m_mainWindow);
    if (check < 0)
      return QString();
    if (check == 0) {
      WriteLastDir(fileName);
      return fileName;
    }
  }
}

void ZuiProgActionHandler::SaveProgram(bool saveAs) {
  ZenProgram *program = GetCurrentProgram();
  if (!program || (!program->IsModified() && !saveAs))
    return;
  std::vector<int32_t> reasons;
  program->CheckLegacySave(reasons, false);
  QString fileName = QString::fromStdString(program->GetFileNameOrName(false));
  // Saving writes the new protection format, which older releases cannot
  // read: the user confirms that first.
  if (program->UsesLegacyProtection() &&
      ConfirmObsoleteProtectionSave(QString::fromStdString(program->GetFileNameOrName(true))))
    return;
  bool askName = saveAs || fileName.isEmpty();
  if (!askName && fileName.endsWith(QLatin1String(".dev"), Qt::CaseInsensitive) && !reasons.empty()) {
    if (ZuiLegacySave::Confirm(m_mainWindow, reasons) == ZuiLegacySave::Cancel)
      return;
    askName = true;
  }
  if (askName) {
    fileName = ChooseProgramFileName(program, reasons);
    if (fileName.isEmpty())
      return;
  }
  // A file changed by someone else since it was read is overwritten only
  // when the user says so.
  const int64_t loadedTime = program->GetFileTime();
  if (!askName && loadedTime != 0 && QFileInfo(fileName).lastModified().toSecsSinceEpoch() > loadedTime &&
      ZuiMessageBox::YesNo(m_mainWindow, tr("Program was modified outside Zephrel\nDo you want to overwrite?"),
                           true) != QMessageBox::Yes) {
    const QString text = tr("Saving program '%1' was aborted").arg(fileName);
    if (ZuiStatusBar *status = m_mainWindow ? m_mainWindow->GetStatusBar() : nullptr)
      status->ShowExclusiveMessage(text, 0);
    ZuiProgramFiles::PostFileInfo(tr("Save Program"), text);
    return;
  }
  emit FileAboutToBeSaved(fileName);
  QString failure;
  try {
    WaitCursor wait;
    ZuiProgramFiles::Write(program, fileName, ZuiProgramFiles::SaveUtf8());
    if (askName)
      ZuiProgramFiles::AddRecentProgram(QFileInfo(fileName).absoluteFilePath());
    const QString text = tr("Saved program '%1'").arg(fileName);
    if (ZuiStatusBar *status = m_mainWindow ? m_mainWindow->GetStatusBar() : nullptr)
      status->ShowExclusiveMessage(text, 0);
    ZuiProgramFiles::PostFileInfo(tr("Save Program"), text);
  } catch (ZbException &exception) {
    if (ZuiStatusBar *status = m_mainWindow ? m_mainWindow->GetStatusBar() : nullptr)
      status->ShowExclusiveMessage(tr("Saving of program '%1' failed").arg(fileName), 0);
    failure = QString::fromStdString(exception.GetMessage());
    if (failure.isEmpty())
      failure = QString::fromStdString(exception.GetCodeText());
  }
  emit FileSaved(fileName);
  if (m_mainWindow)
    m_mainWindow->UpdateTitle();
  if (failure.isNull())
    return;
  // The program stays modified; the user retries, picks another name or
  // gives up.
  const int answer = ZuiMessageBox::Warning(
      m_mainWindow,
      tr("Error while saving program file: \n%1\nDo you want to retry or save under a different name?").arg(failure),
      tr("Warning"),
      {ZuiMessageBoxButton(QMessageBox::Retry, true), ZuiMessageBoxButton(QMessageBox::Save, tr("Save As..."), false),
       ZuiMessageBoxButton(QMessageBox::Cancel, false)});
  if (answer == QMessageBox::Retry)
    SaveProgram(false);
  else if (answer == QMessageBox::Save)
    SaveProgram(true);
  else if (answer != QMessageBox::Cancel)
    SaveProgram(saveAs);
}
