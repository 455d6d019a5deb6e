#include "listing/ZuiTextEdit.h"

#include "gui/ZuiConvert.h"
#include "gui/ZuiFileKinds.h"
#include "themes/ZuiTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {
ZuiTextEdit::Routes &TheRoutes() {
  static ZuiTextEdit::Routes routes;
  return routes;
}

bool IsNavigationKey(int key) {
  switch (key) {
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return true;
  default:
    return false;
  }
}

/// Files the main window opens rather than the text taking them as text.
bool IsOpenableFile(const QString &path) {
  return IsProgramFileName(path) || IsImageFileName(path) || IsReadableDataFile(path) ||
         (QFileInfo(path).isDir() && DirContainsImageFiles(path));
}
} // namespace

void ZuiTextEdit::SetRoutes(Routes routes) { TheRoutes() = std::move(routes); }

const ZuiTextEdit::Routes &ZuiTextEdit::GetRoutes() { return TheRoutes(); }

ZuiTextEdit::ZuiTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

void ZuiTextEdit::keyPressEvent(QKeyEvent *event) {
  if (m_inKeyPress) {
    event->accept();
    return;
  }
  if (IsRemoteDebuggingActive() && !IsNavigationKey(event->key())) {
    event->accept();
    return;
  }
  QScopedValueRollback<bool> guard(m_inKeyPress, true);
  const Routes &routes = TheRoutes();
  const std::pair<QKeySequence::StandardKey, const std::function<void()> *> routed[] = {
      {QKeySequence::Undo, &routes.undo}, {QKeySequence::Redo, &routes.redo},
      {QKeySequence::Copy, &routes.copy}, {QKeySequence::Cut, &routes.cut},
      {QKeySequence::Paste, &routes.paste}};
  for (const auto &route : routed)
    if (event->matches(route.first)) {
      if (*route.second)
        (*route.second)();
      event->accept();
      return;
    }
  // Keys of the text itself may nest (completion pop-ups forward them).
  m_inKeyPress = false;
  QPlainTextEdit::keyPressEvent(event);
}

void ZuiTextEdit::mouseDoubleClickEvent(QMouseEvent *event) {
  QScopedValueRollback<bool> guard(m_inDoubleClick, true);
  QPlainTextEdit::mouseDoubleClickEvent(event);
  Q_EMIT DoubleClicked();
}

void ZuiTextEdit::paintEvent(QPaintEvent *event) {
  {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(GetThemeColor(11), 1));
    QRect cursor = cursorRect();
    int y = cursor.y();
    int h = cursor.height();
    QTextCursor text = textCursor();
    if (text.hasSelection()) {
      int lines = text.selection().toPlainText().count('\n');
      if (text.position() != text.selectionStart())
        y -= h * lines;
      h *= lines + 1;
    }
    painter.drawRect(0, y, viewport()->width(), h);
  }
  QPlainTextEdit::paintEvent(event);
}

void ZuiTextEdit::AcceptDrag(QDragMoveEvent *event) {
  if (!event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else if (event->proposedAction() != Qt::CopyAction) {
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
}

void ZuiTextEdit::dragEnterEvent(QDragEnterEvent *event) {
  AcceptDrag(event);
  if (TheRoutes().mainDragEnter)
    TheRoutes().mainDragEnter(event);
}

void ZuiTextEdit::dragMoveEvent(QDragMoveEvent *event) { AcceptDrag(event); }

void ZuiTextEdit::dropEvent(QDropEvent *event) {
  if (IsRemoteDebuggingActive())
    return;
  for (const QUrl &url : event->mimeData()->urls()) {
    QString path = url.toLocalFile();
    if (path.isEmpty() || !IsOpenableFile(path))
      continue;
    if (event->proposedAction() == Qt::CopyAction && TheRoutes().mainDrop) {
      TheRoutes().mainDrop(event);
    } else {
      event->setDropAction(Qt::IgnoreAction);
      event->accept();
    }
    activateWindow();
    return;
  }
  QPlainTextEdit::dropEvent(event);
}
