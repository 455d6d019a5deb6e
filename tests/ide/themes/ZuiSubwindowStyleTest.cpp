// The application style: title-bar geometry in each window state, metrics
// and hints, silhouettes of icons.
#include "themes/ZuiSubwindowStyle.h"
#include "themes/ZuiTheme.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionTitleBar>

#include <gtest/gtest.h>

namespace {
QStyleOptionTitleBar TitleBar(Qt::WindowStates state) {
  QStyleOptionTitleBar option;
  option.rect = QRect(0, 0, 400, 22);
  option.titleBarState = int(state);
  option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
  return option;
}

TEST(SubwindowStyle, TitleBarButtonsPerWindowState) {
  ZuiSubwindowStyle style("Fusion");
  auto rect = [&](const QStyleOptionTitleBar &option, QStyle::SubControl sub) {
    return style.subControlRect(QStyle::CC_TitleBar, &option, sub, nullptr);
  };
  const auto normal = TitleBar(Qt::WindowNoState);
  EXPECT_EQ(rect(normal, QStyle::SC_TitleBarCloseButton), QRect(400 - 45 - 4, 1, 45, 16));
  EXPECT_EQ(rect(normal, QStyle::SC_TitleBarMaxButton), QRect(400 - 25 - 4 - 45 - 1, 1, 25, 16));
  EXPECT_EQ(rect(normal, QStyle::SC_TitleBarMinButton), QRect(400 - 26 - 4 - 45 - 25 - 2, 1, 26, 16));
  EXPECT_EQ(rect(normal, QStyle::SC_TitleBarSysMenu), QRect(4, 3, 16, 16));
  EXPECT_EQ(rect(normal, QStyle::SC_TitleBarLabel).left(), 4 + 16 + 2);

  const auto minimized = TitleBar(Qt::WindowMinimized);
  EXPECT_TRUE(rect(minimized, QStyle::SC_TitleBarSysMenu).isNull());
  EXPECT_TRUE(rect(minimized, QStyle::SC_TitleBarMinButton).isNull());
  // The restore button takes the minimise button's place.
  EXPECT_EQ(rect(minimized, QStyle::SC_TitleBarNormalButton), QRect(400 - 25 - 4 - 45 - 25 - 2, 1, 25, 16));
  EXPECT_EQ(rect(minimized, QStyle::SC_TitleBarLabel).left(), 3);

  const auto maximized = TitleBar(Qt::WindowMaximized);
  EXPECT_TRUE(rect(maximized, QStyle::SC_TitleBarMaxButton).isNull());
  EXPECT_EQ(rect(maximized, QStyle::SC_TitleBarNormalButton),
            rect(normal, QStyle::SC_TitleBarMaxButton));
}

TEST(SubwindowStyle, MetricsHintsAndTint) {
  ZuiSubwindowStyle style("Fusion");
  EXPECT_EQ(style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, nullptr), 22);
  EXPECT_EQ(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, nullptr), 4);
  EXPECT_EQ(style.styleHint(QStyle::SH_Menu_Scrollable, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(style.styleHint(QStyle::SH_EtchDisabledText, nullptr, nullptr, nullptr), 0);

  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(10, 20, 30, 255));
  image.setPixel(1, 0, qRgba(10, 20, 30, 0));
  QImage tinted = ZuiSubwindowStyle::TintImage(image, QColor(200, 100, 50));
  EXPECT_EQ(tinted.pixel(0, 0), qRgba(200, 100, 50, 255));
  EXPECT_EQ(qAlpha(tinted.pixel(1, 0)), 0);
  EXPECT_EQ(ZuiSubwindowStyle::TitleFillColor(true), GetDefaultThemeColor(1));
  EXPECT_EQ(ZuiSubwindowStyle::EdgeLineColor(false, true), GetDefaultThemeColor(15));
}

TEST(SubwindowStyle, TinySplitterHandlesAreNotDrawn) {
  ZuiSubwindowStyle style("Fusion");
  QImage canvas(10, 10, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  QStyleOption option;
  option.rect = QRect(0, 0, 1, 10);
  style.drawControl(QStyle::CE_Splitter, &option, &painter, nullptr);
  option.rect = QRect(0, 0, 10, 10);
  painter.end();
  EXPECT_EQ(canvas.pixel(5, 5), 0u);
  QPainter again(&canvas);
  style.drawControl(QStyle::CE_Splitter, &option, &again, nullptr);
  again.end();
  int drawn = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      drawn += qAlpha(canvas.pixel(x, y)) > 0;
  EXPECT_GT(drawn, 0);
}
} // namespace
