//===- ZuiMemorySettings.h - Settings held in memory ------------*- C++ -*-===//
//
// A settings access without a file, for tests and for runs that must not
// touch the user's settings (the gallery program). It remembers, per key,
// whether the last write asked for notification.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUIMEMORYSETTINGS_H
#define ZUI_INFRA_SETTINGS_ZUIMEMORYSETTINGS_H

#include "infra/settings/ZuiSettingsAccess.h"

#include <QMap>

class ZuiMemorySettings : public ZuiSettingsAccess {
public:
  QVariant Read(const QString &key, const QVariant &fallback) const override;
  void Write(const QString &key, const QVariant &value, bool notify) override;

  bool Contains(const QString &key) const { return m_values.contains(key); }
  /// How many writes reached `key` so far.
  int WriteCount(const QString &key) const { return m_writes.value(key); }
  bool LastWriteNotified(const QString &key) const { return m_notified.value(key); }

private:
  QMap<QString, QVariant> m_values;
  QMap<QString, int> m_writes;
  QMap<QString, bool> m_notified;
};

#endif
