#include "ZuiLog.h"

#include "utilities/events/ZenEventLogEntry.h"
#include "utilities/events/ZenEventLogger.h"

#include <QDir>
#include <QSettings>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {

QtMessageHandler s_previousHandler = nullptr;

// Qt's messages that say nothing useful on our platforms.
const char *const kDroppedWithoutGlDebug[] = {
    "Cannot create platform OpenGL context",
    "OpenGL context creation failed",
    "QXcbConnection: XCB error",
    "X server does not support XInput 2",
    "Numeric mode unsupported in the posix collation implementation",
    "Only C and default locale supported with the posix collation implementation",
    "Case insensitive sorting unsupported in the posix collation implementation",
};
const char *const kAlwaysDropped[] = {
    "Sandboxing disabled by user.",
    "Empty filename passed to function",
    "QTextCursor::setPosition: Position",
};

spdlog::level::level_enum ToSpdlog(int level) {
  switch (level) {
  case 1:
    return spdlog::level::err;
  case 2:
    return spdlog::level::warn;
  case 3:
  case 4:
    return spdlog::level::info;
  default:
    return spdlog::level::debug;
  }
}

struct StartupLogger {
  std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks = std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;
  StartupLogger() {
    logger = std::make_shared<spdlog::logger>("zephrel.zuimain", sinks);
    logger->set_level(spdlog::level::off); // until a target is configured
  }
};

StartupLogger &Startup() {
  static StartupLogger startup;
  return startup;
}

} // namespace

bool ConfigureFileLogging(const QString &settingsFile, const QString &logDirectory) {
  StartupLogger &startup = Startup();
  if (!startup.sinks->sinks().empty())
    return true; // a configuration is in force already
  int size = 0;
  {
    const QSettings settings(settingsFile, QSettings::IniFormat);
    bool ok = false;
    const int stored = settings.value(QStringLiteral("EditorBugDiagSize")).toInt(&ok);
    size = ok ? stored : 0;
  }
  if (size <= 0)
    return false;
  try {
    QDir().mkpath(logDirectory);
    const std::string path = (logDirectory + QStringLiteral("/logfile.txt")).toStdString();
    startup.sinks->add_sink(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
    startup.logger->set_level(ToSpdlog(StartupLogLevel));
    startup.logger->flush_on(spdlog::level::warn);
  } catch (const spdlog::spdlog_ex &) {
    return false; // the program runs without a file log
  }
  return true;
}

bool StartupLoggerAccepts(int level) { return Startup().logger->should_log(ToSpdlog(level)); }

void LogStartupLine(int level, const QString &text) {
  if (StartupLoggerAccepts(level))
    Startup().logger->log(ToSpdlog(level), "{}", text.toStdString());
}

void FlushLogs() { Startup().logger->flush(); }

bool IsHarmlessQtMessage(const QString &message) {
  if (qEnvironmentVariableIsEmpty("LIBGL_DEBUG"))
    for (const char *text : kDroppedWithoutGlDebug)
      if (message.contains(QLatin1String(text)))
        return true;
  for (const char *text : kAlwaysDropped)
    if (message.contains(QLatin1String(text)))
      return true;
  return false;
}

void QtMessageToEventLog(QtMsgType type, const QMessageLogContext &context,
                         const QString &message) {
  if (IsHarmlessQtMessage(message))
    return;
  ZenEventLogger::Instance()->Post(ZenEventLogEntry(ZenEventLogEntry::InternalError, "Qt Message",
                                                    message.toStdString(), true, false));
  LogStartupLine(2, QStringLiteral("Qt Message: ") + message);
  if (s_previousHandler)
    s_previousHandler(type, context, message);
}

void InstallQtMessageHandler() {
  QtMessageHandler previous = qInstallMessageHandler(QtMessageToEventLog);
  if (previous != QtMessageToEventLog)
    s_previousHandler = previous;
}
