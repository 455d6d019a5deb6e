#include "gui/ZuiDefaultItemEditorFactory.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

QWidget *ZuiDefaultItemEditorFactory::createEditor(int userType, QWidget *parent) const {
  if (userType != QVariant::String)
    return QItemEditorFactory::createEditor(userType, parent);
  auto *edit = new QLineEdit(parent);
  // The line edit answers this key by switching to left-to-right text.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier, QString());
  QCoreApplication::sendEvent(edit, &key);
  return edit;
}
