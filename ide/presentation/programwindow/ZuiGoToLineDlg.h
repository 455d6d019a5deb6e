//===- ZuiGoToLineDlg.h - Asks for a line number ----------------*- C++ -*-===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIGOTOLINEDLG_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIGOTOLINEDLG_H

#include <QDialog>

class QLabel;
class ZuiSpinBox;

class ZuiGoToLineDlg : public QDialog {
  Q_OBJECT
public:
  /// Offers 1 to `lineCount`, starting at `initialLine`.
  ZuiGoToLineDlg(int lineCount, int initialLine, QWidget *parent = nullptr,
                 Qt::WindowFlags flags = {});
  int GetLineNumber() const;
  QString GetRangeText() const;

private:
  QLabel *rangeText = nullptr;
  ZuiSpinBox *spinBox = nullptr;
};

#endif
