#include "widgets/ZuiSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Blocks (or unblocks) an object's signals for one scope, then restores.
class SignalBlock {
public:
  SignalBlock(QObject *object, bool block) : m_object(object), m_previous(object->blockSignals(block)) {}
  ~SignalBlock() { m_object->blockSignals(m_previous); }

private:
  QObject *m_object;
  bool m_previous;
};
} // namespace

bool ZuiHeldBackInput::KeyPasses(bool immediate, int key) {
  return immediate || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
         key == Qt::Key_Down;
}

ZuiSpinBox::ZuiSpinBox(QWidget *parent, bool immediate) : QSpinBox(parent), m_immediate(immediate) {}

void ZuiSpinBox::keyPressEvent(QKeyEvent *event) {
  SignalBlock block(this, !ZuiHeldBackInput::KeyPasses(m_immediate, event->key()));
  QAbstractSpinBox::keyPressEvent(event);
}

void ZuiSpinBox::keyReleaseEvent(QKeyEvent *event) {
  SignalBlock block(this, !m_immediate);
  QAbstractSpinBox::keyReleaseEvent(event);
}

void ZuiSpinBox::focusOutEvent(QFocusEvent *event) {
  if (!m_immediate)
    emit valueChanged(value());
  QAbstractSpinBox::focusOutEvent(event);
}

ZuiDoubleSpinBox::ZuiDoubleSpinBox(QWidget *parent, bool immediate)
    : QDoubleSpinBox(parent), m_immediate(immediate) {
  connect(this, &QAbstractSpinBox::editingFinished, this, &ZuiDoubleSpinBox::EditFinishedSlot);
}

void ZuiDoubleSpinBox::keyPressEvent(QKeyEvent *event) {
  SignalBlock block(this, !ZuiHeldBackInput::KeyPasses(m_immediate, event->key()));
  QAbstractSpinBox::keyPressEvent(event);
}

void ZuiDoubleSpinBox::keyReleaseEvent(QKeyEvent *event) {
  SignalBlock block(this, !m_immediate);
  QAbstractSpinBox::keyReleaseEvent(event);
}

void ZuiDoubleSpinBox::focusOutEvent(QFocusEvent *event) {
  if (!m_immediate)
    emit valueChanged(value());
  QAbstractSpinBox::focusOutEvent(event);
}

void ZuiDoubleSpinBox::EditFinishedSlot() {
  SignalBlock block(lineEdit(), true);
  lineEdit()->setText(textFromValue(value()));
}
