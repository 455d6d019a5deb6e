#include "windows/ZuiCanvasGraphicsView.h"

#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "infra/shortcuts/ZuiShortcutMngr.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr double MaxZoom = 500.0;
constexpr double MinZoom = 10.0;

// The zoom rounded half away from zero, never below 0.11.
double RoundedZoom(double zoom) {
  double x = std::round(zoom);
  return x < 0.1 ? 0.11 : x;
}
} // namespace

ZuiCanvasGraphicsView::ZuiCanvasGraphicsView(int left, int top, int right, int bottom, QWidget *parent)
    : QGraphicsView(parent), m_margins{left, top, right, bottom} {
  m_zoomLabel = new QPushButton(this);
  installEventFilter(this);
  horizontalScrollBar()->installEventFilter(this);
  verticalScrollBar()->installEventFilter(this);
  setObjectName(QStringLiteral("ZuiCanvasGraphicsView"));
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  UpdateZoomLabelSize();
  m_zoomLabel->hide();
  connect(m_zoomLabel, &QPushButton::clicked, this, &ZuiCanvasGraphicsView::ResetZoomSlot);

  auto *zoomIn = new QAction(this);
  zoomIn->setObjectName(QStringLiteral("actionZoomIn"));
  zoomIn->setShortcutContext(Qt::WidgetShortcut);
  addAction(zoomIn);
  connect(zoomIn, &QAction::triggered, this, [this] { ZoomInSlot(QGraphicsView::AnchorViewCenter); });
  auto *zoomOut = new QAction(this);
  zoomOut->setObjectName(QStringLiteral("actionZoomOut"));
  zoomOut->setShortcutContext(Qt::WidgetShortcut);
  addAction(zoomOut);
  connect(zoomOut, &QAction::triggered, this, [this] { ZoomOutSlot(QGraphicsView::AnchorViewCenter); });
  if (ZuiSettingMngr::Existing())
    ZuiShortcutMngr::Instance()->RegisterWindow(this);

  if (ZuiSettingMngr::Existing())
    ZuiSettingMngr::Instance()->AddSettingSubscribed(nullptr, QStringLiteral("MainFont"), this,
                                                     &ZuiCanvasGraphicsView::OnMainFontChanged, QFont());
}

ZuiCanvasGraphicsView::~ZuiCanvasGraphicsView() { UnsubscribeAll(); }

void ZuiCanvasGraphicsView::SetSceneMargins(int left, int top, int right, int bottom) {
  m_margins[0] = left;
  m_margins[1] = top;
  m_margins[2] = right;
  m_margins[3] = bottom;
}

void ZuiCanvasGraphicsView::SetGrid(int spacing, const QColor &color) {
  m_gridSpacing = spacing;
  m_gridColor = color;
}

void ZuiCanvasGraphicsView::SetGridVisible(bool on) {
  if (on == m_gridShown)
    return;
  m_gridShown = on;
  if (scene())
    scene()->update();
}

QRectF ZuiCanvasGraphicsView::ItemsRect() const {
  return scene() ? scene()->itemsBoundingRect() : QRectF();
}

void ZuiCanvasGraphicsView::SetScale(double scale) {
  QTransform t = transform();
  setTransform(QTransform(scale, t.m12(), t.m13(), t.m21(), scale, t.m23(), t.m31(), t.m32(), t.m33()));
}

QRectF ZuiCanvasGraphicsView::VisibleSceneRect(bool assumeScrollBars) const {
  int w = maximumViewportSize().width();
  int h = maximumViewportSize().height();
  if (verticalScrollBar()->isVisible() || assumeScrollBars)
    w -= verticalScrollBar()->sizeHint().width();
  if (horizontalScrollBar()->isVisible() || assumeScrollBars)
    h -= horizontalScrollBar()->sizeHint().height();
  return mapToScene(QRect(0, 0, qMax(w, 0), qMax(h, 0))).boundingRect();
}

void ZuiCanvasGraphicsView::FitSceneKeepingAspect() {
  const QRectF items = ItemsRect().adjusted(-m_margins[0], -m_margins[1], m_margins[2], m_margins[3]);
  if (scene())
    scene()->setSceneRect(items);
  fitInView(items, Qt::KeepAspectRatio);
}

void ZuiCanvasGraphicsView::LimitScaleAndShowZoom() {
  if (transform().m11() > 1.0)
    SetScale(1.0);
  m_zoom = transform().m11() * 100.0;
  UpdateZoomLabel();
}

void ZuiCanvasGraphicsView::FitAllInView() {
  FitSceneKeepingAspect();
  LimitScaleAndShowZoom();
}

void ZuiCanvasGraphicsView::AutoFit(int mode) {
  const QRectF visible = VisibleSceneRect(false);
  const double before = transform().m11();
  FitSceneKeepingAspect();
  const double after = transform().m11();
  if ((mode == 0 && after < before) || (mode == 1 && after > before)) {
    SetScale(before);
    centerOn(visible.center());
  }
  LimitScaleAndShowZoom();
}

bool ZuiCanvasGraphicsView::NeedsAutoFit(int mode) {
  if (mode == 0)
    return m_zoom < 100.0;
  return !VisibleSceneRect(false).contains(ItemsRect());
}

void ZuiCanvasGraphicsView::SetZoomLabelEnabled(bool on) { m_zoomLabel->setEnabled(on); }

void ZuiCanvasGraphicsView::UpdateZoomLabel() {
  if (m_zoom >= 1.0)
    m_zoomLabel->setText(QString::number(m_zoom, 'f', 0) + QLatin1Char('%'));
  else
    m_zoomLabel->setText(QStringLiteral(" < 1%"));
  m_zoomLabel->setVisible(m_zoom != 100.0);
}

void ZuiCanvasGraphicsView::UpdateZoomLabelSize() {
  QFont font = QApplication::font();
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    font = ReadSettingFont(store, QStringLiteral("MainFont"));
  }
  const QFontMetrics metrics(font);
  m_zoomLabel->setFixedHeight(metrics.height() + 6);
  m_zoomLabel->setFixedWidth(metrics.horizontalAdvance(QStringLiteral(" 888%")));
}

void ZuiCanvasGraphicsView::OnMainFontChanged(ZuiSettingChangeContext *) {
  UpdateZoomLabelSize();
  m_zoomLabel->move(width() - (m_zoomLabel->width() + verticalScrollBar()->width()),
                    height() - (m_zoomLabel->height() + horizontalScrollBar()->height()));
}

QGraphicsItem *ZuiCanvasGraphicsView::TopItemAt(const QPoint &point) const {
  const QList<QGraphicsItem *> found = items(point);
  return found.isEmpty() ? nullptr : found.first();
}

void ZuiCanvasGraphicsView::ZoomInSlot(QGraphicsView::ViewportAnchor anchor) {
  if (!hasFocus() || m_zoom >= MaxZoom)
    return;
  const double x = RoundedZoom(m_zoom);
  const double a = x < 10 ? x : x - std::fmod(std::trunc(x), 10.0);
  const double b = a >= 10 ? 10 : a >= 1 ? 1 : a >= 0.1 ? 0.1 : 0;
  setTransformationAnchor(anchor);
  scale(1 + b / a, 1 + b / a);
  m_zoom = a + b;
  UpdateZoomLabel();
}

void ZuiCanvasGraphicsView::ZoomOutSlot(QGraphicsView::ViewportAnchor anchor) {
  if (!hasFocus())
    return;
  const QRect itemsInView = mapFromScene(ItemsRect().toAlignedRect()).boundingRect();
  const bool allVisible = viewport()->rect().contains(itemsInView);
  if (!(allVisible && m_zoom <= MinZoom)) {
    const double x = RoundedZoom(m_zoom);
    const double rest = std::fmod(std::trunc(x), 10.0);
    const double a = x < 10 ? x : (rest == 0 ? x : (10 + x) - rest);
    const double b = a > 10 ? 10 : a > 1 ? 1 : a > 0.1 ? 0.1 : 0;
    setTransformationAnchor(anchor);
    scale(1 - b / a, 1 - b / a);
    m_zoom = a - b;
  }
  UpdateZoomLabel();
}

void ZuiCanvasGraphicsView::ResetZoomSlot() {
  m_zoom = 100.0;
  m_zoomLabel->hide();
  SetScale(1.0);
  setFocus();
  const QRectF visible = VisibleSceneRect(false);
  const QRectF items = ItemsRect();
  emit SetSceneRectRequest(visible.contains(items) ? visible : items);
}

bool ZuiCanvasGraphicsView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    if (event->type() == QEvent::Wheel)
      return true;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
      auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouse->button() == Qt::MiddleButton && (mouse->modifiers() & Qt::ControlModifier)) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        m_forcedDrag = press;
        QMouseEvent left(event->type(), mouse->localPos(), mouse->windowPos(), mouse->screenPos(),
                         Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        if (press)
          mousePressEvent(&left);
        else
          mouseReleaseEvent(&left);
        return true;
      }
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    emit SetSceneRectRequest(QRectF());
  }
  return QGraphicsView::eventFilter(watched, event);
}

void ZuiCanvasGraphicsView::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && (event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  if ((!itemAt(event->pos()) || m_forcedDrag) && event->button() != Qt::RightButton) {
    m_dragging = true;
    emit DragStarted();
  }
  m_pressItem = TopItemAt(event->pos());
  QGraphicsView::mousePressEvent(event);
}

void ZuiCanvasGraphicsView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && (event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  if (m_dragging) {
    emit DragStopped();
    m_dragging = false;
  }
  QGraphicsView::mouseReleaseEvent(event);
}

void ZuiCanvasGraphicsView::wheelEvent(QWheelEvent *event) {
  const Qt::KeyboardModifiers live = QGuiApplication::queryKeyboardModifiers();
  const Qt::KeyboardModifiers current = QGuiApplication::keyboardModifiers();
  if (!(live & Qt::ControlModifier) && !(current & (Qt::ShiftModifier | Qt::ControlModifier))) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  bool spinningZoomsIn = false;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    spinningZoomsIn = ReadSettingBool(store, QStringLiteral("MouseSpinningZoomIn"));
  }
  const bool positive = event->angleDelta().y() > 0;
  if (positive != spinningZoomsIn)
    ZoomInSlot(QGraphicsView::AnchorUnderMouse);
  else
    ZoomOutSlot(QGraphicsView::AnchorUnderMouse);
  event->accept();
}

void ZuiCanvasGraphicsView::keyPressEvent(QKeyEvent *event) { emit KeyPressEventSignal(event); }

void ZuiCanvasGraphicsView::keyReleaseEvent(QKeyEvent *event) { emit KeyReleaseEventSignal(event); }

void ZuiCanvasGraphicsView::resizeEvent(QResizeEvent *event) {
  m_zoomLabel->move(event->size().width() - m_zoomLabel->width(),
                    event->size().height() - m_zoomLabel->height());
  QGraphicsView::resizeEvent(event);
}

void ZuiCanvasGraphicsView::contextMenuEvent(QContextMenuEvent *event) {
  QGraphicsItem *top = TopItemAt(event->pos());
  if (top != m_pressItem)
    return;
  if (top)
    QGraphicsView::contextMenuEvent(event);
  else
    emit GraphicsViewContextMenuSignal(event->globalPos());
}

void ZuiCanvasGraphicsView::drawBackground(QPainter *painter, const QRectF &exposed) {
  if (!m_gridShown || m_gridSpacing <= 0) {
    QGraphicsView::drawBackground(painter, exposed);
    return;
  }
  const int s = m_gridSpacing;
  const QRect r = exposed.toRect();
  const int x0 = (r.x() / s) * s - s;
  const int y0 = (r.y() / s) * s - s;
  const int w = r.width() + 2 * s;
  const int h = r.height() + 2 * s;
  QVector<QLine> lines;
  for (int i = 0; i <= h / s; ++i)
    lines.append(QLine(x0, y0 + i * s, x0 + w, y0 + i * s));
  for (int j = 0; j <= w / s; ++j)
    lines.append(QLine(x0 + j * s, y0, x0 + j * s, y0 + h));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  QPen pen(m_gridColor);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->drawLines(lines);
  painter->setPen(QPen(m_gridColor, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter->drawLine(0, -s / 2, 0, s / 2);
  painter->drawLine(-s / 2, 0, s / 2, 0);
  painter->restore();
}
