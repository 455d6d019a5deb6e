//===- ZuiTextEdit.h - The text view of a listing editor --------*- C++ -*-===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUITEXTEDIT_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUITEXTEDIT_H

#include <QPlainTextEdit>

class ZuiTextEdit : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit ZuiTextEdit(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

signals:
  void DoubleClicked();

protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit DoubleClicked();
  }
};

#endif
