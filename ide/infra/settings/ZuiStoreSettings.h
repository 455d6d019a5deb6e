//===- ZuiStoreSettings.h - The settings access over the settings store -*- C++ -*-===//
//
// The shared helpers read and write the program's one settings file through
// the registry of declared settings: a key is a declared setting name (an
// undeclared one is the registry's fatal error), a missing value reads as
// the declared default, and a notifying write reaches the setting's change
// handlers. The colour lists the registry keeps as lists of colours are
// handed out and taken in as variant lists, the form the helpers use.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISTORESETTINGS_H
#define ZUI_INFRA_SETTINGS_ZUISTORESETTINGS_H

#include "infra/settings/ZuiSettingsAccess.h"

class ZuiStoreSettings : public ZuiSettingsAccess {
public:
  /// Declares the program-wide settings unless the start-up did.
  ZuiStoreSettings();

  /// The declared setting's value; `fallback` is not used, the declared
  /// default is.
  QVariant Read(const QString &key, const QVariant &fallback) const override;
  void Write(const QString &key, const QVariant &value, bool notify) override;
};

#endif
