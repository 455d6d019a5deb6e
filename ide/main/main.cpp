// zephrel: the process entry. Brings the process up in a fixed order,
// carries out batch requests and ends with a defined exit code.
#include "LoadAndExportClient.h"
#include "ZuiApplication.h"
#include "ZuiArgumentManager.h"
#include "ZuiArguments.h"
#include "ZuiExternProcSaveQuestions.h"
#include "ZuiRuntimeViewKinds.h"
#include "ZuiHelpFilesCheck.h"
#include "ZuiLog.h"
#include "ZuiMessages.h"
#include "ZuiProcDocuBatch.h"
#include "ZuiProcessEnd.h"
#include "ZuiShutdown.h"
#include "ZuiSignalHandlers.h"
#include "ZuiStartupFlags.h"
#include "ZuiExecOverrides.h"
#include "ZuiStartupFileNames.h"
#include "ZuiStartupSteps.h"
#include "ZuiTranslations.h"
#include "utilities/library/ZenZarvik.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "client/ZuiApplicationPaths.h"
#include "client/mainwindow/ZuiDockingConfig.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "devops/ZuiDevOperatorHandler.h"
#include "devops/ZuiLowLevelErrorCallback.h"
#include "devops/ZuiOperatorProgress.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDB.h"
#include "presentation/export/dialog/ZuiExportProgDlg.h"
#include "gui/ZuiGuiGlobals.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "widgets/ZuiMessageBox.h"

#include <QLocale>

#include <cstdio>

namespace {

void ShutdownPostRoutine() { RunShutdownCleanup(NormalEndMarker); }

} // namespace

int main(int argc, char **argv) {
  if (!PrepareProcessStartup(argc, argv))
    return -1;
  ConfigureFileLogging(ZuiSettings::DefaultSettingsFilePath(), GetLogFilesPath());
  LogStartupLine(StartupLogLevel, QStringLiteral("Zephrel started"));
  LogStartupLine(StartupLogLevel, QStringLiteral("Process ID: %1").arg(QCoreApplication::applicationPid()));
  InstallQtMessageHandler();
  // Number formatting never follows the user's locale.
  QLocale::setDefault(QLocale::c());
  InitPathEncoding();

  ZuiArguments args;
  args.useMessageBox = true;
  ZuiApplication app(argc, argv);
  InstallSignalHandlers();
  GuiModeFlag = true;
  qAddPostRoutine(ShutdownPostRoutine);
  NoMessageBoxFlag = false;
  ZuiArgumentManager::ParseArguments(QCoreApplication::arguments(), args);

  const QString settingsFile =
      args.usePreferencesFile.isEmpty() ? ZuiSettings::DefaultSettingsFilePath() : args.usePreferencesFile;
  LogStartupLine(StartupLogLevel, QStringLiteral("ZephrelSettingsFilePath: %1").arg(settingsFile));
  LogStartupLine(StartupLogLevel, QStringLiteral("LogFilesPath: %1").arg(GetLogFilesPath()));
  InitSettingsAtStartup(args, settingsFile);
  ZuiSettingsStore store;
  EnsureInstallationId();
  TranslatorPair translators;
  std::string helpDirectory;
  ZenZarvik::GetHelpDir(helpDirectory);
  LoadTranslations(translators, QString::fromStdString(helpDirectory));
  CheckHelpFiles(args.useMessageBox);
  args.PrintVersion();
  ApplyStartupSettings(args.externalProcPath);
  // Only a run that can show dialogs asks about modified procedures.
  InstallExternProcCallbacks(args.useMessageBox && DialogsAllowed());

  GenerateProcDocuFromCommandLine(args);
  LoadAndExportClientImpl client;
  QString password;
  ZuiArgumentManager::Export(args, client, password);

  if (BatchModeFlag) {
    std::fprintf(stderr, "%s: Can't open display: <DISPLAY not set>\n", argv[0]);
    return -1;
  }
  if (!AreGuiGlobalsInitialised())
    InitGuiGlobals();
  ConfigureDocking();
  RegisterRuntimeViewKinds();
  // Programs find the environment's dev_ operators once the catalogue is up.
  if (ZenOperatorDB::Instance())
    ZuiDevOperatorHandler::CreateInstance();
  // The window deletes itself when it closes; main never deletes it.
  ZuiProgActionHandler::ExportDialogOpener = &ZuiExportProgDlg::OpenForCurrentProgram;
  new ZuiMainWnd(new ZuiProgActionHandler());
  // Long operators report into the status bar from here on.
  try {
    InstallOperatorProgressCallback();
  } catch (const ZbException &e) {
    std::fprintf(stderr, "%s\n", e.GetText().c_str());
  }
  // Library errors that no operator returns are logged (and asked about).
  InstallLowLevelErrorCallback();
  // Windows of the GUI thread draw without clipping to their region.
  ZenZarvik::SetSystemGuard clipGuard("tsp_clip_region", "false");
  ApplyOverrideStop(args);
  ApplyOverrideWait(args);
  bool showStartDialog = false;
  args.LoadStartupFiles(client, ZuiProgActionHandler::Instance(), password, store, showStartDialog);
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
  NormalEndMarker = false;
  int result = 0;
  try {
    result = QCoreApplication::exec();
    SetGuiEventLoopFinished();
    NormalEndMarker = true;
  } catch (...) {
    NormalEndMarker = false;
    SetGuiEventLoopFinished();
    std::fputs("Abnormal program termination: Unknown exception", stderr);
    try {
      ZuiMessageBox::Error(nullptr, QObject::tr("Abnormal program termination: Unknown exception"));
    } catch (...) {
    }
    RunShutdownCleanup(false);
    result = 0;
  }
  RemoveLowLevelErrorCallback();
  LogStartupLine(StartupLogLevel, QStringLiteral("Zephrel finished"));
  return result; // the application object's end runs the clean-up
}
