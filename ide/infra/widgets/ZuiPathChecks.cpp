#include "widgets/ZuiPathChecks.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "gui/ZuiExternProcLink.h"
#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/ZenException.h"
#include "widgets/ZuiMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include <vector>

namespace {
int Ask(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &caption,
        const ZuiMessageBoxButtons &buttons) {
  ZuiMessageBox box(text, caption, icon, parent);
  return ZuiMessageBox::AddButtons(&box, buttons)->exec();
}

const ZuiMessageBoxButtons YesNoCancel = {
    {QMessageBox::Yes, false}, {QMessageBox::No, true}, {QMessageBox::Cancel, false}};

// A name in the directory that no file has yet: ".zeph_check_w", then with "_" added.
QString ProbeName(const QDir &dir) {
  QString name = ".zeph_check_w";
  while (QFileInfo::exists(dir.filePath(name)))
    name += "_";
  return name;
}

int LegacyRefused(const ZenException &error, bool errorOnly, QWidget *parent) {
  const QString message = QString::fromStdString(error.GetMessage());
  if (errorOnly) {
    ZuiMessageBox::Error(parent, message, QObject::tr("Wrong File Format"),
                         {{QMessageBox::Ok, true}});
    return 1;
  }
  const QString text = message + "\n" + QObject::tr("Do you want to select a different file name?");
  int answer = Ask(parent, QMessageBox::Warning, text, QObject::tr("Wrong File Format"),
                   {{QMessageBox::Yes, true}, {QMessageBox::Cancel, false}});
  return answer == QMessageBox::Yes ? 1 : -1;
}

int AskAboutPathList(const QString &directory, const std::string &path, bool deactivated,
                     bool allowClosing, QWidget *parent) {
  const QString p = "<br>&nbsp;&nbsp;&nbsp;'<tt>" + directory + "</tt>'<br>";
  const QString first = deactivated ? ZuiMessageBox::tr("Activate Path") : ZuiMessageBox::tr("Add Path");
  QString text = "<body><p>";
  text += deactivated
              ? QObject::tr("The external procedure path %1 is currently deactivated.").arg(p)
              : QObject::tr("The selected path %1 is not in the list of external procedure paths.").arg(p);
  text += "</p><p>" +
          QObject::tr("Procedures that are not referred via the external procedure path cannot be "
                      "executed. However, it is possible to keep an unreferred external procedure "
                      "explicitly open for editing.") +
          "</p><p>" + QObject::tr("Do you want to continue your action:");
  text += "</p><p><table><tr><td><b>" + first + "&nbsp;</b></td><td>" +
          (deactivated ? QObject::tr("Activate the selected path so that it can be executed.")
                       : QObject::tr("Add the selected path to the list of external procedure "
                                     "paths so that it can be executed."));
  text += "</td></tr><tr><td><b>" + QObject::tr("Keep Procedure Open") + "&nbsp;</b></td><td>" +
          QObject::tr("Keep the affected procedure(s) explicitly open for editing.");
  if (allowClosing)
    text += "</td></tr><tr><td><b>" + QObject::tr("Close Procedure") + "&nbsp;</b></td><td>" +
            QObject::tr("Close the affected procedure(s).");
  text += "</td></tr><tr><td></td><td></td></tr><tr><td><b>" + QObject::tr("Cancel") +
          "&nbsp;</b></td><td>" +
          QObject::tr("Cancel your current action, e.g., for selecting a different path?") +
          "</td></tr></table></p></body>";
  ZuiMessageBoxButtons buttons = {{QMessageBox::Yes, first, true},
                                  {QMessageBox::YesToAll, ZuiMessageBox::tr("Keep Procedure Open"), false}};
  if (allowClosing)
    buttons.append({QMessageBox::Ignore, ZuiMessageBox::tr("Close Procedure"), false});
  buttons.append({QMessageBox::Cancel, false});
  const int answer = ZuiMessageBox::Question(parent, text, QString(), buttons);
  if (answer == QMessageBox::Ignore)
    return 1;
  if (answer == QMessageBox::YesToAll)
    return -1;
  if (answer == QMessageBox::Cancel)
    return 0;
  ZuiProcPathLink &paths = ProcPathLink();
  SetWaitCursor();
  if (deactivated && paths.activate)
    paths.activate(path);
  else if (!deactivated && paths.add)
    paths.add(path);
  if (paths.publishDirsSaved)
    paths.publishDirsSaved();
  RestoreCursor();
  return 1;
}
} // namespace

int ConfirmSaveFilePath(const QString &filePath, QWidget *parent) {
  const QFileInfo info(filePath);
  const QString directory = info.path();
  if (!QFileInfo(directory).isDir()) {
    const QString text = QObject::tr("The selected directory '%1' doesn't exist.").arg(directory) +
                         "\n\n" + QObject::tr("Do you want to create it?");
    const int answer = Ask(parent, QMessageBox::Warning, text,
                           QObject::tr("Directory does not exist"), YesNoCancel);
    if (answer == QMessageBox::Cancel)
      return -1;
    if (answer != QMessageBox::Yes)
      return 1;
    if (QDir::root().mkpath(directory))
      return 0;
    Ask(parent, QMessageBox::Warning,
        QObject::tr("The creation of the directory '%1' failed!").arg(directory),
        QObject::tr("Directory Creation Failed"), {{QMessageBox::Ok, false}});
    return 1;
  }
  if (!info.exists())
    return 0;
  if (info.isWritable()) {
    const QString text = QObject::tr("File '%1' already exists.").arg(filePath) + "\n" +
                         QObject::tr("Do you want to replace it?");
    const int answer = Ask(parent, QMessageBox::Warning, text, QObject::tr("File Exists"), YesNoCancel);
    return answer == QMessageBox::Yes ? 0 : answer == QMessageBox::Cancel ? -1 : 1;
  }
  const QString text = QObject::tr("File '%1' already exists and is write-protected.").arg(filePath) +
                       "\n" + QObject::tr("Do you want to select another file?");
  const int answer = Ask(parent, QMessageBox::Warning, text, QObject::tr("Write-protected File"),
                         {{QMessageBox::Yes, true}, {QMessageBox::Cancel, false}});
  return answer == QMessageBox::Cancel ? -1 : 1;
}

int CheckExternProcSaveDir(const std::string &path, bool allowClosing, QWidget *parent,
                           bool skipPathListTest) {
  QString directory = QString::fromStdString(path);
  if (directory.endsWith("/"))
    directory.chop(1);
  const QFileInfo info(directory);
  if (!info.exists()) {
    const QString text = QObject::tr("The directory '%1' does not exist.").arg(directory) + "\n\n" +
                         QObject::tr("Do you want to create it?");
    if (ZuiMessageBox::YesNo(parent, text, true) == QMessageBox::No)
      return 0;
    if (!QDir(info.path()).mkdir(info.fileName())) {
      ZuiMessageBox::Information(parent,
                                 QObject::tr("Creation of directory '%1' failed.").arg(directory) +
                                     "\n\n" + QObject::tr("Please, select a different directory!"),
                                 QString(), {{QMessageBox::Ok, false}});
      return 0;
    }
  } else if (!info.isDir()) {
    ZuiMessageBox::Information(parent,
                               QObject::tr("Invalid directory name '%1'.").arg(directory) + "\n" +
                                   QObject::tr("There exists a file with the selected name.") +
                                   "\n\n" + QObject::tr("Please choose a different directory name!"),
                               QString(), {{QMessageBox::Ok, false}});
    return 0;
  }
  const QDir dir(directory);
  QFile probe(dir.filePath(ProbeName(dir)));
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    ZuiMessageBox::Information(parent,
                               QObject::tr("The selected directory '%1' is write-protected.").arg(directory) +
                                   "\n\n" + QObject::tr("Please, select a different directory!"),
                               QString(), {{QMessageBox::Ok, false}});
    return 0;
  }
  probe.close();
  probe.remove();
  ZuiProcPathLink &paths = ProcPathLink();
  if (skipPathListTest || !paths.lookup)
    return 1;
  const ZuiProcPathLink::PathState state = paths.lookup(path);
  if (state == ZuiProcPathLink::Active)
    return 1;
  return AskAboutPathList(directory, path, state == ZuiProcPathLink::Deactivated, allowClosing,
                          parent);
}

int ConfirmLegacyProcFormat(ZenProcedure *procedure, bool protectionIsReason, bool errorOnly,
                            QWidget *parent) {
  if (!procedure)
    return 1;
  try {
    std::vector<int32_t> reasons;
    procedure->CheckLegacySave(reasons, true, protectionIsReason);
    return 0;
  } catch (const ZenException &error) {
    return LegacyRefused(error, errorOnly, parent);
  }
}

int ConfirmLegacyProgFormat(ZenProgram *program, QWidget *parent) {
  if (!program)
    return 1;
  try {
    std::vector<int32_t> reasons;
    program->CheckLegacySave(reasons, true);
    return 0;
  } catch (const ZenException &error) {
    return LegacyRefused(error, false, parent);
  }
}

bool GetPastedPathWithSlashes(QString &path, QWidget *parent, bool mustExist) {
  path.clear();
  QClipboard *clipboard = QGuiApplication::clipboard();
  const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data)
    return false;
  if (data->hasFormat("application/zephrel") || data->hasFormat("application/zeph"))
    return false;
  if (!data->hasText())
    return false;
  const QString text = data->text();
  const QString trimmed = text.trimmed();
  if (trimmed.contains("\n") || !text.contains("\\"))
    return false;
  if (mustExist && !QFileInfo::exists(trimmed))
    return false;
  ZuiSettingsAccess &settings = ZuiSettingsAccess::Current();
  int choice = settings.Read("ReplaceBackslashInPastedPaths", 0).toInt();
  if (choice == 0) {
    Qt::CheckState remember = Qt::Unchecked;
    const QString question =
        QObject::tr("The pasted path '%1'\ncontains one or more backslashes.\nZephrel expects "
                    "slashes in a path.").arg(text) +
        "\n\n" + QObject::tr("Shall the backslashes be replaced by slashes?");
    const QString checkText = QObject::tr("Do not show this dialog again.") + "\n" +
                              QObject::tr("You can re-enable the dialog via Edit / Preferences / General Options.");
    choice = ZuiMessageBox::YesNoWithCheckBox(parent, question, &remember, checkText, true) ==
                     QMessageBox::Yes
                 ? 1
                 : 2;
    if (remember == Qt::Checked)
      SetIntSettingNotify(settings, "ReplaceBackslashInPastedPaths", choice);
  }
  if (choice != 1)
    return false;
  path = QString(text).replace("\\", "/");
  return true;
}
