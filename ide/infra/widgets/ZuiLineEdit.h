//===- ZuiLineEdit.h - Text fields of the parameter editors -----*- C++ -*-===//
//
// A line edit that reports focus changes, selects its text when entered by
// mouse or Tab, leaves Up and Down to its parent, always lays out left to
// right, and underlines marked character ranges (e.g. where an expression
// has an error). Any edit removes the marks.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUILINEEDIT_H
#define ZEPH_IDE_WIDGETS_ZUILINEEDIT_H

#include "operatordb/ZenParamDescr.h"

#include <QLineEdit>
#include <QList>
#include <QPair>

class ZuiLineEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit ZuiLineEdit(QWidget *parent = nullptr);

  void SetFocus(bool mouse);
  /// Characters start to end, both inclusive.
  void AddMarkedRange(int start, int end);
  const QList<QPair<int, int>> &GetMarkedRanges() const { return m_marked; }

signals:
  void activated(bool state, Qt::FocusReason reason);

public slots:
  void TextChangedSlot(const QString &text);
  void SetActiveSlot();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  QList<QPair<int, int>> m_marked;
  bool m_inContextMenu = false;
};

/// A frameless line edit that remembers whether the user changed the text
/// and reports edits, Return and the cursor keys, tagged with its
/// parameter group.
class ZuiValueLineEdit : public QWidget {
  Q_OBJECT
public:
  ZuiValueLineEdit(int parameterGroup, QWidget *parent = nullptr);

  void SetText(const QString &text);
  void SetActive(bool active);
  void SetPalette(const QPalette &palette);
  ZuiLineEdit *LineEdit() const { return m_edit; }

signals:
  void EditingFinished(QString text, bool changed, ZuiValueLineEdit *wid);
  void TextEdited(QString text, ZuiValueLineEdit *wid);
  void activated(Zen::ParGroupEnum mParGroup, QWidget *wid, bool state);
  void ReturnPressed();
  void CursorDown();
  void CursorUp();

public slots:
  void FinishedEditing();
  void TextChanged();
  void PressedReturn();
  void LineActivated(bool state, Qt::FocusReason reason);

protected:
  void focusInEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  int m_parameterGroup;
  bool m_returnPressed = false;
  bool m_changed = false;
  ZuiLineEdit *m_edit;
};

#endif
