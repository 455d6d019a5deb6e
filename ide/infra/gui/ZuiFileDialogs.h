//===- ZuiFileDialogs.h - Every file choice of the environment --*- C++ -*-===//
//
// Wrappers around Qt's static file dialogs: they hide the completion pop-up
// first, follow shortcut files the user picks, and repaint the main window
// (and the caller) as soon as the dialog is gone. The dialogs and the
// shortcut tests are reached through a replaceable back end so that the
// loop rules can be driven without a person.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIFILEDIALOGS_H
#define ZEPH_IDE_GUI_ZUIFILEDIALOGS_H

#include <QFileDialog>

#include <functional>

/// A dialog object for callers that need one; adds nothing to Qt's.
class ZuiFileDlg : public QFileDialog {
  Q_OBJECT
public:
  ZuiFileDlg(QWidget *parent, const QString &caption, const QString &directory,
             const QString &filter);
  ~ZuiFileDlg() override;
};

struct ZuiFileDialogBackend {
  std::function<QString(QWidget *, const QString &, const QString &, QFileDialog::Options)>
      existingDirectory;
  std::function<QString(QWidget *, const QString &, const QString &, const QString &, QString *,
                        QFileDialog::Options)>
      openFileName;
  std::function<QStringList(QWidget *, const QString &, const QString &, const QString &,
                            QString *, QFileDialog::Options)>
      openFileNames;
  std::function<QString(QWidget *, const QString &, const QString &, const QString &, QString *,
                        QFileDialog::Options)>
      saveFileName;
  /// A shortcut file (none exist on Linux; QFileInfo::isShortcut).
  std::function<bool(const QString &)> isShortcut;
  std::function<QString(const QString &)> shortcutTarget;
  std::function<bool(const QString &)> isFile;

  /// Qt's dialogs and QFileInfo.
  static ZuiFileDialogBackend Standard();
  /// The back end in force; tests replace it and put Standard() back.
  static ZuiFileDialogBackend &Current();
};

QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                             QFileDialog::Options options = QFileDialog::ShowDirsOnly);
QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter = nullptr,
                        QFileDialog::Options options = {});
QStringList GetOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                             const QString &filter, QString *selectedFilter = nullptr,
                             QFileDialog::Options options = {});
QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, QString *selectedFilter = nullptr,
                        QFileDialog::Options options = {});

#endif
