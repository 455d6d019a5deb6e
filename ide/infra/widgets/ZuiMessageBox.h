//===- ZuiMessageBox.h - How the environment asks and tells -----*- C++ -*-===//
//
// Every modal notice and question: the title rule, the four kinds of box,
// caller-defined buttons, shortening of very long texts, a check box that
// turns a question off for the future (it writes a setting), and the three
// questions asked while a program runs. Modal; GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIMESSAGEBOX_H
#define ZEPH_IDE_WIDGETS_ZUIMESSAGEBOX_H

#include <QList>
#include <QMessageBox>

class QCheckBox;
class ZbException;
class ZenProcLine;

/// One button of a caller's list; an empty text means the standard text.
class ZuiMessageBoxButton {
public:
  ZuiMessageBoxButton(QMessageBox::StandardButton button, const QString &text, bool isDefault)
      : button(button), text(text), isDefault(isDefault) {}
  ZuiMessageBoxButton(QMessageBox::StandardButton button, bool isDefault)
      : button(button), isDefault(isDefault) {}

  QString GetText() const;

  QMessageBox::StandardButton button;
  QString text;
  bool isDefault;
};

using ZuiMessageBoxButtons = QList<ZuiMessageBoxButton>;

class ZuiMessageBox : public QMessageBox {
  Q_OBJECT
public:
  ZuiMessageBox(const QString &text, const QString &caption, QMessageBox::Icon icon,
                QWidget *parent);
  ZuiMessageBox(const QString &text, QMessageBox::Icon icon, QWidget *parent);

  static int Information(QWidget *parent, const QString &text, const QString &caption = {},
                         const ZuiMessageBoxButtons &buttons = {});
  static int Question(QWidget *parent, const QString &text, const QString &caption = {},
                      const ZuiMessageBoxButtons &buttons = {});
  static int Warning(QWidget *parent, const QString &text, const QString &caption = {},
                     const ZuiMessageBoxButtons &buttons = {});
  static int Error(QWidget *parent, const QString &text, const QString &caption = {},
                   const ZuiMessageBoxButtons &buttons = {});
  static int YesNo(QWidget *parent, const QString &text, bool defaultYes,
                   const QString &caption = {}, bool withCancel = false,
                   const QString &yesText = {}, const QString &noText = {});
  static int YesNoWithCheckBox(QWidget *parent, const QString &text, Qt::CheckState *checkState,
                               const QString &checkText, bool defaultYes,
                               const QString &caption = {}, bool withCancel = false,
                               const QString &yesText = {}, const QString &noText = {});
  static int QuestionWithCheckBox(QWidget *parent, const QString &text,
                                  Qt::CheckState *checkState, const QString &checkText,
                                  const QString &caption, const ZuiMessageBoxButtons &buttons);
  static int OkCancel(QWidget *parent, const QString &text, const QString &caption = {});
  static int ShowException(QWidget *parent, ZbException &exception,
                           const QString &extraText = {}, const QString &caption = {});
  static int AskContinueAfterException(QWidget *parent, ZbException &exception, bool unhandled);
  static int AskContinueAfterLowLevelError(QWidget *parent, const QString &message);
  static int AskContinueAfterInvalidLine(QWidget *parent, ZenProcLine *line);

  static QString MakeTitle(const QString &caption, const QString &subCaption);
  static QMessageBox *AddButtons(QMessageBox *box, const ZuiMessageBoxButtons &buttons);
  /// At most 30 lines and 4096 characters, then "..."; true when cut.
  static bool ShortenText(const QString &text, QString &shortened);
  static QString LowLevelErrorTitle();

  /// Adds the check-box rows under the box's grid: an empty label row when
  /// `withSpacer`, then the check box; null when the layout is no grid.
  static QCheckBox *AddCheckBoxRows(QMessageBox *box, const QString &text, bool withSpacer);
};

#endif
