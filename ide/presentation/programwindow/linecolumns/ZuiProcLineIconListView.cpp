#include "programwindow/linecolumns/ZuiProcLineListViews.h"

#include "codemodel/lines/ZenProcLine.h"
#include "gui/ZuiConvert.h"
#include "programwindow/linecolumns/ZuiProcLineIconDelegate.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

int ZuiProcLineIconListView::GetClickMode(int x, int, Qt::KeyboardModifiers modifiers) const {
  const int frame = frameWidth();
  const int w = width() - 2 * frame;
  if (x <= 0 || x > w - frame)
    return ClickNone;
  modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (modifiers == Qt::ControlModifier)
    return ClickBreakpoint;
  if (modifiers == Qt::ShiftModifier && editable)
    return ClickInsertCursor;
  if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
    return ClickProgCounter;
  if (editable) {
    if (x <= w / 3)
      return ClickBreakpoint;
    return x > 3 * w / 4 ? ClickInsertCursor : ClickProgCounter;
  }
  return x <= w / 2 ? ClickBreakpoint : ClickProgCounter;
}

void ZuiProcLineIconListView::SetClickCursor(int mode) {
  const int key = mode == ClickBreakpoint    ? 0
                  : mode == ClickProgCounter ? 1
                  : mode == ClickInsertCursor ? 2
                                             : -1;
  const QPixmap pixmap = key >= 0 ? ZuiProcLineIconDelegate::Marker(key) : QPixmap();
  if (pixmap.isNull())
    setCursor(Qt::ArrowCursor);
  else
    setCursor(QCursor(pixmap));
}

void ZuiProcLineIconListView::UpdateCursor(int x, int y, Qt::KeyboardModifiers modifiers) {
  const int mode = GetClickMode(x, y, modifiers);
  if (mode == clickMode)
    return;
  SetClickCursor(mode);
  clickMode = mode;
}

int ZuiProcLineIconListView::GetRowAt(int y) const {
  const QModelIndex index = indexAt(QPoint(1, y));
  return index.isValid() ? index.row() : -1;
}

void ZuiProcLineIconListView::mouseMoveEvent(QMouseEvent *event) {
  lastX = event->x();
  lastY = event->y();
  UpdateCursor(lastX, lastY, event->modifiers());
  QListView::mouseMoveEvent(event);
}

void ZuiProcLineIconListView::mousePressEvent(QMouseEvent *event) {
  lastX = event->x();
  lastY = event->y();
  if (event->button() == Qt::LeftButton) {
    // The zone follows the keys held at the click.
    clickMode = GetClickMode(lastX, lastY, event->modifiers());
    MouseClick(indexAt(event->pos()));
  }
  QAbstractItemView::mousePressEvent(event);
}

void ZuiProcLineIconListView::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  if ((key == Qt::Key_Shift || key == Qt::Key_Control) && isVisible()) {
    UpdateCursor(lastX, lastY, event->modifiers());
    return;
  }
  ZuiProcListingEditorWdg *editorWidget = GetEditorWidget();
  auto *iconModel = qobject_cast<ZuiProcLineIconModel *>(model());
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && event->modifiers() == Qt::ShiftModifier &&
      editorWidget && iconModel) {
    const int n = editorWidget->GetCurrentLine() + (key == Qt::Key_Up ? -1 : 1);
    if (n >= 0 && n < iconModel->rowCount()) {
      editorWidget->SetInsertCursor(n, false);
      scrollTo(iconModel->index(n));
    }
    return;
  }
  QAbstractItemView::keyPressEvent(event);
}

void ZuiProcLineIconListView::keyReleaseEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control) && isVisible())
    UpdateCursor(lastX, lastY, event->modifiers());
  QWidget::keyReleaseEvent(event);
}

void ZuiProcLineIconListView::dataChanged(const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight, const QVector<int> &) {
  QListView::dataChanged(topLeft, bottomRight);
}

void ZuiProcLineIconListView::MouseClick(const QModelIndex &index) {
  ZuiProcListingEditorWdg *editorWidget = GetEditorWidget();
  auto *iconModel = qobject_cast<ZuiProcLineIconModel *>(model());
  if (!editorWidget || !iconModel || !index.isValid())
    return;
  int first = -1, last = -1;
  ZenProcLine *line = iconModel->GetProcLine(index.row(), first, last);
  const int n = line ? line->GetLineIndex(true) : editorWidget->GetLineCount();
  const int mode = clickMode;
  // Attached to a remote engine only breakpoints can be set.
  if (IsRemoteDebuggingActive() && mode != ClickBreakpoint)
    return;
  if (mode == ClickInsertCursor) {
    bool after = true;
    if (line && index.row() == first) {
      const QRect row = visualRect(index);
      after = lastY - row.top() >= row.height() / 2;
    }
    editorWidget->SetInsertCursor(n, after);
  } else if (mode == ClickProgCounter && line) {
    editorWidget->SetProgCounterAt(n);
  } else if (mode == ClickBreakpoint && line) {
    editorWidget->ToggleBreakpointAt(n);
  }
}
