// Window positions corrected onto a visible screen, and the placement
// rectangle of each origin mode.
#include "gui/ZuiScreenMngr.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
TEST(ScreenPlacement, PositionsOffAllScreensAreCorrected) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800)};
  const QRect reference(100, 50, 800, 600);
  struct Case {
    QPoint pos;
    QPoint expected;
  };
  const Case cases[] = {
      // Below the second screen, horizontally within it: up to its bottom - 100.
      {QPoint(2000, 900), QPoint(2000, 699)},
      // Above the first screen: onto its top edge.
      {QPoint(10, -300), QPoint(10, 0)},
      // Less than 100 pixels from the right edge of the second screen.
      {QPoint(3150, 1000), QPoint(3050, 699)},
      // Right of every screen: the reference corner + (10, 10).
      {QPoint(5000, 10), QPoint(110, 60)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ZuiScreenMngr::CorrectWindowPos(reference, c.pos, nullptr, screens), c.expected)
        << c.pos.x() << "," << c.pos.y();
}

TEST(ScreenPlacement, PositionsOnAScreenKeepAHundredPixels) {
  QScreen *screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  const QPoint nearBottom(area.left() + 10, area.bottom() - 50);
  EXPECT_EQ(ZuiScreenMngr::CorrectWindowPos(QRect(), nearBottom, screen, {}),
            QPoint(area.left() + 10, area.bottom() - 100));
  const QPoint nearRight(area.right() - 20, area.top() + 5);
  EXPECT_EQ(ZuiScreenMngr::CorrectWindowPos(QRect(), nearRight, screen, {}),
            QPoint(area.right() - 100, area.top() + 5));
}

TEST(ScreenPlacement, PlacementRectanglePerMode) {
  QWidget main;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  main.setGeometry(area.right() - 100, area.top() + 10, 300, 200); // half off the screen
  ZuiScreenMngr::SetPlacement(ZuiScreenMngr::MainWindow, &main);
  EXPECT_EQ(ZuiScreenMngr::GetPlacementRect(), main.geometry().intersected(area));
  ZuiScreenMngr::SetPlacement(ZuiScreenMngr::PrimaryScreen, nullptr);
  EXPECT_EQ(ZuiScreenMngr::GetPlacementRect(), area);
  ZuiScreenMngr::SetPlacement(ZuiScreenMngr::MainWindowScreen, &main);
  EXPECT_EQ(ZuiScreenMngr::GetPlacementRect(), area);
  ZuiScreenMngr::SetPlacement(7, &main);
  EXPECT_EQ(ZuiScreenMngr::GetPlacementRect(), QRect());
  ZuiScreenMngr::SetPlacement(ZuiScreenMngr::MainWindow, nullptr);
  EXPECT_EQ(ZuiScreenMngr::GetPlacementRect(), QRect());
  EXPECT_EQ(ZuiScreenMngr::GetDesktopRect(), area);
}
} // namespace
