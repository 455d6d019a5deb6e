// A graphics window on the canvas: the canvas sizes its display, hides its
// tool bars on request, remembers where it stood and hands it the keys.

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/display/ZuiZarvikWdg.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolBar>

void ZuiGraphicsWnd::ShowToolbars(bool show) {
  for (QToolBar *bar : findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
    bar->setVisible(show);
}

QRect ZuiGraphicsWnd::GetDisplayGeometry() const {
  if (!mZarvikWdg)
    return geometry();
  return QRect(mZarvikWdg->mapTo(this, QPoint(0, 0)), mZarvikWdg->size());
}

void ZuiGraphicsWnd::SetWindowExtents(int x, int y, int width, int height) {
  // The display takes the size; the window grows around it by its tool bars.
  QWidget *target = window();
  const QRect display = GetDisplayGeometry();
  const QSize frame = size() - display.size();
  const QPoint pos(x < 0 ? target->x() : x, y < 0 ? target->y() : y);
  const QSize wanted(width < 0 ? display.width() : width, height < 0 ? display.height() : height);
  if (target == this)
    setGeometry(QRect(pos, wanted + frame));
  else
    resize(wanted + frame);
}

void ZuiGraphicsWnd::SetCanvasPosition(const QPointF &position) {
  mCanvasPosition = position;
  mHasCanvasPosition = true;
}

void ZuiGraphicsWnd::ShowContextMenu() {
  if (mZarvikWdg) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, mZarvikWdg->rect().center());
    QCoreApplication::sendEvent(mZarvikWdg, &event);
  }
}

void ZuiGraphicsWnd::HandleKeyPress(QKeyEvent *event) {
  if (mZarvikWdg)
    QCoreApplication::sendEvent(mZarvikWdg, event);
}

void ZuiGraphicsWnd::HandleKeyRelease(QKeyEvent *event) {
  if (mZarvikWdg)
    QCoreApplication::sendEvent(mZarvikWdg, event);
}
