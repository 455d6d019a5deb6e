// The status bar's account of a run: sub-threads that start and the
// summary after the stop (lines executed, time taken, the last line).

#include "client/mainwindow/ZuiStatusBar.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "utilities/events/ZenEventLogger.h"
#include "widgets/ZuiLabel.h"

namespace {

/// "12.3 ms" below a second, else "1.234 s".
QString Duration(double seconds) {
  if (seconds < 1)
    return QStringLiteral("%1 %2").arg(seconds * 1000, 0, 'f', 1).arg(QStringLiteral("ms"));
  return QStringLiteral("%1 %2").arg(seconds, 0, 'f', 3).arg(QStringLiteral("s"));
}

QString Memory(int64_t bytes) {
  if (bytes < 1024)
    return QStringLiteral("%1 ").arg(bytes);
  if (bytes < 1048576)
    return QStringLiteral("%1 k").arg(bytes / 1024.0, 0, 'f', 2);
  return QStringLiteral("%1 M").arg(bytes / 1048576.0, 0, 'f', 2);
}

bool ShowsMemory() {
  if (!ZuiSettingMngr::Existing() ||
      !ZuiSettingMngr::Existing()->GetSetting(QStringLiteral("ExpUserDispMemUsage"), false))
    return false;
  ZuiSettingsStore store;
  return ReadSettingBool(store, QStringLiteral("ExpUserDispMemUsage"));
}

bool IsLocked(const ZenProcedure *procedure) { return procedure && procedure->IsLocked(); }

} // namespace

void ZuiStatusBar::ShowSubThreadStarted(ZenExecInst *instance) {
  m_savedText = m_runText + QStringLiteral(" - ") +
                tr("Subthread %1 was started")
                    .arg(instance ? QString::fromStdString(instance->GetDisplayName()) : QString());
  m_messageLabel->SetText(m_savedText);
}

QString ZuiStatusBar::ExecutionSummary(ZenExecInst *instance, ZenProcCall *call, ZenProcLine *line) {
  if (!instance)
    return QString();
  QString text;
  text.reserve(1000);
  const QString time = Duration(instance->GetRunEndTime() - instance->GetRunStartTime());
  // A locked procedure tells nothing about its lines.
  if (IsLocked(call ? call->GetProcedure() : nullptr) || IsLocked(line ? line->GetProcedure() : nullptr))
    return tr("Executed program lines in protected procedure in %1", "time").arg(time);
  const int lines = instance->GetStepCount();
  if (lines > 1)
    text += tr("Executed %1 program lines in %2", "time").arg(lines).arg(time);
  if (!line)
    return text;
  if (!text.isEmpty())
    text += tr(" - last: ");
  if (line->IsParStart() && !(call && call->IsSubThreadRoot()))
    text += tr("Started new subthread");
  else
    text += QString::fromStdString(line->GetOperatorName());
  if (call && instance->GetUpdateTime()) {
    text += QStringLiteral(" (") + Duration(call->GetTimestamp(3) - call->GetTimestamp(0));
    const int64_t memory = call->GetPeakAllocation();
    if (memory >= 0 && ShowsMemory())
      text += tr(" - ") + Memory(memory) + QStringLiteral("Byte");
    text += QStringLiteral(")");
  }
  return text;
}

void ZuiStatusBar::ShowExecutionStatus(ZenProcCall *call, ZenProcLine *line, bool waitingForApplication) {
  ++m_stopsCount;
  SetRunState(0);
  QString text;
  if (waitingForApplication) {
    text = tr("Waiting for application to execute engine code...");
  } else {
    std::shared_ptr<ZenExecInst> held = call ? call->GetExecInst() : nullptr;
    ZenExecInst *instance = held.get();
    if (!instance && ZuiExecMngr::Instance())
      instance = ZuiExecMngr::Instance()->GetCurrentRootInst();
    if (!instance)
      return;
    text = ExecutionSummary(instance, call, line);
  }
  if (ZenEventLogger *logger = ZenEventLogger::Instance())
    logger->Post(ZenEventLogEntry(-41, tr("Program Execution").toStdString(), text.toStdString(), true, false));
  m_savedText = text;
  m_messageLabel->SetText(text);
  AddToHistory(text);
}
