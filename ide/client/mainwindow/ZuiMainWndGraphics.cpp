// The main window's register of graphics windows: which one receives the
// program's output, opening windows for the user and for programs, finding
// them by their library handle, the debug-window lists, and forgetting
// windows when they go away.

#include "client/mainwindow/ZuiMainWnd.h"

#include "execution/ZuiExecMngr.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbPublisher.h"
#include "widgets/ZuiMessageBox.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiToolMngr.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>

#include <algorithm>

namespace {
ZuiGraphicsWnd *AsGraphicsWnd(QWidget *widget) { return qobject_cast<ZuiGraphicsWnd *>(widget); }

bool SameHandle(const ZenTuple &a, const ZenTuple &b) {
  if (a.length != b.length)
    return false;
  for (Zlong i = 0; i < a.length; ++i)
    if (a.At(i).ToText() != b.At(i).ToText() || a.At(i).GetType() != b.At(i).GetType())
      return false;
  return true;
}
} // namespace

void ZuiMainWnd::RegisterGraphicsWndKind() {
  ZuiWindowManager::RegisterWindowKind(
      Zui::WindowManager::GraphicsWnd, [](const QString &name, const QVariant &argument) -> QObject * {
        const QByteArray background =
            argument.isValid() && !argument.toString().isEmpty() ? argument.toString().toUtf8() : "black";
        return new ZuiGraphicsWnd(background.constData(), name);
      });
  ZuiGraphicsWndLink::Hooks hooks = ZuiGraphicsWndLink::Get();
  hooks.windowDestroyed = [](ZuiGraphicsWnd *window) {
    if (ZuiMainWnd *main = ZuiMainWnd::Instance())
      main->RemoveGraphicsWnd(window);
  };
  hooks.mouseWheelEnabled = [] {
    ZuiExecMngr *exec = ZuiExecMngr::Instance();
    return !exec || exec->GetFlag2003();
  };
  hooks.toolTipEnabled = [] {
    ZuiExecMngr *exec = ZuiExecMngr::Instance();
    return !exec || exec->GetFlag2004();
  };
  ZuiGraphicsWndLink::Set(hooks);
}

ZuiGraphicsWnd *ZuiMainWnd::GetActiveGraphicsWnd() {
  if (m_debugWindowMode) {
    if (m_forceDebug)
      return AsGraphicsWnd(m_activeDebugGraphicsWnd);
    if (m_activeDebugGraphicsWnd && !m_suppressDebug)
      return AsGraphicsWnd(m_activeDebugGraphicsWnd);
  }
  return AsGraphicsWnd(m_activeGraphicsWnd);
}

QList<ZuiGraphicsWnd *> ZuiMainWnd::GetActiveGraphicsWnds() {
  QList<ZuiGraphicsWnd *> result;
  if (ZuiGraphicsWnd *active = AsGraphicsWnd(m_activeGraphicsWnd))
    result.append(active);
  if (ZuiGraphicsWnd *debug = AsGraphicsWnd(m_activeDebugGraphicsWnd))
    result.append(debug);
  return result;
}

QList<QWidget *> ZuiMainWnd::GetDebugGraphicsWindows() const {
  QList<QWidget *> result;
  for (const QPointer<QWidget> &window : m_debugGraphicsWindows)
    if (window)
      result.append(window);
  return result;
}

void ZuiMainWnd::UpdateActiveHandleSnapshot() {
  ZuiGraphicsWnd *active = GetActiveGraphicsWnd();
  ZenTuple handle = active ? active->GetWindowHandle() : ZenTuple();
  std::lock_guard<std::mutex> guard(m_activeHandleLock);
  m_activeHandle = std::move(handle);
}

ZenTuple ZuiMainWnd::GetActiveGraphicsWndHandle() const {
  std::lock_guard<std::mutex> guard(m_activeHandleLock);
  return m_activeHandle;
}

QWidget *ZuiMainWnd::OpenGraphicsWnd(const QString &name, int placement) {
  // Windows the user opens in debug-window mode are debug windows.
  const bool debug = placement == 0 && m_debugWindowMode;
  QList<QPointer<QWidget>> &list = debug ? m_debugGraphicsWindows : m_graphicsWindows;
  QPointer<QWidget> &active = debug ? m_activeDebugGraphicsWnd : m_activeGraphicsWnd;
  ZuiGraphicsWnd *previous = AsGraphicsWnd(active);
  QWidget *window = nullptr;
  try {
    window = DockNewWindow(Zui::WindowManager::GraphicsWnd, name, placement, Location_OnLeft);
  } catch (ZbException &e) {
    ZuiMessageBox::ShowException(this, e, QString(), tr("Creation of Graphics Window failed"));
    return nullptr;
  }
  ZuiGraphicsWnd *graphics = AsGraphicsWnd(window);
  if (!graphics)
    return window;
  if (debug)
    graphics->SetDebugWindow(true);
  if (previous && previous != graphics)
    previous->UpdateActiveState(false, false);
  if (!list.contains(window))
    list.append(window);
  graphics->UpdateActiveState(true, false);
  active = window;
  UpdateActiveHandleSnapshot();
  connect(graphics, &ZuiGraphicsWnd::ActivateRequested, this,
          [this](ZuiGraphicsWnd *requested) { ActivateByButton(requested); });
  if (m_recordInteractions) {
    const QPoint position = graphics->GetFramePosition();
    const QWidget *display = graphics->GetZarvikWdg();
    graphics->GenOpenWindowCode(position.y(), position.x(), display ? display->width() : 0,
                                display ? display->height() : 0, "black");
  }
  graphics->NotifyChange(2003);
  return window;
}

ZenTuple ZuiMainWnd::CreateGraphicsWnd(int row, int column, int width, int height, const QString &background,
                                       bool fromOperator) {
  try {
    ZuiGraphicsWnd *previous = AsGraphicsWnd(m_activeGraphicsWnd);
    ZuiToolMngr::Instance()->MarkNextOpenViaScript();
    const int mode = m_canvas ? 3 : 0;
    auto *window = AsGraphicsWnd(
        ZuiWindowManager::Instance()->OpenWindow(Zui::WindowManager::GraphicsWnd, background, mode, QString()));
    if (!window)
      throw ZbException("client/ZuiMainWnd", __LINE__, 20030, std::string("creation of graphics window failed"));
    ZuiWindowManager::Instance()->PlaceGraphicsWindow(window, QRect(column, row, width, height));
    if (ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(window)) {
      if (!sub->dockManager())
        AddDockWidget(sub, Location_OnLeft, nullptr);
      sub->toggleView(true);
    }
    // The program asked for a display of this size: the widget keeps it
    // as long as the layout lets it.
    if (width > 0 && height > 0)
      window->GetZarvikWdg()->setMinimumSize(width, height);
    if (previous && previous != window)
      previous->UpdateActiveState(false, false);
    m_graphicsWindows.append(window);
    m_activeGraphicsWnd = window;
    window->UpdateActiveState(true, false);
    connect(window, &ZuiGraphicsWnd::ActivateRequested, this,
            [this](ZuiGraphicsWnd *requested) { ActivateByButton(requested); });
    UpdateActiveHandleSnapshot();
    if (m_recordInteractions)
      window->GenOpenWindowCode(row, column, width, height, background.toStdString());
    window->NotifyChange(2003);
    return window->GetWindowHandle();
  } catch (ZbException &e) {
    if (fromOperator)
      throw;
    ZuiMessageBox::ShowException(this, e, QString(), tr("Creation of Graphics Window failed"));
    return ZenTuple();
  }
}

void ZuiMainWnd::SetActiveGraphicsWnd(QWidget *window) {
  if (ZuiGraphicsWnd *graphics = AsGraphicsWnd(window)) {
    SetActiveGraphicsWnd(graphics, false);
    return;
  }
  m_activeGraphicsWnd = window;
  if (window && !m_graphicsWindows.contains(window))
    m_graphicsWindows.append(window);
  UpdateActiveHandleSnapshot();
}

void ZuiMainWnd::SetActiveGraphicsWnd(ZuiGraphicsWnd *window, bool force) {
  if (!window)
    return;
  const bool debug = m_debugWindowMode && window->IsDebugWindow();
  QList<QPointer<QWidget>> &list = debug ? m_debugGraphicsWindows : m_graphicsWindows;
  QPointer<QWidget> &active = debug ? m_activeDebugGraphicsWnd : m_activeGraphicsWnd;
  ZuiGraphicsWnd *previous = AsGraphicsWnd(active);
  if (previous && previous != window)
    previous->UpdateActiveState(false, false);
  if (previous != window && m_recordInteractions) {
    // The program is to send its output where the user now looks.
    std::string handle;
    window->GetWindowHandle().ToString(handle, 1, ZenTuple::TextUtf8, "[", ",", "]", '\'');
    window->InsertGeneratedCodeLine("dev_set_window", 2, handle);
  }
  list.removeAll(QPointer<QWidget>(window));
  list.append(window);
  if (previous != window) {
    window->UpdateActiveState(true, force);
    active = window;
    UpdateActiveHandleSnapshot();
    window->NotifyChange(2003);
  } else if (debug && m_activationByButton) {
    // The Active button of the active debug window switches it off: the
    // output falls back to the active ordinary window.
    window->UpdateActiveState(false, true);
    active = nullptr;
    UpdateActiveHandleSnapshot();
  } else {
    window->UpdateActiveState(true, force);
  }
}

void ZuiMainWnd::ActivateByButton(ZuiGraphicsWnd *window) {
  SetActivationByButton(true);
  SetActiveGraphicsWnd(window, true);
  SetActivationByButton(false);
}

ZuiGraphicsWnd *ZuiMainWnd::FindGraphicsWndByHandle(const ZenTuple &handle) const {
  if (handle.length != 1)
    return nullptr;
  for (const QPointer<QWidget> &widget : m_graphicsWindows)
    if (ZuiGraphicsWnd *window = AsGraphicsWnd(widget))
      if (SameHandle(window->GetWindowHandle(), handle))
        return window;
  return nullptr;
}

bool ZuiMainWnd::CloseGraphicsWndByHandle(const ZenTuple &handle) {
  ZuiGraphicsWnd *window = FindGraphicsWndByHandle(handle);
  if (!window)
    return false;
  if (ZuiWindowManager::GetSubWindow(window))
    ZuiWindowManager::CloseSubWindow(window, true);
  else
    window->close();
  return true;
}

int ZuiMainWnd::ActivateGraphicsWndByHandle(const ZenTuple &handle) {
  ZuiGraphicsWnd *window = FindGraphicsWndByHandle(handle);
  if (!window)
    return 1;
  SetActiveGraphicsWnd(window, false);
  return 0;
}

void ZuiMainWnd::RemoveGraphicsWnd(QWidget *widget) {
  // Called from the window's destructor: compare addresses only.
  const bool debug = std::any_of(m_debugGraphicsWindows.begin(), m_debugGraphicsWindows.end(),
                                 [widget](const QPointer<QWidget> &w) { return w.data() == widget; }) ||
                     m_activeDebugGraphicsWnd.data() == widget;
  QList<QPointer<QWidget>> &list = debug ? m_debugGraphicsWindows : m_graphicsWindows;
  QPointer<QWidget> &current = debug ? m_activeDebugGraphicsWnd : m_activeGraphicsWnd;
  const bool wasActive = current.data() == widget;
  for (int i = list.size() - 1; i >= 0; --i)
    if (list[i].isNull() || list[i].data() == widget)
      list.removeAt(i);
  if (!wasActive)
    return;
  current = list.isEmpty() ? nullptr : list.last().data();
  ZuiGraphicsWnd *active = AsGraphicsWnd(current);
  if (active)
    active->UpdateActiveState(true, false);
  UpdateActiveHandleSnapshot();
  // The publisher takes the context over: it must live on the heap.
  ZuiGraphicsWndLink::Publisher().NotifyObject(2003, active);
}

void ZuiMainWnd::DisplayInGraphicsWnd(Zkey object, const QString &title, int mode, Zlong index, Zlong channel,
                                      const QString &selection) {
  ZuiGraphicsWnd *target = GetActiveGraphicsWnd();
  if (!target) {
    GraphicsWndSlot();
    target = GetActiveGraphicsWnd();
  }
  if (!target)
    return;
  target->ShowObjectOnRequest(object, title.toStdString(), mode);
  if (mode != 0 || !m_recordInteractions)
    return;
  if (selection.isEmpty()) {
    target->InsertGeneratedCodeLine("dev_display", 0, title.toStdString());
    return;
  }
  ZuiGeneratedLines lines;
  target->GenDisplayCode(lines, selection.toStdString(), channel, index);
  target->InsertGeneratedCodeLines(lines);
}

void ZuiMainWnd::ResetGraphicsWnds() {
  if (ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault())
    ZuiGraphicsContext::InitDefault(defaults);
  QList<QPointer<QWidget>> windows = m_graphicsWindows;
  QPointer<QWidget> kept;
  bool keptDocked = false;
  QList<QWidget *> closing;
  for (const QPointer<QWidget> &widget : windows) {
    if (!widget)
      continue;
    ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(widget);
    const bool docked = sub && !sub->isFloating();
    if (docked && !keptDocked) {
      if (kept)
        closing.append(kept);
      kept = widget;
      keptDocked = true;
      if (ZuiGraphicsWnd *graphics = AsGraphicsWnd(widget))
        graphics->ClearIfUpdating();
    } else if (!kept) {
      kept = widget;
    } else {
      closing.append(widget);
    }
  }
  m_graphicsWindows.clear();
  if (kept)
    m_graphicsWindows.append(kept);
  for (QWidget *widget : closing) {
    if (ZuiWindowManager::GetSubWindow(widget))
      ZuiWindowManager::CloseSubWindow(widget, true);
    else
      widget->close();
  }
  if (m_activeGraphicsWnd != kept) {
    m_activeGraphicsWnd = kept;
    if (ZuiGraphicsWnd *graphics = GetActiveGraphicsWnd())
      graphics->UpdateActiveState(true, false);
    UpdateActiveHandleSnapshot();
  }
}

void ZuiMainWnd::EnterDebugWindowMode() {
  if (m_graphicsWindows.isEmpty())
    return;
  QList<QPointer<QWidget>> moved;
  for (const QPointer<QWidget> &widget : QList<QPointer<QWidget>>(m_graphicsWindows)) {
    ZuiGraphicsWnd *window = AsGraphicsWnd(widget);
    ZuiSubWindow *sub = window ? ZuiWindowManager::GetSubWindow(window) : nullptr;
    if (!window || window->IsInCanvas() || !sub || sub->isFloating())
      continue;
    window->SetDebugWindow(true);
    m_debugGraphicsWindows.append(widget);
    moved.append(widget);
    if (window->FindAction(QStringLiteral("actionActive"))->isChecked()) {
      SetActiveGraphicsWnd(window, true);
      if (m_activeGraphicsWnd == widget)
        m_activeGraphicsWnd = nullptr;
    }
  }
  for (const QPointer<QWidget> &widget : moved)
    m_graphicsWindows.removeAll(widget);
  if (m_graphicsWindows.isEmpty())
    m_activeGraphicsWnd = nullptr;
  else if (ZuiGraphicsWnd *last = AsGraphicsWnd(m_graphicsWindows.last()))
    SetActiveGraphicsWnd(last, true);
  UpdateActiveHandleSnapshot();
}

void ZuiMainWnd::LeaveDebugWindowMode() {
  if (m_debugGraphicsWindows.isEmpty())
    return;
  QPointer<QWidget> chosen = m_activeGraphicsWnd ? m_activeGraphicsWnd
                             : m_activeDebugGraphicsWnd ? m_activeDebugGraphicsWnd
                                                        : m_debugGraphicsWindows.last();
  for (const QPointer<QWidget> &widget : m_debugGraphicsWindows) {
    ZuiGraphicsWnd *window = AsGraphicsWnd(widget);
    if (!window)
      continue;
    window->SetDebugWindow(false);
    if (window->FindAction(QStringLiteral("actionActive"))->isChecked())
      window->UpdateActiveState(false, false);
    m_graphicsWindows.append(widget);
  }
  m_debugGraphicsWindows.clear();
  m_activeDebugGraphicsWnd = nullptr;
  if (ZuiGraphicsWnd *window = AsGraphicsWnd(chosen)) {
    m_activeGraphicsWnd = nullptr;
    SetActiveGraphicsWnd(window, true);
  }
  UpdateActiveHandleSnapshot();
}

void ZuiMainWnd::ClearActiveGraphicsWnd() {
  if (ZuiGraphicsWnd *active = GetActiveGraphicsWnd())
    active->ClearSlot();
}
