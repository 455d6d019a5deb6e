//===- ZuiThemeManager.h - Colour tables of the light and dark themes -===//

#ifndef ZUI_INFRA_THEME_ZUITHEMEMANAGER_H
#define ZUI_INFRA_THEME_ZUITHEMEMANAGER_H

#include <QColor>
#include <QList>
#include <QString>

class ZuiThemeManager {
public:
  /// Listing colour roles 0 to 13 (operator lines, comments, background...).
  static constexpr int ListingColorRoleCount = 14;
  /// The role's colour in the theme "light", then in the theme "dark";
  /// black twice for a role outside the table.
  static QList<QColor> ListingColorDefaults(int role);
};

/// The names of the two colour and icon themes.
extern const QString ThemeNameLight;
extern const QString ThemeNameDark;

#endif
