#include "widgets/ZuiMenuAtCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

QPoint MenuPositionOnScreen(const QPoint &cursor, const QSize &size, const QRect &screen) {
  QPoint pos = cursor;
  if (pos.y() + size.height() > screen.bottom())
    pos.setY(screen.bottom() - size.height());
  if (pos.x() + size.width() > screen.right())
    pos.setX(screen.right() - size.width());
  return pos;
}

QAction *ExecMenuAtCursor(QMenu &menu) {
  const QPoint cursor = QCursor::pos();
  QScreen *screen = QGuiApplication::screenAt(cursor);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  QPoint pos = screen ? MenuPositionOnScreen(cursor, menu.sizeHint(), screen->geometry()) : cursor;
  return menu.exec(pos);
}
