// Settings kept in memory for one test, installed as the access in force.
#ifndef ZEPH_TESTS_IDE_CLIENT_CLIPBOARD_MEMORY_SETTINGS_H
#define ZEPH_TESTS_IDE_CLIENT_CLIPBOARD_MEMORY_SETTINGS_H

#include "settings/ZuiSettingsAccess.h"

#include <QVariantMap>

class MemorySettings : public ZuiSettingsAccess {
public:
  QVariant Read(const QString &key, const QVariant &fallback) const override {
    return values.value(key, fallback);
  }
  void Write(const QString &key, const QVariant &value, bool) override { values[key] = value; }
  QVariantMap values;
};

#endif
