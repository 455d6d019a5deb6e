#include "infra/settings/ZuiSettingMngr.h"

#include "infra/ZbException.h"

#include <QStringList>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

ZuiSettingMngr *s_instance = nullptr;

// Made on first use: modules queue their declarations during static
// initialisation, in whatever order the linker chose.
std::vector<ZuiSettingMngr::Registration> &QueuedRegistrations() {
  static std::vector<ZuiSettingMngr::Registration> queue;
  return queue;
}

QStringList KeyParts(const QString &path) {
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

ZuiSettingMngr::ZuiSettingMngr(ErrorCallback callback)
    : m_callback(callback), m_root(QString(), nullptr) {}

ZuiSettingMngr::~ZuiSettingMngr() {
  while (!m_index.isEmpty()) {
    ZuiSetting *setting = m_index.begin().value();
    m_index.erase(m_index.begin());
    delete setting;
  }
  if (s_instance == this)
    s_instance = nullptr;
}

ZuiSettingMngr *ZuiSettingMngr::Create(ErrorCallback callback) {
  if (!s_instance) {
    s_instance = new ZuiSettingMngr(callback);
    for (Registration registration : QueuedRegistrations())
      registration();
  }
  if (!s_instance)
    throw ZbException(__FILE__, __LINE__, 20030, std::string("creation of ZuiSettingMngr failed"));
  return s_instance;
}

ZuiSettingMngr *ZuiSettingMngr::Instance() {
  return s_instance ? s_instance : Create(nullptr);
}

ZuiSettingMngr *ZuiSettingMngr::Existing() { return s_instance; }

void ZuiSettingMngr::Destroy() { delete s_instance; }

int ZuiSettingMngr::QueueRegistration(Registration registration) {
  QueuedRegistrations().push_back(registration);
  return 1;
}

ZuiSettingGroup *ZuiSettingMngr::AddGroup(ZuiSettingGroup *start, const QString &path) {
  const QStringList parts = KeyParts(path);
  if (parts.isEmpty())
    RaiseError(QStringLiteral("AddGroup: invalid key passed for new group: '%1'").arg(path));
  ZuiSettingGroup *group = start ? start : &m_root;
  for (const QString &part : parts) {
    ZuiSettingGroup *sub = group->GetGroup(part);
    group = sub ? sub : new ZuiSettingGroup(part, group);
  }
  return group;
}

ZuiSetting *ZuiSettingMngr::AddSetting(ZuiSettingGroup *start, const QString &key,
                                       const QVariant &defaultValue) {
  const QStringList parts = KeyParts(key);
  if (parts.isEmpty())
    RaiseError(QStringLiteral("AddSetting: invalid key passed for new setting: '%1'").arg(key));
  ZuiSettingGroup *group = start ? start : &m_root;
  for (int i = 0; i + 1 < parts.size(); ++i) {
    ZuiSettingGroup *sub = group->GetGroup(parts[i]);
    if (!sub)
      RaiseError(QStringLiteral("AddSetting: composed key '%1' accesses undefined parent group '%2'")
                     .arg(key, parts[i]));
    group = sub;
  }
  const QString &name = parts.last();
  if (ZuiSetting *existing = m_index.value(name, nullptr))
    return existing;
  auto *setting = new ZuiSetting(name, defaultValue, group, true);
  m_index.insert(name, setting);
  return setting;
}

ZuiSetting *ZuiSettingMngr::GetSetting(const QString &name, bool mustExist) {
  // Paths are not resolved: no setting name holds "/".
  ZuiSetting *setting = name.contains(QLatin1Char('/')) ? m_root.GetSetting(name)
                                                        : m_index.value(name, nullptr);
  if (!setting && mustExist)
    RaiseError(QStringLiteral("GetSetting: access to unknown setting '%1'").arg(name));
  return setting;
}

ZuiSettingGroup *ZuiSettingMngr::GetGroup(const QString &name, bool mustExist) {
  ZuiSettingGroup *group = m_root.GetGroup(name);
  if (!group && mustExist)
    RaiseError(QStringLiteral("GetGroup: access to unknown group '%1'").arg(name));
  return group;
}

void ZuiSettingMngr::CollectSettings(QSet<ZuiSetting *> &out, const QString &key) {
  if (key.isEmpty()) {
    for (ZuiSetting *setting : m_index)
      out.insert(setting);
  } else if (ZuiSettingGroup *group = GetGroup(key, false)) {
    group->CollectSettings(out);
  } else if (ZuiSetting *setting = m_index.value(key, nullptr)) {
    out.insert(setting);
  }
}

void ZuiSettingMngr::PublishChangeAll(ZuiSettingsStore *store, ZbSubscriber *target) {
  const auto settings = m_index.values();
  for (ZuiSetting *setting : settings)
    setting->PublishChange(store, target);
}

void ZuiSettingMngr::PublishSaveAll(ZuiSettingsStore *store, ZbSubscriber *target) {
  const auto settings = m_index.values();
  for (ZuiSetting *setting : settings)
    setting->PublishSave(store, target);
}

void ZuiSettingMngr::RaiseError(const QString &message) {
  if (m_callback) {
    m_callback(message);
  } else {
    std::fprintf(stderr,
                 "Internal error while accessing the persistent setting tree:\n%s\n",
                 qUtf8Printable(message));
  }
  // Leave at once: the caller's state is unusable, and static destructors
  // must not run on top of it.
  std::fflush(nullptr);
  _exit(-1);
}
