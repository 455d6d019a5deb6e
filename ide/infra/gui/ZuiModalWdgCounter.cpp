#include "gui/ZuiModalWdgCounter.h"

#include <QApplication>
#include <QWidget>

ZuiModalWdgCounter::ZuiModalWdgCounter() {
  connect(qApp, &QApplication::focusChanged, this, &ZuiModalWdgCounter::FocusChangedSlot);
}

void ZuiModalWdgCounter::FocusChangedSlot(QWidget *, QWidget *) {
  bool wasActive = m_modalActive;
  m_modalActive = QApplication::activeModalWidget() != nullptr;
  if (wasActive && !m_modalActive)
    emit LastModalClosed();
}
