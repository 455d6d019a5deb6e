//===- ZuiSettingGroup.h - A node of the setting tree ------------*- C++ -*-===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGGROUP_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGGROUP_H

#include <QHash>
#include <QSet>
#include <QString>

class ZbSubscriber;
class ZuiSetting;
class ZuiSettingsStore;

class ZuiSettingGroup {
public:
  /// Enters itself in the parent's sub-groups (replacing one of that name).
  ZuiSettingGroup(const QString &name, ZuiSettingGroup *parent);
  /// Deletes the sub-groups and settings, then leaves the parent.
  virtual ~ZuiSettingGroup();
  ZuiSettingGroup(const ZuiSettingGroup &) = delete;
  ZuiSettingGroup &operator=(const ZuiSettingGroup &) = delete;

  ZuiSettingGroup *GetGroup(const QString &name) const;
  ZuiSetting *GetSetting(const QString &name) const;
  /// This group's settings and those of every group below it.
  void CollectSettings(QSet<ZuiSetting *> &out) const;
  void PublishChange(ZuiSettingsStore *store, ZbSubscriber *target);
  void PublishSave(ZuiSettingsStore *store, ZbSubscriber *target);

  /// When set, the group's name is part of the store key of every setting
  /// below it.
  void SetKeyPrefix(bool on) { m_keyPrefix = on; }
  bool HasKeyPrefix() const { return m_keyPrefix; }
  const QString &GetName() const { return m_name; }
  ZuiSettingGroup *GetParent() const { return m_parent; }

private:
  friend class ZuiSetting;
  template <class Publish> void PublishTree(Publish publish);

  QString m_name;
  ZuiSettingGroup *m_parent;
  QHash<QString, ZuiSettingGroup *> m_subGroups;
  QHash<QString, ZuiSetting *> m_settings;
  bool m_keyPrefix = false;
};

#endif
