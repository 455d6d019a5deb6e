#include "windows/ZuiWindowManager.h"

#include "windows/ZuiCanvas.h"
#include "windows/ZuiCanvasWindow.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiToolUsageName.h"
#include "windows/ZuiWindowHost.h"

#include "gui/ZuiGlobal.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "infra/settings/ZuiWindowSettingGroups.h"
#include "telemetry/TelemetryEvents.h"
#include "infra/ZbException.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>
#include <qtadvanceddocking/FloatingDockContainer.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QUuid>

namespace {

std::map<int, ZuiWindowManager::Creator> &Creators() {
  static std::map<int, ZuiWindowManager::Creator> creators;
  return creators;
}

ZuiWindowHost *&HostPointer() {
  static ZuiWindowHost *host = nullptr;
  return host;
}

QList<QUuid> &HandedOutNames() {
  static QList<QUuid> names;
  return names;
}

} // namespace

ZuiWindowManager *ZuiWindowManager::Instance() {
  static ZuiWindowManager *instance = new ZuiWindowManager();
  return instance;
}

ZuiWindowManager::ZuiWindowManager() {
  ZuiSettingsStore store;
  PublishSettingChange(store, QStringLiteral("OriginOfCoordinates"), nullptr);
}

void ZuiWindowManager::RegisterWindowKind(int kind, Creator creator) { Creators()[kind] = std::move(creator); }

bool ZuiWindowManager::IsWindowKindRegistered(int kind) { return Creators().count(kind) != 0; }

void ZuiWindowManager::SetHost(ZuiWindowHost *host) { HostPointer() = host; }

ZuiWindowHost *ZuiWindowManager::Host() { return HostPointer(); }

QObject *ZuiWindowManager::CreateWindow(int kind, const QString &name, const QVariant &argument) {
  auto it = Creators().find(kind);
  if (it == Creators().end() || !it->second)
    return nullptr;
  QObject *window = it->second(name, argument);
  if (kind == Zui::WindowManager::Canvas)
    if (auto *canvas = qobject_cast<ZuiCanvas *>(window))
      if (ZuiWindowHost *host = Host())
        host->SetCanvas(canvas);
  return window;
}

QString ZuiWindowManager::MakeUniqueName() {
  QUuid id = QUuid::createUuid();
  while (HandedOutNames().contains(id))
    id = QUuid::createUuid();
  HandedOutNames().append(id);
  return id.toString(QUuid::WithoutBraces);
}

QWidget *ZuiWindowManager::OpenWindow(int kind, const QVariant &argument, int mode, const QString &name) {
  const QString uniqueName = name.isEmpty() ? MakeUniqueName() : name;
  auto *window = qobject_cast<QWidget *>(CreateWindow(kind, uniqueName, argument));
  if (mode == 4) {
    if (window)
      window->show();
    return window;
  }
  if (window && GetSubWindow(window))
    return window;
  ZuiSubWindow *sub = AddToLayout(window, mode, uniqueName);
  if (sub && kind == Zui::WindowManager::GraphicsWnd)
    if (ZuiCanvasWindow *canvasWindow = AsCanvasWindow(window))
      canvasWindow->SetUniqueName(uniqueName);
  if (sub && (kind == Zui::WindowManager::GraphicsWnd || kind == Zui::WindowManager::ZoomWnd) &&
      window->metaObject()->indexOfSlot("OnFloatingToggled(bool)") >= 0) {
    connect(sub, SIGNAL(topLevelChanged(bool)), window, SLOT(OnFloatingToggled(bool)));
    QMetaObject::invokeMethod(window, "OnFloatingToggled", Q_ARG(bool, sub->isFloating()));
  }
  return window;
}

ZuiSubWindow *ZuiWindowManager::AddToLayout(QWidget *widget, int mode, const QString &name) {
  if (!widget)
    return nullptr;
  if (widget->parentWidget() && qobject_cast<ZuiSubWindow *>(GetSubWindowOrSelf(widget)))
    return nullptr;
  const QRect geometry = widget->geometry();
  int options = ZuiSubWindow::Option_None;
  if (mode == 4 || mode == 7)
    options = ZuiSubWindow::Option_NotDockable;
  else if (mode == 5)
    options = ZuiSubWindow::Option_NotClosable;
  auto *sub = new ZuiSubWindow(name, options, widget);
  sub->setGeometry(geometry);
  WatchDockManager();
  if (mode == 0 || mode == 4) {
    ZuiWindowHost *host = Host();
    if (host && !sub->dockManager())
      host->AddDockWidget(sub, ZuiWindowHost::Location_OnRight, nullptr);
    sub->toggleView(true);
    sub->raise();
  }
  return sub;
}

void ZuiWindowManager::WatchDockManager() {
  ZuiWindowHost *host = Host();
  ads::CDockManager *manager = host ? host->DockManager() : nullptr;
  if (!manager || m_watchedDockManager == manager)
    return;
  m_watchedDockManager = manager;
  connect(manager, &ads::CDockManager::focusedDockWidgetChanged, this,
          [this](ads::CDockWidget *, ads::CDockWidget *now) {
            if (auto *sub = qobject_cast<ZuiSubWindow *>(now))
              ReportFocus(sub);
          });
}

void ZuiWindowManager::FocusChangedSlot(bool val) {
  auto *sub = qobject_cast<ZuiSubWindow *>(sender());
  if (sub && val)
    ReportFocus(sub);
}

void ZuiWindowManager::ReportFocus(ZuiSubWindow *sub) {
  QWidget *hosted = sub->GetWidget();
  if (m_trackFocus && hosted && hosted != m_lastFocused) {
    m_lastFocused = hosted;
    QString name;
    int count = 1;
    if (hosted->objectName() == QLatin1String("ProjectExportDialog"))
      name = QStringLiteral("ProjectExportDialog");
    else
      SplitToolIdForUsage(hosted->property("zuiToolId").toString(), name, count);
    TrackTelemetryEventDouble(0, ToCamelCase(name).toStdString(), Telemetry::Activated, count);
  }
  emit ActiveWidgetChanged(hosted);
  sub->update();
}

// Lookups ------------------------------------------------------------------

ZuiSubWindow *ZuiWindowManager::GetSubWindow(QWidget *widget) {
  for (QWidget *w = widget; w; w = w->parentWidget())
    if (auto *sub = qobject_cast<ZuiSubWindow *>(w))
      return sub;
  return nullptr;
}

QObject *ZuiWindowManager::GetSubWindowOrSelf(QWidget *widget) {
  if (!widget)
    return nullptr;
  // The docking library hosts the content in an inner layout widget, so the
  // nearest sub window that hosts exactly this widget counts as its parent.
  if (ZuiSubWindow *sub = GetSubWindow(widget->parentWidget()))
    if (sub->GetWidget() == widget)
      return sub;
  return widget;
}

QObject *ZuiWindowManager::GetWidgetOfSubWindow(QWidget *widget) {
  if (!widget)
    return nullptr;
  if (auto *sub = qobject_cast<ZuiSubWindow *>(GetSubWindowOrSelf(widget)))
    return sub->GetWidget();
  return widget;
}

QWidget *ZuiWindowManager::GetFloatingWindow(QWidget *widget) {
  for (QWidget *w = widget; w; w = w->parentWidget())
    if (qobject_cast<ads::CFloatingDockContainer *>(w))
      return w;
  return nullptr;
}

bool ZuiWindowManager::IsTabbed(QWidget *widget) {
  ZuiSubWindow *sub = GetSubWindow(widget);
  return sub && sub->isTabbed();
}

QList<ZuiSubWindow *> ZuiWindowManager::AllSubWindows() {
  QList<ZuiSubWindow *> result;
  for (QWidget *widget : QApplication::allWidgets())
    if (auto *sub = qobject_cast<ZuiSubWindow *>(widget))
      if (!sub->IsBeingRemoved())
        result.append(sub);
  return result;
}

QWidget *ZuiWindowManager::GetCanvasActiveWindow() {
  ZuiWindowHost *host = Host();
  ZuiCanvas *canvas = host ? host->GetCanvas() : nullptr;
  return canvas ? canvas->GetActiveWindow() : nullptr;
}

// Window operations ----------------------------------------------------------

void ZuiWindowManager::RaiseWindow(QWidget *widget) {
  if (!widget)
    return;
  ZuiSubWindow *sub = GetSubWindow(widget);
  if (!sub) {
    if (widget->isMinimized())
      widget->showNormal();
    else
      widget->show();
    widget->raise();
    return;
  }
  if (sub->isTabbed())
    sub->setAsCurrentTab();
  if (sub->isClosed())
    sub->toggleView(true);
  if (!sub->isEnabled())
    sub->setEnabled(true);
  sub->raise();
  if (widget->isHidden())
    widget->show();
  if (!sub->IsInMainWindow())
    RaiseTopLevel(sub->window());
  widget->setFocus();
}

void ZuiWindowManager::RaiseTopLevel(QWidget *widget) {
  if (!widget)
    return;
  if (!widget->isEnabled())
    widget->setEnabled(true);
  if (widget->isVisible()) {
    if (widget->isMinimized())
      widget->showNormal();
    else
      widget->show();
  }
  widget->raise();
}

void ZuiWindowManager::RaiseFloatingWindows() {
  for (QWidget *top : QApplication::topLevelWidgets())
    if (qobject_cast<ads::CFloatingDockContainer *>(top))
      RaiseTopLevel(top);
}

void ZuiWindowManager::ShowSubWindow(QWidget *widget) {
  if (ZuiSubWindow *sub = GetSubWindow(widget)) {
    sub->toggleView(true);
    sub->raise();
  }
}

bool ZuiWindowManager::CloseSubWindow(QWidget *widget, bool deleteLater) {
  ZuiSubWindow *sub = GetSubWindow(widget);
  if (!sub)
    return false;
  const bool closed = sub->CloseFromLayout();
  if (deleteLater) {
    sub->RemoveFromLayoutLater();
    return false;
  }
  return closed;
}

void ZuiWindowManager::GrowWindow(QWidget *widget, const QSize &delta) {
  QWidget *floating = GetFloatingWindow(widget);
  if (!floating)
    return;
  const QSize size = floating->window()->size() + delta;
  if (size.isValid())
    floating->window()->resize(size);
}

void ZuiWindowManager::EnsureMinimumSize(QWidget *widget) {
  auto *target = qobject_cast<QWidget *>(GetSubWindowOrSelf(widget));
  if (!target)
    return;
  const QSize hint = target->minimumSizeHint();
  if (target->width() < hint.width() || target->height() < hint.height())
    target->resize(target->size().expandedTo(hint));
}

void ZuiWindowManager::DockRightOf(QWidget *widget, QWidget *other) {
  ZuiSubWindow *sub = GetSubWindow(widget);
  ZuiSubWindow *target = GetSubWindow(other);
  ZuiWindowHost *host = Host();
  if (!sub || !target || !host)
    return;
  host->AddDockWidget(sub, ZuiWindowHost::Location_OnRight, target);
}

void ZuiWindowManager::DockAsTab(QWidget *widget, QWidget *other) {
  ZuiSubWindow *sub = GetSubWindow(widget);
  ZuiSubWindow *target = GetSubWindow(other);
  ZuiWindowHost *host = Host();
  if (!sub || !target || !host || !host->DockManager() || !target->dockAreaWidget())
    return;
  host->DockManager()->addDockWidgetTabToArea(sub, target->dockAreaWidget());
}

void ZuiWindowManager::CascadeFloatingWindows() {
  QList<QWidget *> windows;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (qobject_cast<ads::CFloatingDockContainer *>(top) && top->isVisible())
      windows.append(top);
  const QRect placement = ZuiScreenMngr::GetPlacementRect();
  Cascade(windows, placement.x(), placement.y(), -1, 0, nullptr);
}

void ZuiWindowManager::Cascade(QList<QWidget *> windows, int x, int y, int width, int height,
                               QWidget *first) {
  if (windows.isEmpty())
    return;
  if (first)
    for (int i = 0; i < windows.size(); ++i)
      if (GetSubWindowOrSelf(windows[i]) == first) {
        windows.move(i, 0);
        break;
      }
  QWidget *front = windows.first();
  int step = 0;
  if (GetSubWindowOrSelf(front) == front) {
    if (front->isMinimized())
      front->showNormal();
    step = front->geometry().y() - front->frameGeometry().y() - 3;
  } else {
    step = front->y() - 3;
  }
  step = qMax(step, 20);
  const int n = windows.size();
  if (width > 0)
    width = qMax(200, width - (n - 1) * step);
  if (height > 0)
    height = qMax(200, height - (n - 1) * step);
  auto *frontTarget = qobject_cast<QWidget *>(GetSubWindowOrSelf(front));
  QScreen *screen = frontTarget && frontTarget->screen() ? frontTarget->screen() : QGuiApplication::primaryScreen();
  // The screen's own origin counts, so that a second screen is not clamped
  // into the first one's range.
  const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QRect placement = ZuiScreenMngr::GetPlacementRect();
  for (QWidget *entry : windows) {
    auto *w = qobject_cast<QWidget *>(GetSubWindowOrSelf(entry));
    if (w) {
      if (w->isMinimized())
        w->showNormal();
      w->raise();
      const QPoint corrected = ZuiScreenMngr::CorrectWindowPos(
          placement, QPoint(x, y), QGuiApplication::screenAt(QPoint(x, y)), ZuiScreenMngr::GetScreenRects());
      w->window()->move(corrected);
      int applyWidth = width;
      if (width == -1)
        applyWidth = w->width() > screenRect.right() - x ? screenRect.right() - x : 0;
      int applyHeight = height;
      if (height == -1)
        applyHeight = w->height() > screenRect.bottom() - y ? screenRect.bottom() - y : 0;
      if (applyWidth > 0 || applyHeight > 0)
        w->window()->resize(applyWidth > 0 ? applyWidth : w->window()->width(),
                            applyHeight > 0 ? applyHeight : w->window()->height());
      if (ZuiWindowHost *host = Host())
        host->ActivateWidget(entry);
    }
    x += step;
    y += step;
  }
}

void ZuiWindowManager::PlaceGraphicsWindow(QWidget *window, QRect rect) {
  ZuiWindowHost *host = Host();
  ZuiCanvas *canvas = host ? host->GetCanvas() : nullptr;
  if (!canvas || !window || canvas->ContainsWindow(window))
    return;
  if (rect.width() > 32768 || rect.height() > 32768)
    throw ZbException("windows/ZuiWindowManager", __LINE__, 5122, std::string("window rectangle too large"));
  ZuiCanvasWindow *canvasWindow = AsCanvasWindow(window);
  ZuiSubWindow *former = GetSubWindow(window);
  if (former) {
    if (canvasWindow)
      canvasWindow->SetUniqueName(former->GetUniqueName());
    if (former->IsDocked())
      former->setFloating();
  }
  {
    // The graphics window registers these; declared here too, so that a
    // window placed before one was ever built reads their defaults.
    ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
    ZuiSettingGroup *group = registry->AddGroup(WindowLayoutGroup(), QStringLiteral("GraphicsWnd"));
    registry->AddSetting(group, QStringLiteral("GraphicsWndSize"), QSize(616, 343));
    registry->AddSetting(group, QStringLiteral("GraphicsWndPos"), QPoint(0, 0));
    ZuiSettingsStore store;
    QVariant pos, size;
    ReadSettingValue(store, QStringLiteral("GraphicsWndPos"), pos);
    ReadSettingValue(store, QStringLiteral("GraphicsWndSize"), size);
    if (rect.x() == -1)
      rect.moveLeft(pos.toPoint().x());
    if (rect.y() == -1)
      rect.moveTop(pos.toPoint().y());
    if (rect.width() == -1)
      rect.setWidth(size.toSize().width());
    if (rect.height() == -1)
      rect.setHeight(size.toSize().height());
  }
  bool displaySize = false;
  if (rect.isNull() && canvasWindow) {
    rect = canvasWindow->GetDisplayGeometry();
    displaySize = true;
  }
  if (former)
    former->takeWidget();
  window->setParent(nullptr);
  for (QAction *action : window->actions())
    action->setShortcutContext(Qt::WindowShortcut);
  if (former) {
    former->setWidget(new QWidget());
    former->RemoveFromLayoutLater();
  }
  canvas->AddWindow(window, rect, displaySize);
  if (canvasWindow)
    canvasWindow->SetInCanvas(true);
}

void ZuiWindowManager::MoveOutOfCanvas(QWidget *window) {
  ZuiWindowHost *host = Host();
  ZuiCanvas *canvas = host ? host->GetCanvas() : nullptr;
  if (!canvas || !window)
    return;
  ZuiCanvasWindow *canvasWindow = AsCanvasWindow(window);
  const QRect display = canvasWindow ? canvasWindow->GetDisplayGeometry() : window->geometry();
  const QPoint target = QCursor::pos() - QPoint(window->width() / 2, 10);
  canvas->RemoveWindow(window);
  window->setParent(nullptr);
  if (canvasWindow)
    canvasWindow->SetInCanvas(false);
  AddToLayout(window, 0, canvasWindow ? canvasWindow->GetUniqueName() : MakeUniqueName());
  ProcessPendingEvents(false);
  host->ActivateWidget(window);
  if (canvasWindow) {
    canvasWindow->ShowToolbars(true);
    canvasWindow->SetWindowExtents(-1, -1, display.width(), display.height());
  }
  window->window()->move(target);
  for (QAction *action : window->actions())
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}
