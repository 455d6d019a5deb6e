#include "client/ZuiApplicationPaths.h"

#include "infra/settings/ZuiMainQSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

struct Paths {
  QString settingsFile, settingsDir, loggingDir, logFilesDir, testUpgradeFile, testRssFile,
      settingsForTelemetryFile, telemetrySettingsFile, telemetryLogFilesDir, telemetryImportFile;
  QMap<QString, QString> map;
};

Paths &P() {
  static Paths paths;
  return paths;
}

QString EnsureAppDirectory(const QString &path, QStringList &failed) {
  const QString value = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/'));
  if (!QDir().mkpath(value))
    failed.append(value);
  return value;
}

} // namespace

void InitApplicationPaths(QStringList &failed) {
  failed.clear();
  Paths &p = P();
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                           QLatin1String(ZuiSettings::OrganisationName), QLatin1String(ZuiSettings::ApplicationName));
  p.settingsFile = QDir::toNativeSeparators(settings.fileName());
  p.settingsDir = QDir::toNativeSeparators(QFileInfo(settings.fileName()).absolutePath() + QLatin1Char('/'));
  const QString program = EnsureAppDirectory(p.settingsDir + QStringLiteral("/Zephrel"), failed);
  p.loggingDir = EnsureAppDirectory(program + QStringLiteral("/logging"), failed);
  p.logFilesDir = EnsureAppDirectory(p.loggingDir + QStringLiteral("/logs"), failed);
  const QString test = EnsureAppDirectory(program + QStringLiteral("/test"), failed);
  p.testUpgradeFile = test + QStringLiteral("TestUpgradeFile.ini");
  p.testRssFile = test + QStringLiteral("TestRSSUrl.txt");
  const QString telemetry = EnsureAppDirectory(program + QStringLiteral("/telemetry"), failed);
  p.settingsForTelemetryFile = telemetry + QStringLiteral("settingsForTelemetry.ini");
  p.telemetrySettingsFile = telemetry + QStringLiteral("telemetry.ini");
  p.telemetryLogFilesDir = EnsureAppDirectory(p.settingsDir + QStringLiteral("/telemetry_logs"), failed);
  p.map.clear();
  p.map.insert(QStringLiteral("ZephrelSettingsPath"), p.settingsDir);
  p.map.insert(QStringLiteral("ZephrelSettingsFilePath"), p.settingsFile);
  p.map.insert(QStringLiteral("LoggingPath"), p.loggingDir);
  p.map.insert(QStringLiteral("LogFilesPath"), p.logFilesDir);
  p.map.insert(QStringLiteral("SettingsForTelemetryFilePath"), p.settingsForTelemetryFile);
  p.map.insert(QStringLiteral("TelemetryLogFilesPath"), p.telemetryLogFilesDir);
  p.map.insert(QStringLiteral("TelemetrySettingsFilePath"), p.telemetrySettingsFile);
}

QString GetSettingsFilePath() { return P().settingsFile; }
QString GetSettingsDirPath() { return P().settingsDir; }
QString GetLogFilesPath() { return P().logFilesDir; }
QString GetTestUpgradeFilePath() { return P().testUpgradeFile; }
QString GetTestRssUrlFilePath() { return P().testRssFile; }
QString GetSettingsForTelemetryFilePath() { return P().settingsForTelemetryFile; }
QString GetTelemetrySettingsFilePath() { return P().telemetrySettingsFile; }
QString GetTelemetryLogFilesPath() { return P().telemetryLogFilesDir; }
QString GetTelemetryImportFilePath() { return P().telemetryImportFile; }
QMap<QString, QString> GetApplicationPathMap() { return P().map; }

void SetSettingsFilePath(const QString &path) {
  if (!path.isEmpty())
    P().settingsFile = QDir::toNativeSeparators(path);
}

void SetTelemetrySettingsFilePath(const QString &path) {
  if (!path.isEmpty())
    P().telemetrySettingsFile = QDir::toNativeSeparators(path);
}

void SetTelemetryImportFilePath(const QString &path) {
  if (!path.isEmpty())
    P().telemetryImportFile = QDir::toNativeSeparators(path);
}
