#include "LoadAndExportClient.h"

#include "ReportInvalidProgramLines.h"
#include "ZuiArgumentManager.h"
#include "ZuiMessages.h"
#include "ZuiProcessEnd.h"
#include "ZuiStartupFlags.h"
#include "infra/ZbException.h"

#include <QCoreApplication>

bool LoadAndExportClient::ToConsole() { return !DialogsAllowed(); }

int LoadAndExportClient::WarnInvalidProgramLines(const std::set<std::string> &lines) {
  if (lines.empty())
    return 0;
  const QString text = ReportInvalidProgramLines(lines);
  ToConsole() ? PrintInformation(text) : ShowInformation(text);
  return 1;
}

void LoadAndExportClient::ReportWrongPassword(int kind, bool exitAfter) {
  const char *text = kind == 1   ? "Wrong Password for the Program"
                     : kind == 2 ? "Wrong Password for the Procedure Library"
                                 : "Wrong Password";
  const QString message = QCoreApplication::translate("LoadAndExportClient", text);
  ToConsole() ? PrintError(message) : ShowError(message);
  if (exitAfter)
    Abort();
}

void LoadAndExportClient::ReportWrongProcPassword(const QString &procedureName, bool exitAfter) {
  const QString message =
      QCoreApplication::translate("LoadAndExportClient", "Wrong Password for Procedure %1")
          .arg(procedureName);
  ToConsole() ? PrintError(message) : ShowError(message);
  if (exitAfter)
    Abort();
}

void LoadAndExportClientImpl::Fail(int code, const QString &message) {
  ZuiArgumentManager::PrintUsage(code != 0, message, ExitRefusedOrFailed);
}

void LoadAndExportClientImpl::ReportError(const ZbException &error, const QString &message) {
  const QString errorText = QString::fromStdString(error.GetMessage());
  if (ToConsole()) {
    PrintToConsole(errorText, true);
    PrintToConsole(message, true);
  } else {
    Report(ZuiReportKind::Error, errorText + QLatin1Char('\n') + message);
  }
  EndProcess(ExitRefusedOrFailed);
}

void LoadAndExportClientImpl::ShowError(const QString &text) { Report(ZuiReportKind::Error, text); }

void LoadAndExportClientImpl::PrintError(const QString &text) { PrintToConsole(text, true); }

void LoadAndExportClientImpl::ShowInformation(const QString &text) {
  Report(ZuiReportKind::Information, text);
}

void LoadAndExportClientImpl::PrintInformation(const QString &text) { PrintToConsole(text, true); }

void LoadAndExportClientImpl::Abort() { EndProcess(ExitRefusedOrFailed); }
