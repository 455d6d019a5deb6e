// The interactive drawing mode: while a library operator waits for the
// user in a graphics window, only that window is usable, it keeps its
// size, and the status bar says what the operator expects. Escape anywhere
// cancels the drawing.

#include "client/mainwindow/ZuiMainWnd.h"

#include "client/mainwindow/ZuiStatusBar.h"
#include "execution/ZuiExecMngr.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiGlobal.h"
#include "windows/ZuiCanvas.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiMainWnd", text); }

/// Escape cancels the waiting operator, except read_char, which takes it
/// as its key.
class DrawingEscapeFilter : public QObject {
public:
  explicit DrawingEscapeFilter(ZuiMainWnd *window) : QObject(window), window(window) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
      window->ClearEscapeState();
      if (window->IsInteractiveDrawing() && !window->IsReadCharDrawing()) {
        if (ZuiGraphicsWnd *graphics = window->GetActiveGraphicsWnd())
          graphics->StopInteractiveDrawing();
        else if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
          // An operator waiting in a window of the library's own would
          // otherwise keep the interface disabled for good.
          execution->CallStopHook(true);
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  ZuiMainWnd *window;
};

} // namespace

QString ZuiMainWnd::DrawModeStatusText(const QString &opName, const ZenTuple &handle) {
  const bool named = handle.length > 0;
  std::string handleText;
  if (named)
    handle.ToString(handleText, 1);
  const QString id = QString::fromUtf8(handleText.c_str());
  const QString quit = QStringLiteral("; ") + Tr("quit with right mouse button");
  const QString points = QStringLiteral(" - ") +
                         Tr("Left button: add/move point, Ctrl: delete last point, Shift: change mode") + quit;
  const auto pick = [&](const char *withWindow, const char *without) {
    return named ? Tr(withWindow).arg(id) : Tr(without);
  };
  if (opName.startsWith(QLatin1String("draw_xld")))
    return pick("Draw an XLD in graphics window %1", "Draw an XLD in the graphics window") + points;
  if (opName.startsWith(QLatin1String("draw_nurbs")))
    return pick("Draw a NURBS in graphics window %1", "Draw a NURBS in the graphics window") + points;
  if (opName.startsWith(QLatin1String("draw")))
    return pick("Draw a region with the left mouse button in graphics window %1",
                "Draw a region with the left mouse button in the graphics window") +
           quit;
  if (opName == QLatin1String("get_mbutton"))
    return pick("Click with a mouse button into graphics window %1",
                "Click with a mouse button into the graphics window");
  if (opName.startsWith(QLatin1String("drag_region")))
    return pick("Click with the left mouse button into graphics window %1 and move the mouse to move the region",
                "Click with the left mouse button into the graphics window and move the mouse to move the region") +
           quit;
  if (opName == QLatin1String("read_string"))
    return Tr("Use the keyboard to type a string; quit by pressing the <Enter> key");
  if (opName == QLatin1String("read_char"))
    return Tr("Press any key on the keyboard to continue");
  if (opName == QLatin1String("slide_image"))
    return pick("Use the left mouse button to drag a dividing line up and down within graphics window %1, "
                "changing the displayed contents",
                "Use the left mouse button to drag a dividing line up and down within graphics window, "
                "changing the displayed contents") +
           quit;
  return QString();
}

void ZuiMainWnd::SetInZarvikDrawModeSlot(bool flag, const QString &opName, const ZenTuple &window) {
  if (!IsGuiThread()) {
    QMetaObject::invokeMethod(
        this, [this, flag, opName, window] { SetInZarvikDrawModeSlot(flag, opName, window); },
        Qt::QueuedConnection);
    return;
  }
  SetInZarvikDrawModeSlot(flag, opName, FindGraphicsWndByHandle(window));
}

void ZuiMainWnd::SetInZarvikDrawModeSlot(bool flag, const QString &opName, ZuiGraphicsWnd *window) {
  if (!IsGuiThread()) {
    QMetaObject::invokeMethod(
        this,
        [this, flag, opName, target = QPointer<ZuiGraphicsWnd>(window)] {
          SetInZarvikDrawModeSlot(flag, opName, target.data());
        },
        Qt::QueuedConnection);
    return;
  }
  m_interactiveDrawing = flag;
  m_readCharDrawing = flag && opName == QLatin1String("read_char");
  EnableUserInterface(!flag);
  if (flag && !m_drawingEscapeFilter) {
    m_drawingEscapeFilter = new DrawingEscapeFilter(this);
    qApp->installEventFilter(m_drawingEscapeFilter);
  } else if (!flag && m_drawingEscapeFilter) {
    qApp->removeEventFilter(m_drawingEscapeFilter);
    m_drawingEscapeFilter->deleteLater();
    m_drawingEscapeFilter = nullptr;
  }
  if (window) {
    if (m_canvas && window->IsInCanvas()) {
      m_canvas->setEnabled(true);
      if (QWidget *parent = m_canvas->parentWidget())
        parent->setEnabled(true);
    }
    // The operator's window takes the user's input: its dock stays usable.
    if (ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(window))
      sub->setEnabled(true);
    window->setEnabled(true);
    window->SetInDrawMode(flag);
  } else {
    for (QWidget *widget : GetGraphicsWindows())
      if (auto *graphics = qobject_cast<ZuiGraphicsWnd *>(widget))
        graphics->SetInDrawMode(flag);
  }
  if (!flag) {
    if (m_statusBar)
      m_statusBar->RestoreItems();
    return;
  }
  const QString text = DrawModeStatusText(opName, window ? window->GetWindowHandle() : ZenTuple());
  if (window)
    ActivateWidget(window);
  if (m_statusBar)
    m_statusBar->ShowExclusiveMessage(text, ZuiStatusBar::HideRunIcon | ZuiStatusBar::HideObjectInfo |
                                                ZuiStatusBar::HideGrayValue);
}

void ZuiMainWnd::EnableUserInterface(bool enabled) {
  if (enabled == m_userInterfaceEnabled)
    return;
  m_userInterfaceEnabled = enabled;
  for (QWidget *tool : GetToolWindows()) {
    if (!tool || tool->windowTitle().isEmpty() || tool->inherits("ZuiHelpWnd"))
      continue;
    if (tool == this) {
      if (QWidget *central = centralWidget())
        central->setEnabled(enabled);
      continue;
    }
    tool->setEnabled(enabled);
    if (ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(tool); sub && sub != tool)
      sub->setEnabled(enabled);
  }
  SetWidgetEnabled(1, m_form.menuBar, enabled);
  SetWidgetEnabled(1, m_form.toolBarFile, enabled);
  SetWidgetEnabled(1, m_form.toolBarEdit, enabled);
  const ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution || !execution->IsRunning())
    for (QAction *action : {m_form.actionRun, m_form.actionStep, m_form.actionStepInto, m_form.actionStepOut,
                            m_form.actionStop, m_form.actionStopAfterProc, m_form.actionResetExec,
                            m_form.actionResetProcExec, m_form.actionAbortProc})
      SetItemEnabled(1, action, enabled);
  SetWidgetEnabled(1, m_form.toolBarTools, enabled);
}
