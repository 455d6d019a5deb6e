#include "widgets/ZuiLabel.h"

#include <QPainter>

ZuiLabel::ZuiLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) { Init(); }

ZuiLabel::ZuiLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags) {
  Init();
  SetText(text);
}

void ZuiLabel::Init() {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  m_shrinkTimer.setSingleShot(true);
  connect(&m_shrinkTimer, &QTimer::timeout, this, &ZuiLabel::DecreaseWidth);
}

void ZuiLabel::SetText(const QString &text) {
  m_fullText = text;
  if (!m_growMode) {
    QLabel::setMinimumWidth(m_minimumWidth);
    setText(fontMetrics().elidedText(m_fullText, m_elideMode, width()));
    return;
  }
  if (m_shrinkDelay < 0) {
    QLabel::setMinimumWidth(width());
    setText(m_fullText);
  } else if (m_shrinkDelay == 0) {
    setText(m_fullText);
  } else {
    const int before = width();
    setText(m_fullText);
    QLabel::setMinimumWidth(width());
    if (width() <= before && width() > m_minimumWidth)
      m_shrinkTimer.start(m_shrinkDelay);
  }
}

void ZuiLabel::DecreaseWidth() { QLabel::setMinimumWidth(m_minimumWidth); }

void ZuiLabel::SetGrowMode(bool grow) {
  m_growMode = grow;
  SetText(m_fullText);
}

void ZuiLabel::SetShrinkDelay(int milliseconds) {
  m_shrinkDelay = milliseconds;
  if (milliseconds == 0)
    QLabel::setMinimumWidth(m_minimumWidth);
  else if (milliseconds < 0)
    QLabel::setMinimumWidth(width());
  SetText(m_fullText);
}

void ZuiLabel::SetMinimumWidth(int pixels) {
  m_minimumWidth = pixels;
  QLabel::setMinimumWidth(pixels);
  SetText(m_fullText);
}

void ZuiLabel::SetRange(double minimum, double maximum) {
  m_rangeMinimum = minimum;
  m_rangeMaximum = maximum;
}

void ZuiLabel::SetValue(double value, bool repaintNow) {
  m_value = value;
  if (repaintNow)
    repaint();
}

QSize ZuiLabel::sizeHint() const {
  QSize size = QLabel::sizeHint();
  if (m_growMode) {
    const QMargins margins = contentsMargins();
    size.setWidth(fontMetrics().boundingRect(m_fullText).width() + 2 * margin() +
                  margins.left() + margins.right() + 4);
  }
  return size;
}

QSize ZuiLabel::minimumSizeHint() const {
  return QSize(m_minimumWidth, QLabel::minimumSizeHint().height());
}

void ZuiLabel::mousePressEvent(QMouseEvent *event) {
  emit clicked();
  QLabel::mousePressEvent(event);
}

void ZuiLabel::mouseDoubleClickEvent(QMouseEvent *event) {
  emit DoubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

void ZuiLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  if (!m_growMode)
    setText(fontMetrics().elidedText(m_fullText, m_elideMode, width()));
}

void ZuiLabel::paintEvent(QPaintEvent *event) {
  if (m_rangeMinimum < m_rangeMaximum && m_rangeMinimum < m_value) {
    const int frame = frameWidth();
    const double share = (m_value - m_rangeMinimum) / (m_rangeMaximum - m_rangeMinimum);
    QPainter painter(this);
    painter.fillRect(QRectF(frame, frame, share * (width() - 2 * frame), height() - 2 * frame),
                     QColor(180, 180, 255));
  }
  QLabel::paintEvent(event);
}
