#include "infra/settings/ZuiMainQSettings.h"

#include <QEvent>

namespace ZuiSettings {

const char *const OrganisationName = "Korvane";
const char *const ApplicationName = "Zephrel";

namespace {

MainQSettings *s_main = nullptr;

bool IsPlistPath(const QString &path) { return path.endsWith(QLatin1String(".plist")); }

} // namespace

QString DefaultSettingsFilePath() {
  QSettings probe(QSettings::IniFormat, QSettings::UserScope,
                  QLatin1String(OrganisationName), QLatin1String(ApplicationName));
  return probe.fileName();
}

MainQSettings::MainQSettings(const QString &path)
    : QSettings(path.isEmpty() ? DefaultSettingsFilePath() : path,
                IsPlistPath(path) ? QSettings::NativeFormat : QSettings::IniFormat) {
  setFallbacksEnabled(false);
}

MainQSettings::~MainQSettings() {
  if (s_main == this)
    s_main = nullptr;
}

MainQSettings *MainQSettings::Instance() { return s_main; }

void MainQSettings::HoldSync() {
  if (s_main)
    s_main->m_holdSync = true;
}

void MainQSettings::ReleaseSync() {
  if (!s_main)
    return;
  s_main->m_holdSync = false;
  if (s_main->m_syncPending) {
    s_main->m_syncPending = false;
    s_main->DoSync();
  }
}

void MainQSettings::SyncUnlessHeld() {
  if (!m_holdSync)
    DoSync();
}

void MainQSettings::RequestSync() {
  if (m_holdSync)
    m_syncPending = true;
  else
    DoSync();
}

void MainQSettings::DoSync() {
  ++m_syncCount;
  sync();
}

bool MainQSettings::event(QEvent *event) {
  // Qt posts itself an update request after changes; while held it only
  // marks the write-back as due.
  if (event->type() == QEvent::UpdateRequest && m_holdSync) {
    m_syncPending = true;
    event->ignore();
    return true;
  }
  return QSettings::event(event);
}

MainQSettings *EnsureMainQSettings(const QString &path) {
  if (!s_main)
    s_main = new MainQSettings(path);
  return s_main;
}

QSettings *OpenSettingsFile(const QString &path) {
  QSettings *settings;
  if (path.isEmpty())
    settings = new QSettings(QSettings::IniFormat, QSettings::UserScope,
                             QLatin1String(OrganisationName), QLatin1String(ApplicationName));
  else
    settings = new QSettings(path, IsPlistPath(path) ? QSettings::NativeFormat
                                                     : QSettings::IniFormat);
  settings->setFallbacksEnabled(false);
  return settings;
}

} // namespace ZuiSettings
