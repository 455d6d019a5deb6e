// The Window menu's list of open tool windows, the stepping through them
// with Next Window and Previous Window, and the cascade placement of new
// tool windows.

#include "client/mainwindow/ZuiMainWnd.h"

#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

QList<QWidget *> ZuiMainWnd::GetToolWindows() const {
  QList<QWidget *> windows;
  for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
    if (!sub->isClosed() && sub->GetWidget())
      windows.append(sub->GetWidget());
  return windows;
}

namespace {
// The window `step` places from the active one, wrapping at both ends.
QWidget *Neighbour(const QList<QWidget *> &windows, QWidget *active, int step) {
  if (windows.isEmpty())
    return nullptr;
  const int position = windows.indexOf(active) + step;
  if (position >= windows.size())
    return windows.first();
  if (position < 0)
    return windows.last();
  return windows[position];
}
} // namespace

void ZuiMainWnd::NextWindowSlot() {
  if (QWidget *next = Neighbour(GetToolWindows(), m_lastActiveWidget, 1)) {
    if (next->window()->isMinimized())
      next->window()->showNormal();
    ActivateWidget(next);
  }
}

void ZuiMainWnd::PreviousWindowSlot() {
  if (QWidget *previous = Neighbour(GetToolWindows(), m_lastActiveWidget, -1)) {
    if (previous->window()->isMinimized())
      previous->window()->showNormal();
    ActivateWidget(previous);
  }
}

void ZuiMainWnd::BuildWindowListMenu() {
  for (QAction *action : m_windowListActions) {
    m_form.menuWindow->removeAction(action);
    action->deleteLater();
  }
  m_windowListActions.clear();
  const QList<QWidget *> windows = GetToolWindows();
  if (windows.isEmpty())
    return;
  QAction *separator = new QAction(m_form.menuWindow);
  separator->setSeparator(true);
  m_form.menuWindow->addAction(separator);
  m_windowListActions.append(separator);
  // Hidden or untitled windows get no entry but keep their number.
  for (int p = 0; p < windows.size(); ++p) {
    QWidget *widget = windows[p];
    QString text = widget->windowTitle();
    if (text.isEmpty() || !widget->isVisible())
      continue;
    if (widget->window()->isMinimized())
      text = QStringLiteral("[ ") + text + QStringLiteral(" ]");
    if (p < 9)
      text = QStringLiteral("&%1 ").arg(p + 1) + text;
    else if (p == 9)
      text = QStringLiteral("1&0 ") + text;
    QAction *entry = new QAction(text, m_form.menuWindow);
    entry->setData(QVariant::fromValue(static_cast<QObject *>(widget)));
    m_form.menuWindow->addAction(entry);
    m_windowListActions.append(entry);
  }
}

void ZuiMainWnd::WindowMenuTrigger(QAction *action) {
  if (!action || !m_windowListActions.contains(action))
    return;
  auto *widget = qobject_cast<QWidget *>(action->data().value<QObject *>());
  if (!widget)
    return;
  ActivateWidget(widget);
  if (ZuiGraphicsWnd *graphics = qobject_cast<ZuiGraphicsWnd *>(widget))
    SetActiveGraphicsWnd(graphics, true);
}

namespace {
// One coordinate of the cascade: offsets beyond the last place wrap.
int CascadeCoordinate(int start, int last, int offset) {
  const int span = last - start;
  if (span <= 1)
    return last;
  if (start + offset <= last)
    return start + offset;
  return start + ((offset - 1) % span) + 1;
}
} // namespace

void ZuiMainWnd::CascadeWindowPos(QWidget *widget, int n, QPoint start, QPoint step) {
  if (!widget)
    return;
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(widget);
  QWidget *target = sub ? sub->window() : widget->window();
  QScreen *screen = target->screen();
  if (!screen)
    return;
  const QRect limits = screen->geometry();
  const int lastX = limits.width() - target->width();
  const int lastY = limits.height() - target->height();
  const int x0 = start.x() < 0 ? target->x() : start.x();
  const int y0 = start.y() < 0 ? target->y() : start.y();
  target->move(CascadeCoordinate(x0, lastX, n * step.x()), CascadeCoordinate(y0, lastY, n * step.y()));
}
