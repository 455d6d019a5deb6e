//===- ZuiSettingsAccess.h - Reading and writing user settings --*- C++ -*-===//
//
// The few settings the shared helpers read and write go through this seam,
// so the helpers do not depend on how the settings store keeps them. The
// installed access is process-wide; until one is installed the settings
// store serves (ZuiStoreSettings), so there is one store of preferences.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGSACCESS_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGSACCESS_H

#include <QString>
#include <QVariant>

#include <memory>

class ZuiSettingsAccess {
public:
  virtual ~ZuiSettingsAccess();

  /// The stored value of `key`, or `fallback` when none is stored.
  virtual QVariant Read(const QString &key, const QVariant &fallback) const = 0;
  /// Stores `value`; with `notify` the setting's subscribers learn of it.
  virtual void Write(const QString &key, const QVariant &value, bool notify) = 0;

  /// The access in force.
  static ZuiSettingsAccess &Current();
  /// Replaces the access in force (the settings store at start-up, tests).
  static void Install(std::unique_ptr<ZuiSettingsAccess> access);
};

#endif
