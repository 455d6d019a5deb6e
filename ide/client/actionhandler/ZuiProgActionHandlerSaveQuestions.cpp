// The questions the program action handler asks before files are saved or
// left unsaved: the list of modified procedure libraries and external
// procedures, and the confirmations about the obsolete protection format.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "protectiondialogs/ZuiObsoleteProtection.h"
#include "widgets/ZuiMessageBox.h"

#include <list>

namespace {

constexpr int ListedAtMost = 8;

QString Lines(const QList<QPair<QString, QString>> &entries, const char *disambiguation) {
  QString text;
  const int shown = std::min<int>(entries.size(), ListedAtMost);
  for (int i = 0; i < shown; ++i)
    text += QStringLiteral("     %1   (%2)\n").arg(entries[i].first, entries[i].second);
  if (entries.size() > ListedAtMost)
    text += ZuiProgActionHandler::tr("(%n more not displayed)", disambiguation, entries.size() - ListedAtMost) +
            QLatin1Char('\n');
  return text;
}

} // namespace

QString ZuiProgActionHandler::ModifiedProceduresText(const QList<QPair<QString, QString>> &libraries,
                                                     const QList<QPair<QString, QString>> &procedures,
                                                     const QString &text) {
  if (libraries.isEmpty() && procedures.isEmpty())
    return QString();
  QString message;
  if (libraries.isEmpty())
    message = tr("The following external procedures have been modified:");
  else if (procedures.isEmpty())
    message = tr("The following external procedure libraries have been modified:");
  else
    message = tr("The following external procedure libraries and procedureshave been modified:");
  message += QStringLiteral("\n\n");
  if (!libraries.isEmpty())
    message += Lines(libraries, "number of libraries") + QLatin1Char('\n');
  if (!procedures.isEmpty())
    message += Lines(procedures, "number of procedures");
  if (!text.isEmpty())
    message += QStringLiteral("\n") + text + QStringLiteral("\n") + tr("Save your changes before proceeding.\n");
  message += QStringLiteral("\n") + tr("Do you want to save the changes?");
  return message;
}

bool ZuiProgActionHandler::AskSaveModifiedProcedures(const QString &filePath, const QString &text) {
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  if (!manager)
    return false;
  const std::string prefix = filePath.toStdString();
  std::list<ZenProcLibrary *> libraries;
  std::list<ZenProcedure *> procedures;
  manager->CollectModifiedLibraries(libraries, prefix);
  manager->CollectModifiedProcedures(procedures, prefix);
  QList<QPair<QString, QString>> libraryLines;
  QList<QPair<QString, QString>> procedureLines;
  for (ZenProcLibrary *library : libraries)
    libraryLines.append({QString::fromStdString(library->GetName()), QString::fromStdString(library->GetFilePath())});
  for (ZenProcedure *procedure : procedures)
    procedureLines.append(
        {QString::fromStdString(procedure->GetName()), QString::fromStdString(procedure->GetFilePath())});
  const QString message = ModifiedProceduresText(libraryLines, procedureLines, text);
  if (!message.isEmpty()) {
    const int answer = ZuiMessageBox::Warning(
        m_mainWindow, message, tr("Warning"),
        {ZuiMessageBoxButton(QMessageBox::Save, true),
         ZuiMessageBoxButton(text.isEmpty() ? QMessageBox::Discard : QMessageBox::Ignore, false),
         ZuiMessageBoxButton(QMessageBox::Cancel, false)});
    if (answer == QMessageBox::Discard || answer == QMessageBox::Ignore)
      return false;
    if (answer != QMessageBox::Save)
      return true;
    for (ZenProcLibrary *library : libraries)
      SaveProcLibrary(false, library, nullptr);
    for (ZenProcedure *procedure : procedures)
      SaveProcedure(false, procedure);
  }
  // A failed or refused save keeps the caller from going on.
  return manager->CountModifiedProcedures(prefix, true) != 0;
}

bool ZuiProgActionHandler::ConfirmObsoleteProtectionSave(const QString &filePath) {
  return RunObsoleteProtectionSaveDlg(m_mainWindow, filePath);
}

bool ZuiProgActionHandler::ShowObsoleteProtectionWarning(const QString &fileNames) {
  return RunObsoleteProtectionDlg(m_mainWindow, fileNames);
}
