//===- ZuiFileTrackerSys.h - Watches files through the system ---*- C++ -*-===//
//
// Reports changed files through the operating system's file watcher. One
// outside change often arrives as several watcher signals (truncate, write,
// rename), so the reports are gathered for a short while and go out once.
// A file replaced by renaming another over it drops out of the watcher; it
// is watched again when it is reported.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_FILETRACKING_ZUIFILETRACKERSYS_H
#define ZEPH_IDE_FILETRACKING_ZUIFILETRACKERSYS_H

#include "filetracking/IFileTracker.h"

#include <QFileSystemWatcher>
#include <QTimer>

class ZuiFileTrackerSys : public IFileTracker {
  Q_OBJECT
public:
  /// How long reports of one change are gathered, in milliseconds.
  static constexpr int GatherMs = 200;

  explicit ZuiFileTrackerSys(QObject *parent = nullptr);
  ~ZuiFileTrackerSys() override;

  void TrackFiles(const QSet<QString> &files) override;
  QStringList WatchedPaths() const { return watcher->files(); }

public slots:
  void ExcludeFile(const QString &fullFileName) override;
  void ExcludeFiles(const QSet<QString> &fullFileNames) override;
  void IncludeFile(const QString &fullFileName) override;
  void IncludeFiles(const QSet<QString> &fullFileNames) override;
  void FileChangedSlot(const QString &path);

private:
  void ReportGathered();

  QFileSystemWatcher *watcher;
  QSet<QString> files;
  QSet<QString> excluded;
  QSet<QString> gathered;
  QTimer *gatherTimer;
};

#endif
