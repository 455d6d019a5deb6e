#include "infra/settings/ZuiSettingsStore.h"

#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <memory>

using ZuiSettings::MainQSettings;

ZuiSettingsStore::ZuiSettingsStore()
    : m_settings(ZuiSettings::EnsureMainQSettings(QString())), m_owned(false) {
  // Picks up what other processes wrote and writes out what is pending.
  static_cast<MainQSettings *>(m_settings)->SyncUnlessHeld();
}

ZuiSettingsStore::ZuiSettingsStore(QSettings *settings)
    : m_settings(settings), m_owned(true) {}

ZuiSettingsStore::~ZuiSettingsStore() {
  if (m_owned)
    delete m_settings;
  else if (m_modified && m_settings)
    static_cast<MainQSettings *>(m_settings)->RequestSync();
}

QVariant ZuiSettingsStore::Value(const QString &key, const QVariant &defaultValue) const {
  return m_settings ? m_settings->value(key, defaultValue) : QVariant();
}

void ZuiSettingsStore::SetValue(const QString &key, const QVariant &value) {
  if (!m_settings)
    return;
  m_settings->setValue(key, value);
  m_modified = true;
}

void ZuiSettingsStore::Remove(const QString &key) {
  if (!m_settings)
    return;
  m_settings->remove(key);
  m_modified = true;
}

void ZuiSettingsStore::Clear() {
  if (!m_settings)
    return;
  m_settings->clear();
  m_modified = true;
}

bool ZuiSettingsStore::Contains(const QString &name) {
  ZuiSetting *setting = ZuiSettingMngr::Instance()->GetSetting(name, true);
  return m_settings && m_settings->contains(setting->GetKey());
}

void ZuiSettingsStore::ResetToDefaults(ZuiSettingsStore &store, const QString &key,
                                       ZbSubscriber *target) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  if (key.isEmpty()) {
    ZuiSetting *recent = registry->GetSetting(QStringLiteral("RecentPrograms"), true);
    const QVariant recentList = recent->GetValue(store).toStringList();
    store.Clear();
    for (ZuiSetting *setting : registry->GetIndex())
      setting->DropCachedValue();
    recent->SetValue(store, recentList, false);
    registry->PublishChangeAll(&store, target);
    return;
  }
  if (ZuiSetting *setting = registry->GetSetting(key, false)) {
    store.Remove(setting->GetKey());
    setting->DropCachedValue();
    setting->PublishChange(&store, target);
    return;
  }
  ZuiSettingGroup *group = registry->GetGroup(key, true);
  QSet<ZuiSetting *> settings;
  group->CollectSettings(settings);
  for (ZuiSetting *setting : settings) {
    store.Remove(setting->GetKey());
    setting->DropCachedValue();
  }
  group->PublishChange(&store, target);
}

bool ZuiSettingsStore::ImportFile(ZuiSettingsStore &store, const QString &path, bool quiet,
                                  QString *reason) {
  auto refuse = [&](const QString &why) {
    if (reason)
      *reason = QStringLiteral("preferences file '%1' %2; nothing was imported").arg(path, why);
    return false;
  };
  const QFileInfo info(path);
  if (!info.exists())
    return refuse(QStringLiteral("does not exist"));
  if (!info.isFile() || !info.isReadable())
    return refuse(QStringLiteral("cannot be read"));

  std::unique_ptr<QSettings> settings(ZuiSettings::OpenSettingsFile(path));
  settings->allKeys(); // reads the file
  if (settings->status() != QSettings::NoError)
    return refuse(QStringLiteral("is not a settings file"));
  ZuiSettingsStore source(settings.release());

  // Check every value before the first one is taken: a bad file changes
  // nothing rather than half of the preferences.
  QSet<ZuiSetting *> all;
  ZuiSettingMngr::Instance()->CollectSettings(all, QString());
  int held = 0;
  for (ZuiSetting *setting : all) {
    QVariant value;
    if (!setting->ReadStoredValue(source, value))
      return refuse(QStringLiteral("holds '%1' for '%2', which is no %3")
                        .arg(source.Value(setting->GetKey(), QVariant()).toString(),
                             setting->GetKey(),
                             QLatin1String(setting->GetDefault().typeName())));
    if (value.isValid())
      ++held;
  }
  if (held == 0)
    return refuse(QStringLiteral("holds no settings of this program"));
  ImportGroup(store, QString(), source, quiet);
  return true;
}

void ZuiSettingsStore::ImportGroup(ZuiSettingsStore &store, const QString &key,
                                   ZuiSettingsStore &source, bool quiet) {
  QSet<ZuiSetting *> settings;
  ZuiSettingMngr::Instance()->CollectSettings(settings, key);
  for (ZuiSetting *setting : settings)
    setting->Load(store, source, quiet);
}

void ZuiSettingsStore::ExportGroup(ZuiSettingsStore &store, const QString &key,
                                   ZuiSettingsStore &target) {
  QSet<ZuiSetting *> settings;
  ZuiSettingMngr::Instance()->CollectSettings(settings, key);
  for (ZuiSetting *setting : settings)
    setting->Save(store, target);
}
