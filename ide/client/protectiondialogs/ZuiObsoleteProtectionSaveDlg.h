//===- ZuiObsoleteProtectionSaveDlg.h - Saving in the new format -*- C++ -*-===//

#ifndef ZEPH_IDE_PROTECTIONDIALOGS_ZUIOBSOLETEPROTECTIONSAVEDLG_H
#define ZEPH_IDE_PROTECTIONDIALOGS_ZUIOBSOLETEPROTECTIONSAVEDLG_H

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// Asks to confirm that files with protected procedures are saved in the
/// new protection format: "OK" is enabled only while the box is ticked.
class ZuiObsoleteProtectionSaveDlg : public QDialog {
  Q_OBJECT
public:
  ZuiObsoleteProtectionSaveDlg(const QString &fileNames, QWidget *parent = nullptr,
                               Qt::WindowFlags flags = {});

  QLabel *HeaderLabel;
  QLineEdit *FileNameLineEdit;
  QLabel *InfoLabel;
  QCheckBox *AcceptCheck;
  QGroupBox *ButtonGroupBox;
  QPushButton *OkButton;
  QPushButton *CancelButton;

public slots:
  void AcceptCheckSlot();
};

#endif
