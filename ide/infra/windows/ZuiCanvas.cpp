#include "windows/ZuiCanvas.h"

#include "windows/ZuiCanvasChrome.h"
#include "windows/ZuiCanvasGraphicsView.h"
#include "windows/ZuiCanvasWindow.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWindowManager.h"

#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "themes/ZuiTheme.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
ZuiCanvas *TheCanvas = nullptr;
constexpr int GridSpacing = 50;
constexpr int HighlightRole = 1;

int RegisterCanvasSettings() {
  return ZuiSettingMngr::QueueRegistration([] { ZuiCanvas::WndSettings registration(nullptr); });
}
const int CanvasSettingsQueued = RegisterCanvasSettings();

QWidget *ActiveGraphicsWindow() {
  ZuiWindowHost *host = ZuiWindowManager::Host();
  return host ? host->GetActiveGraphicsWnd() : nullptr;
}
} // namespace

const QRectF ZuiCanvas::DraggingRect(-500000, -500000, 1000000, 1000000);

ZuiCanvas::WndSettings::WndSettings(ZuiCanvas *canvas)
    : ZuiWndSettings<ZuiCanvas>(QStringLiteral("ZuiCanvas"), canvas, true) {
  RegisterGeometry(QPoint(50, 75), QSize(0, 0));
}

ZuiCanvas *ZuiCanvas::Instance(int openMode) {
  if (!TheCanvas)
    TheCanvas = new ZuiCanvas(openMode);
  return TheCanvas;
}

ZuiCanvas *ZuiCanvas::Existing() { return TheCanvas; }

ZuiCanvas::ZuiCanvas(int openMode) : QWidget(nullptr), m_openMode(openMode) {
  (void)CanvasSettingsQueued;
  m_settings = std::make_unique<WndSettings>(this);
  m_view = new ZuiCanvasGraphicsView(20, 20, 20, 20, nullptr);
  m_scene = new QGraphicsScene(this);
  setWindowTitle(tr("Canvas"));
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("do_not_close_wnd_on_esc", true);
  m_view->setScene(m_scene);
  m_view->setDragMode(QGraphicsView::ScrollHandDrag);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  m_view->SetGrid(GridSpacing, QColor(128, 128, 128));
  SetGridVisible(true);
  m_view->centerOn(0, 0);
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  connect(m_view, &ZuiCanvasGraphicsView::DragStarted, this, &ZuiCanvas::OnDragStarted);
  connect(m_view, &ZuiCanvasGraphicsView::DragStopped, this, &ZuiCanvas::OnDragStopped);
  connect(m_view, &ZuiCanvasGraphicsView::GraphicsViewContextMenuSignal, this, [this](QPoint pos) {
    if (m_contextMenu)
      m_contextMenu->exec(pos);
  });
  connect(m_view, &ZuiCanvasGraphicsView::KeyPressEventSignal, this, [this](QKeyEvent *event) {
    if (ZuiCanvasWindow *window = AsCanvasWindow(GetActiveWindow()))
      window->HandleKeyPress(event);
  });
  connect(m_view, &ZuiCanvasGraphicsView::KeyReleaseEventSignal, this, [this](QKeyEvent *event) {
    if (ZuiCanvasWindow *window = AsCanvasWindow(GetActiveWindow()))
      window->HandleKeyRelease(event);
  });
  connect(m_view, &ZuiCanvasGraphicsView::SetSceneRectRequest, this, [this](QRectF rect) {
    if (rect.isNull())
      KeepView();
    else
      SetSceneRect(rect);
  });

  ZuiSettingsStore store;
  if (!m_settings->GetStoredSize(store).isValid() || m_settings->GetStoredSize(store).isEmpty()) {
    const QRect area = ZuiScreenMngr::GetMainWndScreenRect();
    const QPoint offset = area.contains(area.topLeft() + QPoint(50, 75)) ? QPoint(50, 75) : QPoint(0, 0);
    setGeometry(area.intersected(QRect(area.topLeft() + offset, QSize(1280, 800))));
  } else {
    m_settings->RestoreSettings(&store);
  }
  setObjectName(QStringLiteral("ZuiCanvas"));
}

ZuiCanvas::~ZuiCanvas() {
  for (QGraphicsItem *item : m_scene->items())
    if (auto *bar = dynamic_cast<ZuiCanvasTitleBarItem *>(item))
      bar->disconnect(this);
  m_scene->clear();
  if (TheCanvas == this)
    TheCanvas = nullptr;
  m_settings.reset();
}

QList<ZuiGraphicsProxyWidget *> ZuiCanvas::Proxies() const {
  QList<ZuiGraphicsProxyWidget *> result;
  for (QGraphicsItem *item : m_scene->items(Qt::DescendingOrder))
    if (auto *proxy = dynamic_cast<ZuiGraphicsProxyWidget *>(item))
      result.append(proxy);
  return result;
}

ZuiGraphicsProxyWidget *ZuiCanvas::FindProxy(QWidget *window) const {
  if (!window)
    return nullptr;
  for (ZuiGraphicsProxyWidget *proxy : Proxies())
    if (proxy->GetFrame() && proxy->GetFrame()->Widget() == window)
      return proxy;
  return nullptr;
}

ZuiCanvasTitleBarItem *ZuiCanvas::TitleBarOf(ZuiGraphicsProxyWidget *proxy) const {
  return proxy ? dynamic_cast<ZuiCanvasTitleBarItem *>(proxy->parentItem()) : nullptr;
}

void ZuiCanvas::KeepView() {
  const QPointF centre = m_view->VisibleSceneRect(false).center();
  Refit();
  m_view->centerOn(centre);
}

// Windows ----------------------------------------------------------------------

void ZuiCanvas::AddWindow(QWidget *window, const QRect &geometry, bool geometryIsDisplaySize) {
  if (!window || ContainsWindow(window))
    return;
  if (m_windows.isEmpty())
    m_zCounter = 0;
  ZuiCanvasWindow *canvasWindow = AsCanvasWindow(window);
  if (canvasWindow)
    canvasWindow->ShowToolbars(false);
  auto *bar = new ZuiCanvasTitleBarItem(nullptr);
  auto *frame = new ZuiCanvasFrame(m_view, window);
  auto *proxy = new ZuiGraphicsProxyWidget(frame, bar);
  frame->GetSizeGrip()->setVisible(m_framesShown);
  bar->SetProxy(proxy);
  UpdateTitleBar(proxy);
  ApplyFrameMode(proxy);
  if (canvasWindow)
    canvasWindow->ShowToolbars(m_toolbarsShown);
  m_scene->addItem(bar);
  if (geometryIsDisplaySize && canvasWindow)
    canvasWindow->SetWindowExtents(-1, -1, geometry.width(), geometry.height());
  else if (!geometry.isNull())
    window->window()->setGeometry(geometry);

  const QRectF visible = m_view->VisibleSceneRect(false);
  QPointF pos;
  if (canvasWindow && canvasWindow->HasCanvasPosition())
    pos = canvasWindow->GetCanvasPosition();
  else if (WindowFitsInto(proxy, visible))
    pos = m_view->mapToScene(m_view->viewport()->rect().center()) -
          QPointF(int(proxy->size().width()) / 2, int(proxy->size().height()) / 2);
  else
    pos = visible.topLeft() + QPointF(20, 20);
  proxy->setPos(pos);
  if (!m_windows.contains(window))
    m_windows.append(window);
  MakeProxyActive(proxy);
  if (m_autoCenter)
    EnsureProxyVisible(proxy);
  ProcessPendingEvents(false);
  if (!geometry.isNull()) {
    UpdateTitleBar(proxy);
    if (m_autoZoomOut && m_view->NeedsAutoFit(1))
      Refit();
  }

  connect(bar, &QObject::destroyed, this, [this] {
    if (m_autoZoomIn && m_view->GetZoom() < 100.0)
      Refit();
    if (m_windows.isEmpty())
      ResetLayout();
  });
  connect(bar, &ZuiCanvasTitleBarItem::DragStart, this, [this, bar] {
    SetDragging(true);
    MakeProxyActive(bar->GetProxy());
  });
  connect(bar, &ZuiCanvasTitleBarItem::DragStop, this, [this, bar] {
    SetDragging(false);
    HighlightProxy(bar->GetProxy());
  });
  connect(frame->GetSizeGrip(), &ZuiCanvasSizeGrip::ResizeStart, this, [this] { SetDragging(true); });
  connect(frame->GetSizeGrip(), &ZuiCanvasSizeGrip::ResizeStop, this, [this] {
    SetDragging(false);
    Refit();
  });
  connect(proxy, &QGraphicsWidget::geometryChanged, this, [this, proxy] {
    UpdateTitleBar(proxy);
    KeepView();
  });
  connect(proxy, &ZuiGraphicsProxyWidget::PositionChanged, this, [this] {
    KeepView();
    m_scene->update();
  });
  connect(proxy, &ZuiGraphicsProxyWidget::ActiveChanged, this, [this](ZuiGraphicsProxyWidget *changed) {
    if (changed == ProxyUnderCursor())
      MakeProxyActive(changed);
  });
}

void ZuiCanvas::RemoveWindow(QWidget *window) {
  ClearHighlights();
  ZuiGraphicsProxyWidget *proxy = FindProxy(window);
  if (!proxy)
    return;
  if (ZuiCanvasWindow *canvasWindow = AsCanvasWindow(window))
    canvasWindow->SetCanvasPosition(proxy->scenePos());
  // The window lives on: take it out of the frame before the chrome goes.
  window->setParent(nullptr);
  ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy);
  m_windows.removeAll(window);
  if (bar) {
    bar->disconnect(this);
    m_scene->removeItem(bar);
    bar->deleteLater();
  }
  QList<QWidget *> remaining;
  for (const QPointer<QWidget> &w : qAsConst(m_windows))
    if (w)
      remaining.append(w);
  UpdateWindowList(remaining);
  if (m_autoZoomIn && m_view->GetZoom() < 100.0)
    Refit();
  if (m_windows.isEmpty())
    ResetLayout();
}

void ZuiCanvas::UpdateWindowList(const QList<QWidget *> &windows) {
  m_windows.clear();
  QWidget *active = ActiveGraphicsWindow();
  for (QWidget *window : windows) {
    if (!ContainsWindow(window))
      continue;
    m_windows.append(window);
    if (window == active) {
      ZuiGraphicsProxyWidget *proxy = FindProxy(window);
      RaiseProxy(proxy);
      HighlightProxy(proxy);
      break;
    }
  }
  if (m_windows.isEmpty())
    ResetLayout();
}

void ZuiCanvas::ResizeWindow(QWidget *window, const QSize &size) {
  if (ZuiGraphicsProxyWidget *proxy = FindProxy(window))
    proxy->resize(size);
}

void ZuiCanvas::SetWindowCursor(QWidget *window, const QCursor &cursor) {
  if (ZuiGraphicsProxyWidget *proxy = FindProxy(window))
    proxy->setCursor(cursor);
}

// Activation and stacking ----------------------------------------------------------

void ZuiCanvas::MakeProxyActive(ZuiGraphicsProxyWidget *proxy) {
  if (!proxy)
    return;
  if (m_framesShown && proxy->GetFrame())
    proxy->GetFrame()->GetSizeGrip()->raise();
  if (proxy->GetFrame() && proxy->GetFrame()->IsActive())
    return;
  RaiseProxy(proxy);
  HighlightProxy(proxy);
  m_scene->update();
}

void ZuiCanvas::RaiseProxy(ZuiGraphicsProxyWidget *proxy) {
  if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
    bar->setZValue(++m_zCounter);
}

void ZuiCanvas::HighlightProxy(ZuiGraphicsProxyWidget *proxy) {
  ClearHighlights();
  if (!proxy)
    return;
  if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
    bar->setBrush(QBrush(GetDefaultThemeColor(HighlightRole)));
  if (proxy->GetFrame())
    proxy->GetFrame()->SetActive(true);
  m_activeProxy = proxy;
  if (m_autoCenter && !m_dragging)
    EnsureProxyVisible(proxy);
}

void ZuiCanvas::ClearHighlights() {
  for (ZuiGraphicsProxyWidget *proxy : Proxies()) {
    if (proxy->GetFrame())
      proxy->GetFrame()->SetActive(false);
    if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
      bar->setBrush(QBrush(Qt::gray));
  }
  m_scene->update();
}

void ZuiCanvas::ActivateWindow(QWidget *window) {
  ZuiGraphicsProxyWidget *proxy = FindProxy(window);
  if (!proxy) {
    ClearHighlights();
    return;
  }
  MakeProxyActive(proxy);
  EnsureProxyVisible(proxy);
}

void ZuiCanvas::SetCanvasFocused(bool focused) {
  if (focused == m_canvasFocused)
    return;
  m_canvasFocused = focused;
  if (focused) {
    if (m_activeProxy && m_activeProxy->GetFrame())
      m_activeProxy->GetFrame()->SetActive(false);
    MakeProxyActive(m_activeProxy);
  } else {
    ClearHighlights();
  }
}

QWidget *ZuiCanvas::GetActiveWindow() const {
  return m_activeProxy && m_activeProxy->GetFrame() ? m_activeProxy->GetFrame()->Widget() : nullptr;
}

ZuiGraphicsProxyWidget *ZuiCanvas::ProxyUnderCursor() const {
  const QPoint pos = m_view->mapFromGlobal(QCursor::pos());
  for (QGraphicsItem *item : m_view->items(pos))
    if (auto *proxy = dynamic_cast<ZuiGraphicsProxyWidget *>(item))
      return proxy;
  return nullptr;
}

// Scene rectangle, fitting and centring ------------------------------------------------

QRectF ZuiCanvas::ContentRect(bool assumeScrollBars) const {
  QRectF rect = m_scene->itemsBoundingRect();
  if (!m_autoCenter)
    rect = rect.united(m_view->VisibleSceneRect(assumeScrollBars));
  return rect;
}

void ZuiCanvas::SetSceneRect(const QRectF &rect) {
  if (m_sceneRectFrozen)
    return;
  if (!m_dragging)
    AutoFit();
  m_scene->setSceneRect(m_dragging ? DraggingRect : rect);
}

void ZuiCanvas::AutoFit() {
  if (m_autoZoomOut && m_autoZoomIn)
    m_view->FitAllInView();
  else if (m_autoZoomOut)
    m_view->AutoFit(1);
  else if (m_autoZoomIn)
    m_view->AutoFit(0);
}

void ZuiCanvas::ApplyAutoCenter() {
  if (m_autoCenter) {
    if (m_view->alignment() != Qt::AlignCenter)
      m_view->setAlignment(Qt::AlignCenter);
    EnsureProxyVisible(m_activeProxy);
    Refit();
  } else {
    Refit();
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

void ZuiCanvas::EnsureProxyVisible(ZuiGraphicsProxyWidget *proxy) {
  if (m_autoZoomOut || !proxy)
    return;
  const QRectF visible = m_view->VisibleSceneRect(false);
  if (WindowFitsInto(proxy, visible)) {
    QRectF area = proxy->sceneBoundingRect();
    if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
      area = area.united(bar->sceneBoundingRect());
    m_view->ensureVisible(area, 0, 0);
  } else {
    m_view->ensureVisible(QRectF(proxy->scenePos(), visible.size()), 0, 0);
  }
}

bool ZuiCanvas::WindowFitsInto(ZuiGraphicsProxyWidget *proxy, const QRectF &rect) const {
  ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy);
  if (!bar)
    return false;
  const QRectF all = bar->boundingRect().united(bar->childrenBoundingRect());
  return all.width() <= rect.width() && all.height() <= rect.height();
}

void ZuiCanvas::ResetLayout() {
  if (m_windows.size() == 1)
    if (ZuiGraphicsProxyWidget *proxy = FindProxy(m_windows.first())) {
      proxy->setPos(0, 0);
      if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
        bar->setPos(0, 0);
    }
  const QRectF b = m_scene->itemsBoundingRect().adjusted(-20, -20, 0, 0);
  const QRectF v = m_view->VisibleSceneRect(false);
  const QRectF e(-20, -20, v.width(), v.height());
  SetSceneRect(b.contains(e) ? b : e);
  m_view->ensureVisible(QRectF(-20, -20, 40, 40), 0, 0);
  const QRectF second = m_view->VisibleSceneRect(false);
  Refit();
  m_view->centerOn(second.center());
  if (m_autoCenter)
    ApplyAutoCenter();
}

void ZuiCanvas::ApplyDeferredRefit() {
  if (!m_refitPending)
    return;
  m_refitPending = false;
  ProcessPendingEvents(false);
  const QRectF visible = m_view->VisibleSceneRect(false);
  Refit();
  if (!m_autoZoomOut)
    m_view->centerOn(visible.center());
  for (const QPointer<QWidget> &window : qAsConst(m_windows)) {
    if (!window)
      continue;
    window->update();
    if (window == ActiveGraphicsWindow() && m_autoCenter)
      EnsureWindowVisible(window);
  }
}

// Reactions ------------------------------------------------------------------------------

void ZuiCanvas::OnDragStarted() {
  for (QGraphicsItem *item : m_scene->items())
    item->setAcceptedMouseButtons(Qt::NoButton);
  const QPointF centre = m_view->VisibleSceneRect(false).center();
  const bool out = m_autoZoomOut, in = m_autoZoomIn;
  m_autoZoomOut = m_autoZoomIn = false;
  if (!m_view->horizontalScrollBar()->isVisible())
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!m_view->verticalScrollBar()->isVisible())
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetSceneRect(DraggingRect);
  m_view->centerOn(centre);
  m_autoZoomOut = out;
  m_autoZoomIn = in;
}

void ZuiCanvas::OnDragStopped() {
  const bool out = m_autoZoomOut, in = m_autoZoomIn;
  m_autoZoomOut = m_autoZoomIn = false;
  SetSceneRect(ContentRect(false));
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (QGraphicsItem *item : m_scene->items())
    item->setAcceptedMouseButtons(Qt::AllButtons);
  m_autoZoomOut = out;
  m_autoZoomIn = in;
}

void ZuiCanvas::SetDragging(bool on) {
  if (on == m_dragging)
    return;
  m_dragging = on;
  m_scene->blockSignals(on);
  Refit();
  ProcessPendingEvents(false);
}

void ZuiCanvas::UpdateTitleBar(ZuiGraphicsProxyWidget *proxy) {
  if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
    bar->UpdateGeometry();
}

// Options and resizing -----------------------------------------------------------------------

void ZuiCanvas::SetGridVisible(bool on) {
  m_gridShown = on;
  m_view->SetGridVisible(on);
}

void ZuiCanvas::ShowWindowToolbars(bool on) {
  if (on == m_toolbarsShown)
    return;
  m_toolbarsShown = on;
  for (const QPointer<QWidget> &window : qAsConst(m_windows)) {
    ZuiCanvasWindow *canvasWindow = AsCanvasWindow(window);
    if (!canvasWindow)
      continue;
    const QRect display = canvasWindow->GetDisplayGeometry();
    canvasWindow->ShowToolbars(on);
    ProcessPendingEvents(false);
    canvasWindow->SetWindowExtents(-1, -1, display.width(), display.height());
  }
  Refit();
}

void ZuiCanvas::ShowWindowFrames(bool on) {
  if (on == m_framesShown)
    return;
  if (on)
    m_view->SetSceneMargins(20, 0, 20, 20);
  else
    m_view->SetSceneMargins(20, 20, 20, 20);
  m_framesShown = on;
  for (ZuiGraphicsProxyWidget *proxy : Proxies())
    ApplyFrameMode(proxy);
  Refit();
}

void ZuiCanvas::ApplyFrameMode(ZuiGraphicsProxyWidget *proxy) {
  if (ZuiCanvasTitleBarItem *bar = TitleBarOf(proxy))
    bar->SetFrameMode(m_framesShown ? 2 : 1);
  if (proxy && proxy->GetFrame()) {
    ZuiCanvasSizeGrip *grip = proxy->GetFrame()->GetSizeGrip();
    grip->setVisible(m_framesShown);
    if (m_framesShown)
      grip->raise();
  }
}

void ZuiCanvas::SetAutoCenterWindows(bool on) {
  m_autoCenter = on;
  ApplyAutoCenter();
}

void ZuiCanvas::SetAutoZoomOut(bool on) {
  m_autoZoomOut = on;
  m_view->SetZoomLabelEnabled(!(m_autoZoomOut && m_autoZoomIn));
  const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  if (on && m_view->NeedsAutoFit(1))
    AutoFit();
  m_view->setHorizontalScrollBarPolicy(policy);
  m_view->setVerticalScrollBarPolicy(policy);
}

void ZuiCanvas::SetAutoZoomIn(bool on) {
  m_autoZoomIn = on;
  m_view->SetZoomLabelEnabled(!(m_autoZoomOut && m_autoZoomIn));
  if (m_view->GetZoom() < 100.0)
    AutoFit();
}

void ZuiCanvas::FitAllWindowsInView() { m_view->FitAllInView(); }

void ZuiCanvas::SetContextMenuActions(const QList<QAction *> &actions) {
  if (actions.isEmpty() && m_contextMenu)
    delete m_contextMenu;
  if (!m_contextMenu)
    m_contextMenu = new QMenu(m_view);
  m_contextMenu->clear();
  m_contextMenu->addActions(actions);
}

void ZuiCanvas::resizeEvent(QResizeEvent *event) {
  if (!m_windows.isEmpty() && !m_resizeSuppressed) {
    if (m_autoZoomIn && m_view->GetZoom() < 100.0)
      AutoFit();
    else if (m_autoZoomOut && m_view->NeedsAutoFit(1))
      AutoFit();
  }
  QWidget::resizeEvent(event);
}
