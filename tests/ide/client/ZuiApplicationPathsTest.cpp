// The per-user directories below the settings file's directory.
#include "client/ZuiApplicationPaths.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ZuiApplicationPaths, EveryDirectoryIsMadeBelowTheSettingsDirectoryAlsoOnASecondStart) {
  for (int run = 0; run < 2; ++run) {
    QStringList failed;
    InitApplicationPaths(failed);
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char(' ')).toStdString();
  }
  const QString dir = GetSettingsDirPath();
  ASSERT_TRUE(dir.endsWith(QLatin1Char('/')));
  EXPECT_EQ(QFileInfo(GetSettingsFilePath()).absolutePath() + QLatin1Char('/'), dir);
  EXPECT_EQ(GetLogFilesPath(), dir + QStringLiteral("Zephrel/logging/logs/"));
  EXPECT_EQ(GetTestUpgradeFilePath(), dir + QStringLiteral("Zephrel/test/TestUpgradeFile.ini"));
  EXPECT_EQ(GetTestRssUrlFilePath(), dir + QStringLiteral("Zephrel/test/TestRSSUrl.txt"));
  EXPECT_EQ(GetTelemetrySettingsFilePath(), dir + QStringLiteral("Zephrel/telemetry/telemetry.ini"));
  EXPECT_EQ(GetTelemetryLogFilesPath(), dir + QStringLiteral("telemetry_logs/"));
  for (const QString &path : {GetLogFilesPath(), GetTelemetryLogFilesPath(), dir + QStringLiteral("Zephrel/test/")})
    EXPECT_TRUE(QDir(path).exists()) << path.toStdString();
  const QMap<QString, QString> map = GetApplicationPathMap();
  EXPECT_EQ(map.size(), 7);
  EXPECT_EQ(map.value(QStringLiteral("LogFilesPath")), GetLogFilesPath());
}

TEST(ZuiApplicationPaths, AnOverriddenSettingsFileLeavesTheOtherPathsAlone) {
  QStringList failed;
  InitApplicationPaths(failed);
  const QString dir = GetSettingsDirPath();
  const QString original = GetSettingsFilePath();
  SetSettingsFilePath(QString());
  EXPECT_EQ(GetSettingsFilePath(), original);
  SetSettingsFilePath(QStringLiteral("/tmp/other/prefs.ini"));
  EXPECT_EQ(GetSettingsFilePath(), QStringLiteral("/tmp/other/prefs.ini"));
  EXPECT_EQ(GetSettingsDirPath(), dir);
  EXPECT_EQ(GetApplicationPathMap().value(QStringLiteral("ZephrelSettingsFilePath")), original);
  SetSettingsFilePath(original);
}
