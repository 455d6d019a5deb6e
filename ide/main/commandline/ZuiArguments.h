//===- ZuiArguments.h - The parsed command line --------------------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIARGUMENTS_H
#define ZUI_MAIN_ZUIARGUMENTS_H

#include <QString>
#include <QStringList>

class LoadAndExportClient;
class ZuiProgActionHandler;
class ZuiSettingsStore;

struct ZuiArguments {
  bool useMessageBox = false;
  bool generateProcDocu = false;
  QString procDocuSourceDir;
  QString procDocuTargetDir;
  bool convert = false;
  /// -1 follow "AutoLoadLatestProgAtStart"; 1 load the recent program; 0 none.
  int loadRecentProgram = -1;
  bool exportViaCom = false;
  /// 1 UTF-8, 0 native 8-bit.
  int exportEncoding = 1;
  QString exportNamespace;
  bool exportLocalBodies = true;
  bool exportExternalBodies = true;
  bool useExportTemplate = true;
  int exportTestMode = 0;
  bool exportReferredProcs = true;
  bool projectExport = false;
  bool resetFreeText = false;
  bool deleteLocalProcs = false;
  bool deleteUnusedLocalProcs = false;
  bool runProgram = false;
  bool showVersion = false;
  bool versionInMessageBox = false;
  bool overrideStop = false;
  bool overrideWait = false;
  double stopTime = 0;
  double waitTime = 0;
  bool protectProcedures = false;
  bool unprotectProcedures = false;
  bool unlockProcedures = false;
  bool resetPreferences = false;
  QString preferencesFile;
  QString telemetryPreferencesFile;
  QString usePreferencesFile;
  QString useTelemetryPreferencesFile;
  QString externalProcPath;
  QString programFile;
  QString destination;
  QString password;
  QStringList imageFiles;

  /// Reports that `option` needs "-convert" before it (usage error).
  void RequireConvert(const QString &option) const;
  /// Shows the version text and ends the process when asked for.
  void PrintVersion() const;
  /// Once the main window exists: opens what the command line names (with
  /// its protection changes), else decides between the start dialog
  /// (`showStartDialog`), the most recent program and nothing.
  void LoadStartupFiles(LoadAndExportClient &client, ZuiProgActionHandler *handler,
                        const QString &password, ZuiSettingsStore &store,
                        bool &showStartDialog) const;
};

/// Whether any argument, the program path included, is exactly "-console".
bool IsConsoleRequested(int argc, char **argv);
/// Whether a batch request stands on the command line ("-convert",
/// "-no_msg_box", in either option form, or a project export): dialogs must
/// not wait then.
bool IsBatchRequested(int argc, char **argv);

/// The version text of --version.
QString VersionText();

#endif
