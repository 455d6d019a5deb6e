//===- ZuiDockingWidgetFactory.h - Dock widgets in the environment's look -*- C++ -*-===//
//
// The docking library builds dock-area title bars and tab bars through a
// factory; ours gives them a fixed 20-pixel title bar with small
// auto-raised buttons and the current theme's icons. Installed once at
// start-up, before the first dock manager.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DOCKING_ZUIDOCKINGWIDGETFACTORY_H
#define ZEPH_IDE_DOCKING_ZUIDOCKINGWIDGETFACTORY_H

#include <qtadvanceddocking/DockAreaTabBar.h>
#include <qtadvanceddocking/DockAreaTitleBar.h>
#include <qtadvanceddocking/DockComponentsFactory.h>

#include <QToolButton>

/// The buttons a title bar may show.
enum class ZuiTitleBarButtonType { Close, Float, Minimize, Maximize, Normal, AutoHide, UnautoHide };

class ZuiDockingTitleBar : public ads::CDockAreaTitleBar {
  Q_OBJECT
public:
  explicit ZuiDockingTitleBar(ads::CDockAreaWidget *area);
};

class ZuiTabBarWidget : public ads::CDockAreaTabBar {
  Q_OBJECT
public:
  using ads::CDockAreaTabBar::CDockAreaTabBar;
};

/// A small square button of a title bar.
class TitlebarButton : public QToolButton {
  Q_OBJECT
public:
  explicit TitlebarButton(QWidget *parent);
  QSize sizeHint() const override;
};

class ZuiDockingWidgetFactory : public ads::CDockComponentsFactory {
public:
  ads::CDockAreaTitleBar *createDockAreaTitleBar(ads::CDockAreaWidget *area) const override;
  ads::CDockAreaTabBar *createDockAreaTabBar(ads::CDockAreaWidget *area) const override;

  /// Null, with a warning, without a parent.
  static QToolButton *CreateTitleBarButton(QWidget *parent, ZuiTitleBarButtonType type);
  static QIcon IconForButtonType(ZuiTitleBarButtonType type);
};

/// Installs the factory and the docking library's themed icons.
void InstallDockingWidgetFactory();

#endif
