//===- ZuiFileChangeHandler.h - Answers outside changes of loaded files -*- C++ -*-===//
//
// Collects the files that a tracker reports as changed, opens the
// file-changed dialog at the next moment the user can answer it (no program
// running, no modal dialog, a window of the environment focused), and then
// reloads the files or keeps the versions in memory, marked for saving. A
// file changed several times before the question is asked once.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_FILETRACKING_ZUIFILECHANGEHANDLER_H
#define ZEPH_IDE_FILETRACKING_ZUIFILECHANGEHANDLER_H

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class IFileTracker;
class QWidget;
class ZuiFileChangedDlg;

class ZuiFileChangeHandler : public QObject {
  Q_OBJECT
public:
  /// `execution` (the execution manager, may be null) asks again when a
  /// run has stopped.
  explicit ZuiFileChangeHandler(IFileTracker *tracker, QObject *execution = nullptr);
  ~ZuiFileChangeHandler() override;

  /// Opens a program file in place of the loaded program (the program
  /// actions' open command); empty: program files are not reopened.
  void SetOpenProgram(std::function<void(const QString &)> open) { openProgram = std::move(open); }
  /// The dialog's parent (the main window).
  void SetDialogParent(QWidget *parent) { dialogParent = parent; }

  void ReloadChangedFiles();
  void IgnoreChangedFiles();
  void MoveToIgnored();
  /// Whether what was loaded from the file has unsaved changes.
  bool IsFileModified(const QString &fileName) const;
  int GetIgnoredCount() const { return ignored.size(); }
  const QStringList &GetPending() const { return pending; }
  const QStringList &GetIgnored() const { return ignored; }
  void ForgetDialog() { dialog = nullptr; }
  ZuiFileChangedDlg *GetDialog() const { return dialog; }

signals:
  void FileSetChanged();
  void ResetProgram();

public slots:
  void OpenFileChangedDialogSlot();
  void FilesChangedSlot(const QStringList &paths);

private:
  QStringList pending;
  QStringList ignored;
  QPointer<ZuiFileChangedDlg> dialog;
  QPointer<QWidget> dialogParent;
  std::function<void(const QString &)> openProgram;
};

#endif
