#include "widgets/ZuiLineEdit.h"

#include "themes/ZuiTheme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

ZuiLineEdit::ZuiLineEdit(QWidget *parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &ZuiLineEdit::TextChangedSlot);
  QKeyEvent direction(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier, QString());
  keyPressEvent(&direction);
}

void ZuiLineEdit::SetFocus(bool mouse) {
  setFocus(mouse ? Qt::MouseFocusReason : Qt::OtherFocusReason);
}

void ZuiLineEdit::AddMarkedRange(int start, int end) {
  m_marked.append({start, end});
  update();
}

void ZuiLineEdit::TextChangedSlot(const QString &) {
  m_marked.clear();
  update();
}

void ZuiLineEdit::SetActiveSlot() { setFocus(Qt::MouseFocusReason); }

void ZuiLineEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ZuiLineEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  emit activated(true, event->reason());
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
      reason == Qt::BacktabFocusReason)
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void ZuiLineEdit::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (!m_inContextMenu)
    emit activated(false, event->reason());
}

void ZuiLineEdit::contextMenuEvent(QContextMenuEvent *event) {
  m_inContextMenu = true;
  QLineEdit::contextMenuEvent(event);
  m_inContextMenu = false;
}

void ZuiLineEdit::paintEvent(QPaintEvent *event) {
  QLineEdit::paintEvent(event);
  if (m_marked.isEmpty())
    return;
  const QColor base = GetThemeColor(7);
  const QFontMetrics metrics(font());
  const QRect textRect =
      style()->itemTextRect(metrics, rect(), int(alignment()), isEnabled(), "M");
  int y = qMin(textRect.bottom() + metrics.underlinePos(), height() - 3);
  const QString padded = text() + " ";
  QPainter painter(this);
  for (int i = 0; i < m_marked.size(); ++i) {
    const int start = m_marked[i].first, end = m_marked[i].second;
    const QColor color = i == 0 ? base : base.darker(i == 1 ? 115 : 130);
    painter.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int g = metrics.horizontalAdvance(padded.left(end + 1));
    const int h = metrics.horizontalAdvance(text().mid(start, end - start + 1));
    painter.drawLine(g - h + 3, y, g + 1, y);
    if (i < 2) {
      ++y;
      painter.drawLine(g - h + 3, y, g + 1, y);
    }
  }
}

ZuiValueLineEdit::ZuiValueLineEdit(int parameterGroup, QWidget *parent)
    : QWidget(parent), m_parameterGroup(parameterGroup), m_edit(new ZuiLineEdit) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  m_edit->setFrame(false);
  layout->addWidget(m_edit);
  connect(m_edit, &QLineEdit::editingFinished, this, &ZuiValueLineEdit::FinishedEditing);
  connect(m_edit, &QLineEdit::textEdited, this, &ZuiValueLineEdit::TextChanged);
  connect(m_edit, &QLineEdit::returnPressed, this, &ZuiValueLineEdit::PressedReturn);
  connect(m_edit, &ZuiLineEdit::activated, this, &ZuiValueLineEdit::LineActivated);
}

void ZuiValueLineEdit::SetText(const QString &text) { m_edit->setText(text); }

void ZuiValueLineEdit::SetActive(bool active) {
  m_edit->setFrame(active);
  if (active && !m_edit->hasFocus())
    m_edit->setFocus(Qt::OtherFocusReason);
}

void ZuiValueLineEdit::SetPalette(const QPalette &palette) { m_edit->setPalette(palette); }

void ZuiValueLineEdit::TextChanged() {
  m_changed = true;
  emit TextEdited(m_edit->text(), this);
}

void ZuiValueLineEdit::PressedReturn() { m_returnPressed = true; }

void ZuiValueLineEdit::FinishedEditing() {
  emit EditingFinished(m_edit->text(), m_changed, this);
  if (m_returnPressed) {
    emit ReturnPressed();
    m_returnPressed = false;
  }
  m_changed = false;
}

void ZuiValueLineEdit::LineActivated(bool state, Qt::FocusReason) {
  emit activated(static_cast<Zen::ParGroupEnum>(m_parameterGroup), this, state);
}

void ZuiValueLineEdit::focusInEvent(QFocusEvent *event) { m_edit->setFocus(event->reason()); }

void ZuiValueLineEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Down)
    emit CursorDown();
  else if (event->key() == Qt::Key_Up)
    emit CursorUp();
}
