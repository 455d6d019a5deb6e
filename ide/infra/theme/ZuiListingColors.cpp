#include "infra/theme/ZuiListingColors.h"

const QString ThemeNameLight = QStringLiteral("light");
const QString ThemeNameDark = QStringLiteral("dark");

namespace {

struct RoleColors {
  QRgb light;
  QRgb dark;
};

constexpr RoleColors kListingColors[ZuiListingColors::RoleCount] = {
    {0xff000096, 0xffdcdcdc}, // 0 library operator
    {0xff644614, 0xffdcdcdc}, // 1 internal operator
    {0xff640096, 0xffb527b5}, // 2 internal procedure
    {0xff006496, 0xff4ec9b0}, // 3 external procedure
    {0xff783c28, 0xff2b91af}, // 4 control statement
    {0xff009600, 0xff608b4e}, // 5 comment
    {0xff8282a0, 0xff8282a0}, // 6 inactive line
    {0xfff00000, 0xffd69a03}, // 7 invalid line
    {0xffaa0000, 0xfff00000}, // 8 warning
    {0xff969696, 0xff969696}, // 9 line number
    {0xfffafafa, 0xff1e1e1e}, // 10 background
    {0xffd6d6d6, 0xff5a5a5a}, // 11 current line frame
    {0xffdcdcdc, 0xff323232}, // 12 background while debugging
    {0xffdcdcdc, 0xff4b4b4b}, // 13 background of highlighted matches
};

} // namespace

QList<QColor> ZuiListingColors::Defaults(int role) {
  if (role < 0 || role >= RoleCount)
    return {QColor(Qt::black), QColor(Qt::black)};
  return {QColor::fromRgba(kListingColors[role].light), QColor::fromRgba(kListingColors[role].dark)};
}
