// Dock areas get the slim title bar with auto-raised buttons, and button
// icons come from the current theme's set.
#include "docking/ZuiDockingWidgetFactory.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "themes/ZuiTheme.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>
#include <qtadvanceddocking/DockWidget.h>

#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {
TEST(DockingFactory, DockAreasGetTheSlimTitleBar) {
  ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
  InitTheme("zarvik");
  InstallDockingWidgetFactory();
  QMainWindow window;
  auto *manager = new ads::CDockManager(&window);
  auto *dock = new ads::CDockWidget("Variables");
  dock->setWidget(new QLabel("variables"));
  manager->addDockWidget(ads::LeftDockWidgetArea, dock);
  auto *title = qobject_cast<ZuiDockingTitleBar *>(dock->dockAreaWidget()->titleBar());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->minimumHeight(), 20);
  EXPECT_EQ(title->maximumHeight(), 20);
  auto *close = qobject_cast<QToolButton *>(title->button(ads::TitleBarButtonClose));
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->autoRaise());
  EXPECT_NE(qobject_cast<ZuiTabBarWidget *>(title->tabBar()), nullptr);
}

TEST(DockingFactory, ButtonsAndTheirThemedIcons) {
  ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
  InitTheme("zarvik");
  EXPECT_EQ(ZuiDockingWidgetFactory::CreateTitleBarButton(nullptr, ZuiTitleBarButtonType::Close),
            nullptr);
  QWidget parent;
  QToolButton *button =
      ZuiDockingWidgetFactory::CreateTitleBarButton(&parent, ZuiTitleBarButtonType::Normal);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->autoRaise());
  EXPECT_EQ(button->icon().name(), "dock-float_korvane");
  EXPECT_EQ(button->sizeHint().width(), button->sizeHint().height());
  const QImage light = button->icon().pixmap(16, 16).toImage();
  SetCurrentTheme("dark");
  QToolButton *dark =
      ZuiDockingWidgetFactory::CreateTitleBarButton(&parent, ZuiTitleBarButtonType::Float);
  EXPECT_NE(dark->icon().pixmap(16, 16).toImage(), light);
  SetCurrentTheme("light");
}
} // namespace
