#include "client/mainwindow/ZuiTabbingRuleGuard.h"

#include "client/mainwindow/ZuiDockingConfig.h"

#include <qtadvanceddocking/DockAreaTitleBar.h>
#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockContainerWidget.h>
#include <qtadvanceddocking/DockManager.h>
#include <qtadvanceddocking/DockWidget.h>
#include <qtadvanceddocking/DockWidgetTab.h>
#include <qtadvanceddocking/FloatingDockContainer.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

QList<ads::CDockAreaWidget *> AllAreas(ads::CDockManager *manager) {
  QList<ads::CDockAreaWidget *> areas;
  auto collect = [&areas](ads::CDockContainerWidget *container) {
    for (int i = 0; container && i < container->dockAreaCount(); ++i)
      areas.append(container->dockArea(i));
  };
  collect(manager);
  for (ads::CFloatingDockContainer *floating : manager->floatingWidgets())
    collect(floating->dockContainer());
  return areas;
}

// The dock widgets a press on this widget would drag, with their manager.
QList<ads::CDockWidget *> DraggedBy(QWidget *widget, ads::CDockManager *&manager) {
  for (QWidget *w = widget; w; w = w->parentWidget()) {
    if (auto *tab = qobject_cast<ads::CDockWidgetTab *>(w)) {
      ads::CDockWidget *dock = tab->dockWidget();
      manager = dock ? dock->dockManager() : nullptr;
      return dock ? QList<ads::CDockWidget *>{dock} : QList<ads::CDockWidget *>{};
    }
    if (auto *bar = qobject_cast<ads::CDockAreaTitleBar *>(w)) {
      auto *area = qobject_cast<ads::CDockAreaWidget *>(bar->parentWidget());
      manager = area ? area->dockManager() : nullptr;
      return area ? area->dockWidgets() : QList<ads::CDockWidget *>{};
    }
    if (auto *floating = qobject_cast<ads::CFloatingDockContainer *>(w)) {
      const QList<ads::CDockWidget *> docks = floating->dockWidgets();
      manager = docks.isEmpty() ? nullptr : docks.first()->dockManager();
      return docks;
    }
  }
  return {};
}

} // namespace

void ZuiTabbingRuleGuard::Install() {
  static ZuiTabbingRuleGuard *guard = nullptr;
  if (guard || !qApp)
    return;
  guard = new ZuiTabbingRuleGuard();
  guard->setParent(qApp);
  qApp->installEventFilter(guard);
}

void ZuiTabbingRuleGuard::Restrict(ads::CDockManager *manager, const QList<ads::CDockWidget *> &source) {
  Release();
  if (!manager)
    return;
  for (ads::CDockAreaWidget *area : AllAreas(manager)) {
    if (IsTabbingAllowed(source, area->dockWidgets()))
      continue;
    m_saved.append({area, area->allowedAreas()});
    area->setAllowedAreas(area->allowedAreas() & ~ads::DockWidgetAreas(ads::CenterDockWidgetArea));
  }
}

void ZuiTabbingRuleGuard::Release() {
  for (const auto &saved : qAsConst(m_saved))
    if (saved.first)
      saved.first->setAllowedAreas(saved.second);
  m_saved.clear();
}

bool ZuiTabbingRuleGuard::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    if (auto *widget = qobject_cast<QWidget *>(watched)) {
      ads::CDockManager *manager = nullptr;
      const QList<ads::CDockWidget *> source = DraggedBy(widget, manager);
      if (!source.isEmpty())
        Restrict(manager, source);
    }
  } else if (event->type() == QEvent::MouseButtonRelease && !m_saved.isEmpty() &&
             QApplication::mouseButtons() == Qt::NoButton) {
    Release();
  }
  return QObject::eventFilter(watched, event);
}
