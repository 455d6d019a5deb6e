#include "windows/ZuiCanvasChrome.h"

#include "windows/ZuiCanvasGraphicsView.h"
#include "windows/ZuiCanvasWindow.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWindowManager.h"

#include "themes/ZuiTheme.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The interface colour of highlighted window chrome.
constexpr int HighlightRole = 1;

bool IsActiveGraphicsWindow(QWidget *window) {
  ZuiWindowHost *host = ZuiWindowManager::Host();
  return window && host && host->GetActiveGraphicsWnd() == window;
}
} // namespace

// Title bar ------------------------------------------------------------------

ZuiCanvasTitleBarItem::ZuiCanvasTitleBarItem(QGraphicsItem *parent) : QGraphicsRectItem(parent) {
  setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  setAcceptHoverEvents(true);
}

void ZuiCanvasTitleBarItem::SetFrameMode(int mode) {
  if (mode == m_frameMode || !m_proxy)
    return;
  m_frameMode = mode;
  setFlag(QGraphicsItem::ItemIsMovable, mode == 2);
  UpdateGeometry();
}

void ZuiCanvasTitleBarItem::UpdateGeometry() {
  if (!m_proxy)
    return;
  const QRectF g = m_proxy->geometry();
  QRectF bar(g.x(), g.y() - BarOffset, g.width(), BarHeight);
  if (m_frameMode != 2)
    bar.setTop(g.y()); // a degenerate rectangle that shows nothing
  setRect(bar);
}

void ZuiCanvasTitleBarItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) {
  if (m_frameMode != 2)
    return;
  painter->setRenderHint(QPainter::Antialiasing, true);
  QGraphicsRectItem::paint(painter, option, widget);
}

void ZuiCanvasTitleBarItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event) {
  setCursor(Qt::ArrowCursor);
  QGraphicsRectItem::hoverEnterEvent(event);
}

void ZuiCanvasTitleBarItem::mousePressEvent(QGraphicsSceneMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    m_pressed = true;
    emit DragStart();
  }
  QGraphicsRectItem::mousePressEvent(event);
}

void ZuiCanvasTitleBarItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
  if (m_pressed) {
    emit DragStop();
    m_pressed = false;
  }
  QGraphicsRectItem::mouseReleaseEvent(event);
}

QVariant ZuiCanvasTitleBarItem::itemChange(GraphicsItemChange change, const QVariant &value) {
  if (change == QGraphicsItem::ItemChildRemovedChange) {
    m_proxy = nullptr;
    if (scene())
      scene()->removeItem(this);
    deleteLater();
  }
  return QGraphicsRectItem::itemChange(change, value);
}

// Size grip --------------------------------------------------------------------

ZuiCanvasSizeGrip::ZuiCanvasSizeGrip(ZuiCanvasGraphicsView *view, const QSize &minimumSize, QWidget *parent)
    : QSizeGrip(parent), m_view(view), m_minimumSize(minimumSize) {}

void ZuiCanvasSizeGrip::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    emit ResizeStart();
    m_pressed = true;
    m_tracking = true;
    if (parentWidget())
      m_startGeometry = parentWidget()->geometry();
    m_pressPosition = event->globalPos();
  }
  QSizeGrip::mousePressEvent(event);
}

void ZuiCanvasSizeGrip::mouseReleaseEvent(QMouseEvent *event) {
  if (m_pressed) {
    m_pressed = false;
    emit ResizeStop();
    m_tracking = false;
    m_pressPosition = QPoint(0, 0);
  }
  QSizeGrip::mouseReleaseEvent(event);
}

void ZuiCanvasSizeGrip::mouseMoveEvent(QMouseEvent *event) {
  if (event->buttons() != Qt::LeftButton) {
    QSizeGrip::mouseMoveEvent(event);
    return;
  }
  QWidget *frame = parentWidget();
  if (!m_tracking || !frame || !m_view)
    return;
  // Mouse movement in scene units, at any zoom.
  const int height = m_startGeometry.height() + int((event->globalY() - m_pressPosition.y()) / m_view->transform().m22());
  const int width = m_startGeometry.width() + int((event->globalX() - m_pressPosition.x()) / m_view->transform().m11());
  QSize size(width, height);
  if (frame->layout())
    size = frame->layout()->closestAcceptableSize(frame, size);
  size = size.expandedTo(m_minimumSize);
  frame->setGeometry(QRect(m_startGeometry.topLeft(), size));
}

// Frame --------------------------------------------------------------------------

ZuiCanvasFrame::ZuiCanvasFrame(ZuiCanvasGraphicsView *view, QWidget *window)
    : QFrame(nullptr), m_window(window) {
  m_sizeGrip = new ZuiCanvasSizeGrip(view, window ? window->minimumSize() : QSize(), nullptr);
  m_sizeGrip->setAutoFillBackground(true);
  installEventFilter(this);
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_DeleteOnClose);
  if (window) {
    connect(window, &QObject::destroyed, this, &QObject::deleteLater);
    if (window->metaObject()->indexOfSignal("InDrawModeSignal(bool)") >= 0)
      connect(window, SIGNAL(InDrawModeSignal(bool)), this, SLOT(OnDrawModeChanged(bool)));
  }
  auto *layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (window)
    layout->addWidget(window, 0, 0);
  layout->addWidget(m_sizeGrip, 0, 0, 2, 1, Qt::AlignRight | Qt::AlignBottom);
}

bool ZuiCanvasFrame::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                          event->type() == QEvent::MouseButtonDblClick))
    return true;
  return QFrame::eventFilter(watched, event);
}

// Proxy ---------------------------------------------------------------------------

ZuiGraphicsProxyWidget::ZuiGraphicsProxyWidget(ZuiCanvasFrame *frame, QGraphicsItem *parent)
    : QGraphicsProxyWidget(parent, Qt::WindowFlags()), m_frame(frame) {
  setWidget(frame);
  setFlags(QGraphicsItem::ItemSendsScenePositionChanges);
  m_borderPen = QPen(Qt::gray, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  m_markerPen = QPen(GetCanvasFrameColor(0), 3);
}

ZuiGraphicsProxyWidget::~ZuiGraphicsProxyWidget() {
  if (m_frame) {
    // The frame goes with the proxy; the window was taken out before when
    // it is to live on.
    m_frame->deleteLater();
    m_frame = nullptr;
  }
}

void ZuiGraphicsProxyWidget::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) {
  if (!m_frame || !m_frame->Widget())
    return;
  QGraphicsProxyWidget::paint(painter, option, widget);
  painter->setRenderHint(QPainter::Antialiasing, true);
  m_borderPen.setColor(m_frame->IsActive() ? GetDefaultThemeColor(HighlightRole) : QColor(Qt::gray));
  painter->setPen(m_borderPen);
  const QRectF r = boundingRect();
  painter->drawRect(r);
  if (IsActiveGraphicsWindow(m_frame->Widget())) {
    painter->setPen(m_markerPen);
    painter->drawLine(QPointF(r.left() + 2, r.top() - 1), QPointF(r.right() - 2, r.top() - 1));
  }
}

void ZuiGraphicsProxyWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit ActiveChanged(this);
  QGraphicsProxyWidget::mouseReleaseEvent(event);
}

void ZuiGraphicsProxyWidget::contextMenuEvent(QGraphicsSceneContextMenuEvent *) {
  if (m_frame)
    if (ZuiCanvasWindow *window = AsCanvasWindow(m_frame->Widget()))
      window->ShowContextMenu();
}

QVariant ZuiGraphicsProxyWidget::itemChange(GraphicsItemChange change, const QVariant &value) {
  if (change == QGraphicsItem::ItemScenePositionHasChanged && scene()) {
    const QRectF bounds = scene()->sceneRect();
    QPointF p = value.toPointF();
    p.setX(qBound(bounds.left(), p.x(), bounds.right()));
    p.setY(qBound(bounds.top(), p.y(), bounds.bottom()));
    emit PositionChanged(p);
  }
  return QGraphicsProxyWidget::itemChange(change, value);
}
