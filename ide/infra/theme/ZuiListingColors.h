//===- ZuiListingColors.h - Default listing colours of the themes -*- C++ -*-===//
//
// The one table of the listing's default colours per theme. The settings
// declare the listing colour keys with these defaults; the theme code
// (ide/infra/themes) starts its listing colours from them.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_THEME_ZUILISTINGCOLORS_H
#define ZUI_INFRA_THEME_ZUILISTINGCOLORS_H

#include <QColor>
#include <QList>
#include <QString>

class ZuiListingColors {
public:
  /// Listing colour roles 0 to 13 (operator lines, comments, background...).
  static constexpr int RoleCount = 14;
  /// The role's colour in the theme "light", then in the theme "dark";
  /// black twice for a role outside the table.
  static QList<QColor> Defaults(int role);
};

/// The names of the two colour and icon themes.
extern const QString ThemeNameLight;
extern const QString ThemeNameDark;

#endif
