#include "ZuiArguments.h"

#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiStartupFlags.h"
#include "utilities/ZenProgramVersion.h"
#include "utilities/library/ZenZarvik.h"

#include <QSysInfo>

#include <cstring>

bool IsConsoleRequested(int argc, char **argv) {
  for (int i = 0; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "-console") == 0)
      return true;
  return false;
}

bool IsBatchRequested(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i] || (argv[i][0] != '-' && argv[i][0] != '/'))
      continue;
    const char *word = argv[i] + 1;
    if (std::strcmp(word, "convert") == 0 || std::strcmp(word, "no_msg_box") == 0)
      return true;
    // The project export takes its options after any number of dashes.
    const char *name = argv[i];
    while (*name == '-')
      ++name;
    if (argv[i][0] == '-' && std::strcmp(name, "export_project") == 0)
      return true;
  }
  return false;
}

QString VersionText() {
  ZenZarvik::LoadVersionInfo();
  const QString library = QString::fromStdString(ZenZarvik::GetFileVersion());
  const QString update = QString::fromStdString(ZenZarvik::GetLastUpdate());
  QString program = QStringLiteral("Zephrel ") + QString::fromStdString(ZenGetProgramVersion());
  const std::string suffix = ZenGetProgramVersionSuffix();
  if (!suffix.empty())
    program += QLatin1Char(' ') + QString::fromStdString(suffix);
  const QString libraryText = QStringLiteral("ZARVIK version %1%2")
                                  .arg(library, update.isEmpty() ? QString()
                                                                 : QStringLiteral(" (%1)").arg(update));
  return QStringLiteral("ZARVIK ") + library + QStringLiteral("\n\n") + program + QLatin1Char('\n') +
         libraryText + QLatin1Char('\n') + QStringLiteral("ZARVIK/C interface version ") + library +
         QStringLiteral("\n\n") + QSysInfo::prettyProductName() + QLatin1Char(' ') +
         QSysInfo::currentCpuArchitecture() + QLatin1Char('\n');
}

void ZuiArguments::PrintVersion() const {
  if (!showVersion)
    return;
  const bool dialog = versionInMessageBox && useMessageBox;
  if (dialog)
    Report(ZuiReportKind::Information, VersionText());
  else
    PrintToConsole(VersionText(), false);
  EndProcess(ExitSuccess);
}
