//===- ZuiComboBox.h - The combo box of the environment ---------*- C++ -*-===//
//
// A combo box that reports key presses, mouse presses and focus changes as
// signals (dialogs react when the user enters or leaves a field), bounds
// its pop-up list, can turn editable by the data of the picked entry and
// can count leaving it as picking its current entry. ZuiValueComboBox edits
// one parameter value of the operator window. The fillers put the
// library's colours and draw modes into combo boxes.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICS_ZUICOMBOBOX_H
#define ZEPH_IDE_GRAPHICS_ZUICOMBOBOX_H

#include <QComboBox>

#include <cstdint>

class ZuiComboBox : public QComboBox {
  Q_OBJECT

public:
  explicit ZuiComboBox(QWidget *parent = nullptr);

  void setEditable(bool editable);
  /// With true the user-role data of a picked entry decides: 1 editable,
  /// 2 fixed, anything else the remembered state.
  void SetSwitchEditableByData(bool on);
  void SetActivateOnFocusOut(bool on) { mActivateOnFocusOut = on; }
  void showPopup() override;

Q_SIGNALS:
  void KeyPressed(QKeyEvent *ke);
  void MousePressed(QMouseEvent *ke);
  void FocusGained(QFocusEvent *fe);
  void FocusLost(QFocusEvent *fe);

protected Q_SLOTS:
  void IndexChangedSlot(int index);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  bool mSwitchEditableByData = false;
  bool mRememberedEditable;
  bool mActivateOnFocusOut = false;
};

class ZuiValueComboBox : public ZuiComboBox {
  Q_OBJECT

public:
  ZuiValueComboBox(int paramGroup, int64_t paramIndex, QWidget *parent = nullptr);

  int GetParamGroup() const { return mParamGroup; }
  int64_t GetParamIndex() const { return mParamIndex; }
  /// Puts the cursor into the edit field (mouse or other focus reason).
  void SetEditFocus(bool mouse);

private:
  const int mParamGroup;
  const int64_t mParamIndex;
};

/// Appends the library's colours ("colored n" entries first when asked).
void FillColorComboBox(QComboBox *combo, bool withColored);
/// Appends "fill" and "margin" with their icons.
void FillDrawModeComboBox(QComboBox *combo);

#endif
