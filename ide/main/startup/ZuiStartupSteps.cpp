#include "ZuiStartupSteps.h"

#include "ZuiGuiLinks.h"
#include "client/ZuiApplicationPaths.h"
#include "startup/ZuiStartupEnvironment.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "widgets/ZuiStopRequests.h"

#include "ZuiArguments.h"
#include "ZuiLog.h"
#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiStartupFlags.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiGlobalSwitches.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "utilities/events/ZenEventLogEntry.h"
#include "utilities/events/ZenEventLogger.h"
#include "utilities/text/ZenNumber.h"

#include <QCoreApplication>
#include <QUuid>

void SettingsTreeErrorCallback(const QString &message) {
  const QString text = QStringLiteral("Internal error while accessing the persistent setting tree:\n") +
                       message +
                       QStringLiteral("\n\nMake sure that all settings are registered before they are used\n");
  LogStartupLine(1, text);
  Report(ZuiReportKind::Error, text);
  EndProcess(-1);
}

bool PrepareProcessStartup(int &argc, char **argv) {
  // Without a display nothing can be shown: reports go to the console and
  // the application object runs on the offscreen platform.
  const bool display = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
  if (!display && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  BatchModeFlag = IsBatchRequested(argc, argv) || !display;
  // The program's directories, the log files' among them.
  SetStartupDirectoryCreator([] {
    QStringList failed;
    InitApplicationPaths(failed);
    return failed;
  });
  return PrepareStartupEnvironment(argc, argv, !BatchModeFlag);
}

void InitSettingsAtStartup(const ZuiArguments &args, const QString &settingsFile) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Existing();
  if (!registry)
    registry = ZuiSettingMngr::Create(SettingsTreeErrorCallback);
  ZuiGlobalSettingsImpl::Create(registry);
  ZuiSettings::EnsureMainQSettings(settingsFile);
  InstallGuiSettingsLinks();
  InstallProcPathLink();
  ZuiSettingsStore store;
  if (args.resetPreferences)
    store.Clear();
  if (!args.preferencesFile.isEmpty()) {
    QString reason;
    if (!ZuiSettingsStore::ImportFile(store, args.preferencesFile, true, &reason))
      Report(ZuiReportKind::Warning, reason);
  }
}

void EnsureInstallationId() {
  ZuiSettingsStore store;
  const QString stored = ReadSettingString(store, QStringLiteral("uuid"));
  if (QUuid::fromString(stored).isNull())
    WriteSettingValue(store, QStringLiteral("uuid"),
                      QUuid::createUuid().toString(QUuid::WithoutBraces), true);
}

void ApplyStartupSettings(const QString &externalProcPaths) {
  ZenEngine *engine = ZenEngine::Instance();
  engine->CreateProgram();
  ZenExternProcMngr *manager = ZenEngine::GetExternProcMngr();
  manager->AddStandardProcedurePath();

  ApplyExternProcPathSettings(ZuiSettingsAccess::Current(), false);
  ZuiSettingsStore store;
  for (const QString &path : externalProcPaths.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    manager->GetSourceData(path.toStdString(), 3, true, nullptr, nullptr);

  std::string text;
  ReadSettingStdString(store, text, QStringLiteral("IndentBaseString"));
  ZenProcLine::SetIndentUnit(text);
  ReadSettingStdString(store, text, QStringLiteral("ExternProcDefaultExt"));
  ZenProcedure::SetDefaultProcFileExt(text);
  for (const char *key : {"ExpUserDispMemUsage", "ExpUserShowLowError", "ExpUserNoOperatorComment",
                          "MousePrecision", "MouseSpinningZoomIn", "AutoSaveOnExec",
                          "MaxSubthreadNum", "ExpUserFailOnInvalidProcLines", "OpenOffsetRow",
                          "OpenOffsetColumn"})
    PublishSettingChange(store, QLatin1String(key), nullptr);
  ZenProcLine::SetExecProcsJitCompiled(ReadSettingBool(store, QStringLiteral("ExpUserExecProcsJitCompiled")));
  SetDoubleValuePrecision(ReadSettingInt(store, QStringLiteral("DoubleValuePrecision")));
  QuotedStringsSwitch = ReadSettingBool(store, QStringLiteral("DispStringValuesQuoted"));
}
