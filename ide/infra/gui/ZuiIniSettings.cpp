#include "gui/ZuiIniSettings.h"

#include <QSettings>

namespace {
QString GroupOf(const QString &key) {
  if (key == "CurrentTheme")
    return "UserInterface/Themes";
  if (key == "SettingVersion" || key.startsWith("ListingColor"))
    return "UserInterface/Listing";
  if (key == "DbgDispWdgNamesAndBorders")
    return "InternalDebug";
  if (key == "OriginOfCoordinates" || key == "FloatingWindowsBehaviour" ||
      key == "DefaultUseCanvas")
    return "GeneralOptions/GeneralOptions";
  return QString();
}

std::unique_ptr<QSettings> Open(const QString &path) {
  if (path.isEmpty())
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       "Korvane", "Zephrel");
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
} // namespace

ZuiIniSettings::ZuiIniSettings(const QString &path) : m_path(path) {}

QString ZuiIniSettings::StoredPath(const QString &key) {
  QString group = GroupOf(key);
  return group.isEmpty() ? key : group + "/" + key;
}

QVariant ZuiIniSettings::Read(const QString &key, const QVariant &fallback) const {
  return Open(m_path)->value(StoredPath(key), fallback);
}

void ZuiIniSettings::Write(const QString &key, const QVariant &value, bool) {
  Open(m_path)->setValue(StoredPath(key), value);
}
