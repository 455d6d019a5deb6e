#include "widgets/ZuiFatalReport.h"

#include "infra/ZbException.h"
#include "utilities/events/ZenEventLogger.h"
#include "widgets/ZuiMessageBox.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<bool> g_guiRunning{false};
std::atomic<bool> g_noMessageBoxes{false};
constexpr int FailedBatchExitCode = 2;
} // namespace

void SetGuiApplicationRunning(bool running) { g_guiRunning = running; }
void SetNoMessageBoxes(bool noBoxes) { g_noMessageBoxes = noBoxes; }

bool FatalReportsGoToConsole() { return !g_guiRunning || g_noMessageBoxes; }

QString FatalReportText(const ZbException &exception, const QString &text) {
  return QString::fromStdString(exception.GetMessage()) + "\n" + text + "\n";
}

void ReportFatalExceptionAndExit(ZbException &exception, const QString &text) {
  if (FatalReportsGoToConsole()) {
    std::fputs(FatalReportText(exception, text).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
  } else {
    ZuiMessageBox::ShowException(nullptr, exception, text);
  }
  ZenEventLogger::Shutdown();
  std::exit(FailedBatchExitCode);
}
