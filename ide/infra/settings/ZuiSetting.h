//===- ZuiSetting.h - One declared persistent setting ------------*- C++ -*-===//
//
// A setting caches its value, reads and writes it through a store handle,
// never stores a value equal to its default, and publishes "change" and
// "save" notices to the objects that subscribed to it.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTING_H
#define ZUI_INFRA_SETTINGS_ZUISETTING_H

#include "infra/notify/ZbPublisher.h"

#include <QString>
#include <QVariant>

class ZbSubscriber;
class ZuiSettingGroup;
class ZuiSettingsStore;

class ZuiSetting {
public:
  /// Enters itself in `group` under `name`.
  ZuiSetting(const QString &name, const QVariant &defaultValue,
             ZuiSettingGroup *group, bool cached);
  virtual ~ZuiSetting();
  ZuiSetting(const ZuiSetting &) = delete;
  ZuiSetting &operator=(const ZuiSetting &) = delete;

  /// The name, with the name of every key-prefix group above it in front.
  QString GetKey() const;
  QVariant GetValue(ZuiSettingsStore &store);
  /// A value equal to the default removes the key from the store.
  void SetValue(ZuiSettingsStore &store, const QVariant &value, bool notify);
  /// Takes the value that `source` holds; nothing when it holds none.
  void Load(ZuiSettingsStore &store, ZuiSettingsStore &source, bool quiet);
  /// Writes the current value, also a default one, into `target`.
  void Save(ZuiSettingsStore &store, ZuiSettingsStore &target);
  void PublishChange(ZuiSettingsStore *store, ZbSubscriber *target);
  void PublishSave(ZuiSettingsStore *store, ZbSubscriber *target);

  /// Off: every read goes to the store.
  void SetCached(bool cached) { m_cached = cached; }
  bool IsCached() const { return m_cached; }
  /// The next read goes to the store.
  void DropCachedValue() { m_cachedValue = QVariant(); }

  /// The value `source` holds for this setting, as the default's type.
  /// False when it holds a value that does not read as that type; an absent
  /// key gives true and an invalid value.
  bool ReadStoredValue(ZuiSettingsStore &source, QVariant &out) const;

  const QString &GetName() const { return m_name; }
  const QVariant &GetDefault() const { return m_default; }
  ZuiSettingGroup *GetGroup() const { return m_group; }
  ZbPublisher &GetPublisher() { return m_publisher; }

private:
  void Publish(int kind, ZuiSettingsStore *store, ZbSubscriber *target);

  ZuiSettingGroup *m_group;
  QString m_name;
  QVariant m_default;
  QVariant m_cachedValue;
  bool m_cached;
  // An unreadable stored value is logged once, not on every read.
  bool m_reportedUnreadable = false;
  ZbPublisher m_publisher;
};

#endif
