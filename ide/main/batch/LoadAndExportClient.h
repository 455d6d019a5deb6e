//===- LoadAndExportClient.h - How batch work reports --------------*- C++ -*-===//
//
// Batch conversion and protection changes report only through this client,
// which chooses between message boxes and the console and ends the process
// on refusals (exit code 2, after the usage text), failures and wrong
// passwords in batch mode (exit code 2). Console reports go to standard
// error, so that a conversion to standard output stays clean.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_LOADANDEXPORTCLIENT_H
#define ZUI_MAIN_LOADANDEXPORTCLIENT_H

#include <QString>

#include <set>
#include <string>

class ZbException;

class LoadAndExportClient {
public:
  virtual ~LoadAndExportClient() = default;

  /// A refused request: the message with the usage text; ends the process.
  [[noreturn]] virtual void Fail(int code, const QString &message) = 0;
  /// A failed load, write or export; ends the process.
  [[noreturn]] virtual void ReportError(const ZbException &error, const QString &message) = 0;
  virtual void ShowError(const QString &text) = 0;
  virtual void PrintError(const QString &text) = 0;
  virtual void ShowInformation(const QString &text) = 0;
  virtual void PrintInformation(const QString &text) = 0;
  /// Ends the process after a failure that was reported already.
  [[noreturn]] virtual void Abort() = 0;

  /// Warns of the invalid program lines an export preparation met; 1 when
  /// there were any, else 0 without a word.
  int WarnInvalidProgramLines(const std::set<std::string> &lines);
  /// "Wrong Password for the Program" (1), "... Procedure Library" (2), else
  /// "Wrong Password"; then Abort when asked.
  void ReportWrongPassword(int kind, bool exitAfter);
  void ReportWrongProcPassword(const QString &procedureName, bool exitAfter);

protected:
  /// Whether reports go to the console rather than to message boxes.
  static bool ToConsole();
};

class LoadAndExportClientImpl : public LoadAndExportClient {
public:
  [[noreturn]] void Fail(int code, const QString &message) override;
  [[noreturn]] void ReportError(const ZbException &error, const QString &message) override;
  void ShowError(const QString &text) override;
  void PrintError(const QString &text) override;
  void ShowInformation(const QString &text) override;
  void PrintInformation(const QString &text) override;
  [[noreturn]] void Abort() override;
};

#endif
