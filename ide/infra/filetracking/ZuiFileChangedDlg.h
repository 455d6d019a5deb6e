//===- ZuiFileChangedDlg.h - Reload files changed outside? ------*- C++ -*-===//
//
// Lists the loaded files that changed outside the environment and lets the
// user reload them all or keep the versions in memory. Any way of closing
// other than "Reload All" counts as "Ignore". Deletes itself when closed.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_FILETRACKING_ZUIFILECHANGEDDLG_H
#define ZEPH_IDE_FILETRACKING_ZUIFILECHANGEDDLG_H

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTextEdit;
class ZuiFileChangeHandler;

class ZuiFileChangedDlg : public QDialog {
  Q_OBJECT
public:
  ZuiFileChangedDlg(ZuiFileChangeHandler *handler, QWidget *parent);
  ~ZuiFileChangedDlg() override;

public slots:
  void ReloadAllSlot();
  void IgnoreSlot();
  void DispChangedFilesSlot();

private:
  void Forget();

  // The dialog may outlive the handler: it is deleted later than it closes.
  QPointer<ZuiFileChangeHandler> handler;
  bool answered = false;
  QLabel *ImageLabel;
  QTextEdit *InfoText;
  QTextEdit *ChangedFiles;
  QPushButton *ReloadAllButton;
  QPushButton *IgnoreButton;
};

#endif
