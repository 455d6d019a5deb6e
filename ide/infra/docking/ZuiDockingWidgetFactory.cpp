#include "docking/ZuiDockingWidgetFactory.h"

#include <qtadvanceddocking/DockManager.h>
#include <qtadvanceddocking/IconProvider.h>

#include <QAbstractButton>
#include <QStyle>

ZuiDockingTitleBar::ZuiDockingTitleBar(ads::CDockAreaWidget *area) : ads::CDockAreaTitleBar(area) {
  setFixedHeight(20);
  for (auto which : {ads::TitleBarButtonTabsMenu, ads::TitleBarButtonUndock,
                     ads::TitleBarButtonClose})
    if (auto *button = qobject_cast<QToolButton *>(this->button(which)))
      button->setAutoRaise(true);
}

TitlebarButton::TitlebarButton(QWidget *parent) : QToolButton(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TitlebarButton::sizeHint() const {
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  return QSize(side, side);
}

ads::CDockAreaTitleBar *ZuiDockingWidgetFactory::createDockAreaTitleBar(
    ads::CDockAreaWidget *area) const {
  return new ZuiDockingTitleBar(area);
}

ads::CDockAreaTabBar *ZuiDockingWidgetFactory::createDockAreaTabBar(
    ads::CDockAreaWidget *area) const {
  return new ZuiTabBarWidget(area);
}

QToolButton *ZuiDockingWidgetFactory::CreateTitleBarButton(QWidget *parent,
                                                           ZuiTitleBarButtonType type) {
  if (!parent) {
    qWarning("%s: Parent not provided", Q_FUNC_INFO);
    return nullptr;
  }
  auto *button = new TitlebarButton(parent);
  button->setIcon(IconForButtonType(type));
  button->setAutoRaise(true);
  return button;
}

QIcon ZuiDockingWidgetFactory::IconForButtonType(ZuiTitleBarButtonType type) {
  const char *name = nullptr;
  switch (type) {
  case ZuiTitleBarButtonType::Close: name = "close-window_korvane"; break;
  case ZuiTitleBarButtonType::Float: name = "dock-float_korvane"; break;
  case ZuiTitleBarButtonType::Minimize: name = "min_korvane"; break;
  case ZuiTitleBarButtonType::Maximize: name = "max_korvane"; break;
  case ZuiTitleBarButtonType::Normal: name = "dock-float_korvane"; break;
  case ZuiTitleBarButtonType::AutoHide: name = "auto-hide_korvane"; break;
  case ZuiTitleBarButtonType::UnautoHide: name = "unauto-hide_korvane"; break;
  }
  return name ? QIcon::fromTheme(QString("%1").arg(name)) : QIcon();
}

void InstallDockingWidgetFactory() {
  ads::CDockComponentsFactory::setFactory(new ZuiDockingWidgetFactory);
  // Icons obtained by name follow later theme switches by themselves.
  ads::CIconProvider &icons = ads::CDockManager::iconProvider();
  icons.registerCustomIcon(ads::TabCloseIcon, QIcon::fromTheme("close-window_korvane"));
  icons.registerCustomIcon(ads::DockAreaCloseIcon, QIcon::fromTheme("close-window_korvane"));
  icons.registerCustomIcon(ads::DockAreaUndockIcon, QIcon::fromTheme("dock-float_korvane"));
}
