#include "infra/theme/ZuiThemeManager.h"

const QString ThemeNameLight = QStringLiteral("light");
const QString ThemeNameDark = QStringLiteral("dark");

namespace {

struct RoleColors {
  QRgb light;
  QRgb dark;
};

// Chosen for contrast on each theme's listing background (role 10).
constexpr RoleColors kListingColors[ZuiThemeManager::ListingColorRoleCount] = {
    {0xff0000c0, 0xff7fb2ff}, // 0 library operator
    {0xff7f007f, 0xffd28fd2}, // 1 internal operator
    {0xff006060, 0xff5fc8c8}, // 2 internal procedure
    {0xff007f00, 0xff7fd27f}, // 3 external procedure
    {0xff0000ff, 0xff9fb7ff}, // 4 control statement
    {0xff808080, 0xff9a9a9a}, // 5 comment
    {0xffa0a0a0, 0xff6a6a6a}, // 6 inactive line
    {0xffff0000, 0xffff6060}, // 7 invalid line
    {0xffc08000, 0xffe0b040}, // 8 warning
    {0xff606060, 0xff8a8a8a}, // 9 line number
    {0xffffffff, 0xff1e1e1e}, // 10 background
    {0xff000000, 0xffd0d0d0}, // 11 current line frame
    {0xfff0f0e0, 0xff2a2a22}, // 12 background while debugging
    {0xffe8f0ff, 0xff26303e}, // 13 background of highlighted matches
};

} // namespace

QList<QColor> ZuiThemeManager::ListingColorDefaults(int role) {
  if (role < 0 || role >= ListingColorRoleCount)
    return {QColor(Qt::black), QColor(Qt::black)};
  return {QColor::fromRgba(kListingColors[role].light), QColor::fromRgba(kListingColors[role].dark)};
}
