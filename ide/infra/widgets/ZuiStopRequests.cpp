#include "widgets/ZuiStopRequests.h"

#include "gui/ZuiExternProcLink.h"
#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "utilities/text/ZenPathUtils.h"
#include "widgets/ZuiMessageBox.h"

namespace {
// Stops a running program and runs `change` once it has stopped; at once
// when no program runs.
void AfterStop(std::function<void()> change) {
  ZuiExecLink &exec = ExecLink();
  if (exec.isRunning && exec.isRunning()) {
    if (exec.requestStop)
      exec.requestStop();
    if (exec.whenStopped) {
      exec.whenStopped(std::move(change));
      return;
    }
  }
  change();
}
} // namespace

bool AskStopRunningProgram(QWidget *parent) {
  ZuiExecLink &exec = ExecLink();
  if (!exec.isRunning || !exec.isRunning())
    return false;
  const QString caption = QObject::tr("Program stop requested");
  QString text = QObject::tr("This action cannot be performed as long as the program is running.") + "\n";
  if (exec.isStopping && exec.isStopping()) {
    text += "\n" + QObject::tr("The program is already stopping.") + "\n" +
            QObject::tr("Before reapplying this action, please wait until the currently running "
                        "operator has completely finished execution.");
    ZuiMessageBox::Warning(parent, text, caption, {});
    return true;
  }
  text += QObject::tr("First, stop the program, then reapply your last activity.") + "\n\n" +
          QObject::tr("Do you want to stop the program now?");
  ZuiMessageBox box(text, caption, QMessageBox::Warning, parent);
  ZuiMessageBox::AddButtons(&box, {{QMessageBox::Yes, true}, {QMessageBox::No, false}});
  if (box.exec() != QMessageBox::No && exec.requestStop)
    exec.requestStop();
  return true;
}

bool IsProcedureFileEntry(const QString &entry) {
  for (const char *extension : {".zppl", ".zphp", ".zpo", ".kvtool", ".zpp", ".zph", ".kvt"})
    if (entry.endsWith(QLatin1String(extension)))
      return true;
  return false;
}

std::list<std::string> MarkStdDirs(std::list<std::string> dirs, bool active) {
  for (std::string &dir : dirs) {
    const bool marked = dir.rfind("- ", 0) == 0;
    if (active && marked)
      dir.erase(0, 2);
    else if (!active && !marked)
      dir.insert(0, "- ");
  }
  return dirs;
}

void ApplyExternProcPathSettings(ZuiSettingsAccess &settings, bool withWaitCursor) {
  QStringList entries;
  GetSettingList(settings, "ExternProcDirs", entries);
  std::list<std::string> userPaths;
  for (const QString &entry : entries)
    userPaths.push_back(NormalizePath(entry.toStdString(), !IsProcedureFileEntry(entry)));
  ZuiProcPathLink &paths = ProcPathLink();
  std::list<std::string> stdDirs = paths.getStdDirs ? paths.getStdDirs() : std::list<std::string>();
  const bool active = settings.Read("ExternProcStdDirsActive", true).toBool();
  SetExternProcPaths(userPaths, MarkStdDirs(stdDirs, active), withWaitCursor);
}

void SetExternProcPaths(const std::list<std::string> &userPaths,
                        const std::list<std::string> &stdDirs, bool withWaitCursor) {
  AfterStop([userPaths, stdDirs, withWaitCursor] {
    if (withWaitCursor)
      SetWaitCursor();
    ZuiProcPathLink &paths = ProcPathLink();
    if (paths.setPaths)
      paths.setPaths(userPaths, stdDirs);
    if (withWaitCursor)
      RestoreCursor();
  });
}

void ReloadExternalProcedures() {
  AfterStop([] {
    SetWaitCursor();
    ZuiProcPathLink &paths = ProcPathLink();
    if (paths.notifyChanged)
      paths.notifyChanged();
    RestoreCursor();
  });
}
