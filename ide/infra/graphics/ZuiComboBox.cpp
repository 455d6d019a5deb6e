#include "graphics/ZuiComboBox.h"

#include "graphics/ZuiColorSet.h"
#include "widgets/ZuiLineEdit.h"

#include <QAbstractItemView>
#include <QFocusEvent>

ZuiComboBox::ZuiComboBox(QWidget *parent) : QComboBox(parent), mRememberedEditable(isEditable()) {
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ZuiComboBox::IndexChangedSlot);
  view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ZuiComboBox::setEditable(bool editable) {
  QComboBox::setEditable(editable);
  mRememberedEditable = editable;
}

void ZuiComboBox::SetSwitchEditableByData(bool on) {
  mSwitchEditableByData = on;
  if (on)
    setEditable(true);
}

void ZuiComboBox::showPopup() {
  if (view() && view()->parentWidget()) {
    view()->parentWidget()->setMaximumWidth(std::max(width(), 400));
    view()->parentWidget()->setMaximumHeight(800);
  }
  QComboBox::showPopup();
}

void ZuiComboBox::IndexChangedSlot(int index) {
  if (!mSwitchEditableByData)
    return;
  const int request = itemData(index, Qt::UserRole).toInt();
  if (request == 1) {
    QComboBox::setEditable(true);
    if (parentWidget())
      parentWidget()->setFocus(Qt::OtherFocusReason);
    if (lineEdit())
      lineEdit()->setFocus(Qt::MouseFocusReason);
  } else if (request == 2) {
    QComboBox::setEditable(false);
  } else {
    QComboBox::setEditable(mRememberedEditable);
  }
}

void ZuiComboBox::mousePressEvent(QMouseEvent *event) {
  Q_EMIT MousePressed(event);
  QComboBox::mousePressEvent(event);
}

void ZuiComboBox::keyPressEvent(QKeyEvent *event) {
  Q_EMIT KeyPressed(event);
  QComboBox::keyPressEvent(event);
}

void ZuiComboBox::focusInEvent(QFocusEvent *event) {
  Q_EMIT FocusGained(event);
  QComboBox::focusInEvent(event);
}

void ZuiComboBox::focusOutEvent(QFocusEvent *event) {
  Q_EMIT FocusLost(event);
  if (mActivateOnFocusOut) {
    Q_EMIT textActivated(currentText());
    Q_EMIT activated(currentIndex());
  }
  QComboBox::focusOutEvent(event);
}

ZuiValueComboBox::ZuiValueComboBox(int paramGroup, int64_t paramIndex, QWidget *parent)
    : ZuiComboBox(parent), mParamGroup(paramGroup), mParamIndex(paramIndex) {
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setMinimumContentsLength(5);
  setLineEdit(new ZuiLineEdit(this));
}

void ZuiValueComboBox::SetEditFocus(bool mouse) {
  if (auto *edit = qobject_cast<ZuiLineEdit *>(lineEdit()))
    edit->SetFocus(mouse);
}

void FillColorComboBox(QComboBox *combo, bool withColored) {
  ZuiColorSet set = BuildColorSet(withColored);
  for (const std::string &name : set.names)
    combo->addItem(set.GetIcon(name), QString::fromUtf8(name.c_str()));
}

void FillDrawModeComboBox(QComboBox *combo) {
  combo->addItem(QIcon::fromTheme("draw_fill_korvane"), "fill");
  combo->addItem(QIcon::fromTheme("draw_margin_korvane"), "margin");
}
