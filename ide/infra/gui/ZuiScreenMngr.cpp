#include "gui/ZuiScreenMngr.h"

#include "gui/ZuiMainWndLink.h"
#include "utilities/events/ZenEventLogEntry.h"
#include "utilities/events/ZenEventLogger.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <mutex>

namespace {
int g_mode = ZuiScreenMngr::MainWindow;
QPointer<QWidget> g_reference;

struct ScreenCache {
  QRect geometry;
  QScreen *screen = nullptr;
};

ScreenCache &Cache() {
  static ScreenCache cache;
  static std::once_flag once;
  std::call_once(once, [] { cache.screen = QGuiApplication::primaryScreen(); });
  return cache;
}

QRect Available(QScreen *screen) { return screen ? screen->availableGeometry() : QRect(); }

QScreen *SearchScreen(const QWidget *widget) {
  const QRect geometry = widget->geometry();
  const QPoint step(geometry.width() / 5, geometry.height() / 5);
  for (int k = 0; k <= 5; ++k)
    if (QScreen *screen = QGuiApplication::screenAt(widget->pos() + k * step))
      return screen;
  if (QScreen *screen = QGuiApplication::screenAt(geometry.topRight()))
    return screen;
  if (QScreen *screen = QGuiApplication::screenAt(geometry.bottomLeft()))
    return screen;
  return QGuiApplication::primaryScreen();
}
} // namespace

void ZuiScreenMngr::SetPlacement(int mode, QWidget *widget) {
  g_mode = mode;
  g_reference = widget;
}

void ZuiScreenMngr::ApplyOriginSetting(int mode) {
  bool refersToMain = mode == MainWindow || mode == MainWindowScreen;
  SetPlacement(mode, refersToMain ? ZuiMainWndLink::MainWindow() : nullptr);
}

QRect ZuiScreenMngr::GetPlacementRect() {
  switch (g_mode) {
  case MainWindow:
    return g_reference ? g_reference->geometry().intersected(GetWidgetScreenRect(g_reference))
                       : QRect();
  case PrimaryScreen:
    return Available(QGuiApplication::primaryScreen());
  case MainWindowScreen:
    return GetWidgetScreenRect(g_reference);
  default:
    return QRect();
  }
}

QRect ZuiScreenMngr::GetWidgetScreenRect(QWidget *widget) {
  if (!widget)
    return QRect();
  if (widget->windowState() == Qt::WindowMaximized)
    return Available(widget->screen());
  ScreenCache &cache = Cache();
  if (widget->geometry() != cache.geometry) {
    cache.geometry = widget->geometry();
    cache.screen = SearchScreen(widget);
  }
  return Available(cache.screen);
}

QRect ZuiScreenMngr::GetMainWndScreenRect() {
  return GetWidgetScreenRect(ZuiMainWndLink::MainWindow());
}

QRect ZuiScreenMngr::GetDesktopRect() {
  QRect desktop;
  for (const QRect &rect : GetScreenRects())
    desktop = desktop.united(rect);
  return desktop;
}

QList<QRect> ZuiScreenMngr::GetScreenRects() {
  QList<QRect> rects;
  for (QScreen *screen : QGuiApplication::screens())
    rects.append(screen->availableGeometry());
  return rects;
}

QPoint ZuiScreenMngr::CorrectWindowPos(const QRect &reference, const QPoint &pos,
                                       QScreen *screen, const QList<QRect> &screenRects) {
  QPoint result = pos;
  if (screen) {
    const QRect area = screen->availableGeometry();
    if (area.bottom() - pos.y() < 100)
      result.setY(area.bottom() - 100);
    if (area.right() - pos.x() < 100)
      result.setX(area.right() - 100);
    return result;
  }
  for (const QRect &rect : screenRects) {
    if (rect.left() <= pos.x() && pos.x() <= rect.right()) {
      result.setY(pos.y() < rect.top() ? rect.top() : rect.bottom() - 100);
      if (rect.right() - pos.x() < 100)
        result.setX(pos.x() - 100);
      return result;
    }
  }
  ZenEventLogger::Instance()->Post(ZenEventLogEntry(
      ZenEventLogEntry::ExecInfo, "Zephrel Message",
      tr("The desired position is out of screen. Repositioning the window at origin.")
          .toStdString(),
      false, false));
  return reference.topLeft() + QPoint(10, 10);
}
