//===- ZuiObsoleteProtectionDlg.h - Editing obsolete protection -*- C++ -*-===//

#ifndef ZEPH_IDE_PROTECTIONDIALOGS_ZUIOBSOLETEPROTECTIONDLG_H
#define ZEPH_IDE_PROTECTIONDIALOGS_ZUIOBSOLETEPROTECTIONDLG_H

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// Informs that files about to be edited hold procedures with the obsolete
/// protection; its single button is "OK".
class ZuiObsoleteProtectionDlg : public QDialog {
  Q_OBJECT
public:
  ZuiObsoleteProtectionDlg(const QString &fileNames, QWidget *parent = nullptr,
                           Qt::WindowFlags flags = {});

  QLabel *HeaderLabel;
  QLineEdit *FileNameLineEdit;
  QLabel *InfoLabel;
  QGroupBox *ButtonGroupBox;
  QPushButton *OkButton;
};

#endif
