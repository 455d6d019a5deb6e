//===- ZuiMessageDialog.h - Long texts in a resizable dialog ----*- C++ -*-===//
//
// Texts too long or too column-oriented for a message box (the usage text,
// start-up errors that list paths): an icon beside a read-only, non-wrapping
// fixed-pitch pane sized to the text, and one Close button.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIMESSAGEDIALOG_H
#define ZEPH_IDE_WIDGETS_ZUIMESSAGEDIALOG_H

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class ZuiMessageDialog : public QDialog {
  Q_OBJECT
public:
  explicit ZuiMessageDialog(QWidget *parent = nullptr);

  void SetText(const QString &text);
  void SetIcon(const QIcon &icon);
  QPlainTextEdit *TextPane() const { return m_text; }

private:
  QLabel *m_image;
  QPlainTextEdit *m_text;
  QPushButton *m_close;
};

/// The dialog with the information icon, titled "<application> - Info".
void ShowInfoDialog(const QString &text);
/// The dialog with the error icon, titled "<application> - Error".
void ShowErrorDialog(const QString &text);

#endif
