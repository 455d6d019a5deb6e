// Answers the next modal dialog from the event loop: no test waits for a
// person. The check runs on the dialog as it is shown, then one button is
// clicked (or the dialog rejected).
#ifndef ZEPH_TESTS_IDE_WIDGETS_MODAL_DRIVER_H
#define ZEPH_TESTS_IDE_WIDGETS_MODAL_DRIVER_H

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

/// Calls `answer` with the modal dialog once it is shown; `answer` returns
/// the button to click, or null to reject the dialog.
inline void AnswerNextModal(std::function<QAbstractButton *(QDialog *)> answer) {
  auto *poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
      return;
    poll->stop();
    poll->deleteLater();
    if (QAbstractButton *button = answer(dialog))
      button->click();
    else
      dialog->reject();
  });
  poll->start();
}

#endif
