// Start-up logging, Qt's message filter and the application object's guard
// around event delivery.
#include "ZuiApplication.h"
#include "ZuiLog.h"
#include "gui_sanitizer_options.h"
#include "temp_dir_support.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(StartupLog, FileLogOnlyWhenTheSettingAsksForIt) {
  file_test::TempDir dir;
  const QString settings = QString::fromStdString(dir.File("Zephrel.ini"));
  const QString logs = QString::fromStdString(dir.File("logs"));
  EXPECT_FALSE(ConfigureFileLogging(settings, logs)) << "absent: the registered default 0";
  EXPECT_FALSE(StartupLoggerAccepts(StartupLogLevel));
  QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("EditorBugDiagSize"), 3);
  EXPECT_TRUE(ConfigureFileLogging(settings, logs));
  LogStartupLine(StartupLogLevel, QStringLiteral("Zephrel started"));
  FlushLogs();
  EXPECT_NE(std::string::npos,
            file_test::ReadText(dir.File("logs/logfile.txt")).find("Zephrel started"));
}

TEST(StartupLog, KnownHarmlessQtMessagesAreDropped) {
  qunsetenv("LIBGL_DEBUG");
  EXPECT_TRUE(IsHarmlessQtMessage(QStringLiteral("x: QXcbConnection: XCB error: 3")));
  EXPECT_TRUE(IsHarmlessQtMessage(QStringLiteral("Sandboxing disabled by user.")));
  EXPECT_FALSE(IsHarmlessQtMessage(QStringLiteral("QWidget: Cannot create a QWidget")));
  qputenv("LIBGL_DEBUG", "verbose");
  EXPECT_FALSE(IsHarmlessQtMessage(QStringLiteral("x: QXcbConnection: XCB error: 3")));
  EXPECT_TRUE(IsHarmlessQtMessage(QStringLiteral("Empty filename passed to function")));
  qunsetenv("LIBGL_DEBUG");
}

TEST(Application, ExceptionsOfPostedCallsAreCaughtAndKept) {
  int argc = 1;
  char name[] = "test";
  char *argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  ZuiApplication app(argc, argv);
  EXPECT_EQ(0, app.LastZbException()->GetCode()) << "the \"none\" record";
  bool ran = false;
  ZPCommonGUI::PostToGuiThread([&] {
    ran = true;
    throw ZbException(__FILE__, __LINE__, 21000, std::string("posted call failed"));
  });
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
  EXPECT_EQ(21000, app.LastZbException()->GetCode());

  ZPCommonGUI::PostToGuiThread([] { throw 7; });
  QCoreApplication::processEvents();
  EXPECT_EQ(21000, app.LastZbException()->GetCode()) << "other exceptions are not kept";

  // Only events for the application object itself are run.
  QObject other;
  bool otherRan = false;
  auto call = [&] { otherRan = true; };
  QCoreApplication::postEvent(&other, new ZPCommonGUI::FunctorCallEvent<decltype(call)>(call));
  QCoreApplication::processEvents();
  EXPECT_FALSE(otherRan);
  app.ClearLastZbException();
  EXPECT_EQ(0, app.LastZbException()->GetCode());
}

} // namespace
