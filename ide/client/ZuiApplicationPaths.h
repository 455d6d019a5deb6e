//===- ZuiApplicationPaths.h - Where the program keeps its per-user files -*- C++ -*-===//
//
// Settings, logs, test files of the release check and the news feed, and
// the telemetry files all live below the directory of the settings file
// (the user's configuration directory). Computed and created once at
// start-up, before the command line is evaluated.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIAPPLICATIONPATHS_H
#define ZEPH_IDE_CLIENT_ZUIAPPLICATIONPATHS_H

#include <QMap>
#include <QString>
#include <QStringList>

/// Computes every path and creates the directories; the ones that could
/// not be created come back in `failed`, in the order they were tried.
void InitApplicationPaths(QStringList &failed);

QString GetSettingsFilePath();
QString GetSettingsDirPath();
QString GetLogFilesPath();
QString GetTestUpgradeFilePath();
QString GetTestRssUrlFilePath();
QString GetSettingsForTelemetryFilePath();
QString GetTelemetrySettingsFilePath();
QString GetTelemetryLogFilesPath();
QString GetTelemetryImportFilePath();
QMap<QString, QString> GetApplicationPathMap();

/// An empty text keeps the value; the path map is not updated.
void SetSettingsFilePath(const QString &path);
void SetTelemetrySettingsFilePath(const QString &path);
void SetTelemetryImportFilePath(const QString &path);

#endif
