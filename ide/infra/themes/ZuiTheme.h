//===- ZuiTheme.h - The light and dark themes -------------------*- C++ -*-===//
//
// A theme fixes the interface colour table (41 roles, from which the
// palette is built), the listing colours (14 categories, changeable per
// theme and stored in the settings), the icon folder and, for the dark
// theme, the help pages' style sheet. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_THEMES_ZUITHEME_H
#define ZEPH_IDE_THEMES_ZUITHEME_H

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>

/// Interface colour roles 0 to 40 (see the colour tables).
constexpr int UiColorRoleCount = 41;

/// Start-up of theming (the main window's constructor): icon manager, icon
/// theme name, the "CurrentTheme" setting, the application style and the
/// one-time carry-over of old listing colours.
void InitTheme(const QString &edition);
/// Makes a theme current and applies it; unknown names select "light".
void SetCurrentTheme(const QString &name);
QString GetCurrentThemeName();
/// Colours, icon folder and palette of a theme number; nothing for an
/// unknown number.
void ApplyThemePalette(int themeNumber);
QPalette BuildThemePalette();
QColor GetDefaultThemeColor(int role);
QColor GetThemeColor(int category);
void SetListingColor(int category, const QColor &color);
QList<QColor> GetListingColorsOfAllThemes(int category);
QStringList GetThemeNames();
bool IsDefaultListingColor(int category);
QColor GetDefaultListingColor(int category);
void RefreshListingColors();
void MigrateListingColors(const QString &edition);
QString GetHelpDarkStyleSheet();
QColor GetCanvasFrameColor(int index);
QColor GetMarkdownColor(int index);
QColor GetDimGrayColor();
/// The icon folder of a theme number (":/images/light/"), empty if none.
QString GetThemeIconFolder(int themeNumber);

#endif
