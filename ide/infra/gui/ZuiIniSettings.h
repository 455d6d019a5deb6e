//===- ZuiIniSettings.h - Settings in the user's INI file -------*- C++ -*-===//
//
// The settings access until the settings store takes over: the program's
// INI file in the user's configuration directory. Known keys live in the
// group the settings store registers them in; change notification is not
// available here and `notify` is ignored.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIINISETTINGS_H
#define ZEPH_IDE_GUI_ZUIINISETTINGS_H

#include "gui/ZuiSettingsAccess.h"

class ZuiIniSettings : public ZuiSettingsAccess {
public:
  /// An empty path means the user's configuration file.
  explicit ZuiIniSettings(const QString &path = QString());

  QVariant Read(const QString &key, const QVariant &fallback) const override;
  void Write(const QString &key, const QVariant &value, bool notify) override;

  /// "group/key" for a known key, the key alone otherwise.
  static QString StoredPath(const QString &key);

private:
  QString m_path;
};

#endif
