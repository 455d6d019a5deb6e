#include "widgets/ZuiContainers.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>

ZuiSplitter::ZuiSplitter(QWidget *parent) : QSplitter(parent) {}

void ZuiSplitter::DirectionChangeEvent() {
  const Qt::Orientation next = orientation() == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
  setOrientation(next);
  emit splitterOrientationChanged(next);
}

QSplitterHandle *ZuiSplitter::createHandle() { return new ZuiSplitterHandle(orientation(), this); }

ZuiSplitterHandle::ZuiSplitterHandle(Qt::Orientation orientation, QSplitter *splitter)
    : QSplitterHandle(orientation, splitter) {
  setToolTip(tr("Move to resize window tiles. Double click to change orientation."));
  if (auto *own = qobject_cast<ZuiSplitter *>(splitter))
    connect(this, &ZuiSplitterHandle::DoubleClicked, own, &ZuiSplitter::DirectionChangeEvent);
}

void ZuiSplitterHandle::mouseDoubleClickEvent(QMouseEvent *) { emit DoubleClicked(); }

ZuiHiddenProxyScrollBar::ZuiHiddenProxyScrollBar(Qt::Orientation orientation, QScrollBar *target,
                                                 QWidget *parent)
    : QScrollBar(orientation, parent), m_target(target) {
  setMaximumHeight(0);
  connect(this, &QScrollBar::rangeChanged, this, &ZuiHiddenProxyScrollBar::SetRangeSlot);
  connect(this, &QScrollBar::valueChanged, target, &QScrollBar::setValue);
  connect(target, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
  connect(this, &ZuiHiddenProxyScrollBar::DoAdjustSteps, this,
          &ZuiHiddenProxyScrollBar::AdjustStepsSlot, Qt::QueuedConnection);
  target->hide();
}

QSize ZuiHiddenProxyScrollBar::sizeHint() const { return QSize(QScrollBar::sizeHint().width(), 0); }

void ZuiHiddenProxyScrollBar::SetRangeSlot(int min, int max) {
  if (!m_target)
    return;
  m_target->setRange(min, max);
  emit DoAdjustSteps();
  m_target->setVisible(min != 0 || max != 0);
}

void ZuiHiddenProxyScrollBar::AdjustStepsSlot() {
  if (!m_target)
    return;
  m_target->setSingleStep(singleStep());
  m_target->setPageStep(pageStep());
}

void ZuiHiddenProxyScrollBar::showEvent(QShowEvent *event) {
  QScrollBar::showEvent(event);
  if (m_target)
    m_target->show();
}

void ZuiHiddenProxyScrollBar::hideEvent(QHideEvent *event) {
  QScrollBar::hideEvent(event);
  if (m_target)
    m_target->hide();
}

ZuiInfoLabel::ZuiInfoLabel(QWidget *parent) : QLabel(parent, Qt::ToolTip) {
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setPalette(QToolTip::palette());
  ensurePolished();
  setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
  setFrameStyle(QFrame::NoFrame);
  setAlignment(Qt::AlignLeft);
  setIndent(1);
  setWordWrap(true);
  setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
  setMouseTracking(true);
  hide();
}

void ZuiInfoLabel::ShowAt(QLabel *label, const QPoint &position, const QString &text) {
  label->setText(text);
  QSize extra(1, 0);
  const QFontMetrics metrics(label->font());
  if (metrics.descent() == 2 && metrics.ascent() > 10)
    extra.rheight() += 1;
  label->resize(label->sizeHint() + extra);
  label->move(position);
  label->updateGeometry();
  label->show();
}

void ZuiInfoLabel::paintEvent(QPaintEvent *event) {
  QStylePainter painter(this);
  QStyleOptionFrame option;
  option.initFrom(this);
  painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
  painter.end();
  QLabel::paintEvent(event);
}

void ZuiInfoLabel::resizeEvent(QResizeEvent *event) {
  QStyleHintReturnMask mask;
  QStyleOption option;
  option.initFrom(this);
  if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
    setMask(mask.region);
  QLabel::resizeEvent(event);
}

void ZuiWidget::mousePressEvent(QMouseEvent *event) {
  emit mousePressSignal(event);
  QWidget::mousePressEvent(event);
}

void ZuiWidget::keyPressEvent(QKeyEvent *event) {
  emit keyPressSignal(event);
  QWidget::keyPressEvent(event);
}

void ZuiListWidget::mouseReleaseEvent(QMouseEvent *event) {
  QListWidget::mouseReleaseEvent(event);
  emit mouseReleased(event);
}

void ZuiListWidget::leaveEvent(QEvent *event) {
  QListWidget::leaveEvent(event);
  emit mouseLeftWdg(event);
}

void ZuiListWidget::enterEvent(QEvent *event) {
  QListWidget::enterEvent(event);
  emit mouseEnteredWdg(event);
}

bool ZuiInstantToolTipManager::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ToolTip)
    if (auto *widget = qobject_cast<QWidget *>(watched))
      QToolTip::showText(QCursor::pos(), widget->toolTip(), widget);
  return QObject::eventFilter(watched, event);
}
