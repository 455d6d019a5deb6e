//===- ZuiArgumentManager.h - Parsing and acting on the command line -*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIARGUMENTMANAGER_H
#define ZUI_MAIN_ZUIARGUMENTMANAGER_H

#include <QString>
#include <QStringList>

struct ZuiArguments;
class LoadAndExportClient;

/// Answers to the preferences-file questions of the parser; replaceable so
/// that no test waits for a person. True: continue with the default file.
using ZuiContinueQuestion = bool (*)(const QString &text, const QString &caption);

class ZuiArgumentManager {
public:
  /// Fills `args` from the arguments (the program path first). Returns only
  /// for a valid command line; every error ends the process.
  static void ParseArguments(const QStringList &arguments, ZuiArguments &args);
  /// The usage text headed by `message` (with "Usage:"), then ends the
  /// process: 0 for a plain request, else `exitCode`.
  [[noreturn]] static void PrintUsage(bool inMessageBox, const QString &message,
                                      int exitCode = 1);
  /// The usage text alone.
  static QString UsageText();
  /// With "-convert": converts and ends the process. `password` receives the
  /// arguments' password in every case.
  static void Export(const ZuiArguments &args, LoadAndExportClient &client, QString &password);

  static void SetContinueQuestion(ZuiContinueQuestion question);
};

#endif
