#include "infra/settings/ZuiSettingGroup.h"

#include "infra/settings/ZuiSetting.h"

ZuiSettingGroup::ZuiSettingGroup(const QString &name, ZuiSettingGroup *parent)
    : m_name(name), m_parent(parent) {
  if (m_parent)
    m_parent->m_subGroups.insert(m_name, this);
}

ZuiSettingGroup::~ZuiSettingGroup() {
  // Each child takes itself out of our hashes while it dies.
  while (!m_subGroups.isEmpty())
    delete m_subGroups.begin().value();
  while (!m_settings.isEmpty())
    delete m_settings.begin().value();
  if (m_parent) {
    auto it = m_parent->m_subGroups.find(m_name);
    if (it != m_parent->m_subGroups.end() && it.value() == this)
      m_parent->m_subGroups.erase(it);
  }
}

ZuiSettingGroup *ZuiSettingGroup::GetGroup(const QString &name) const {
  return m_subGroups.value(name, nullptr);
}

ZuiSetting *ZuiSettingGroup::GetSetting(const QString &name) const {
  return m_settings.value(name, nullptr);
}

void ZuiSettingGroup::CollectSettings(QSet<ZuiSetting *> &out) const {
  for (ZuiSetting *setting : m_settings)
    out.insert(setting);
  for (ZuiSettingGroup *group : m_subGroups)
    group->CollectSettings(out);
}

template <class Publish>
void ZuiSettingGroup::PublishTree(Publish publish) {
  // Handlers may declare settings: walk copies.
  const auto settings = m_settings.values();
  for (ZuiSetting *setting : settings)
    publish(setting);
  const auto groups = m_subGroups.values();
  for (ZuiSettingGroup *group : groups)
    group->PublishTree(publish);
}

void ZuiSettingGroup::PublishChange(ZuiSettingsStore *store, ZbSubscriber *target) {
  PublishTree([&](ZuiSetting *setting) { setting->PublishChange(store, target); });
}

void ZuiSettingGroup::PublishSave(ZuiSettingsStore *store, ZbSubscriber *target) {
  PublishTree([&](ZuiSetting *setting) { setting->PublishSave(store, target); });
}
