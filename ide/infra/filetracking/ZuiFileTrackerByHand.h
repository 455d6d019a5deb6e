//===- ZuiFileTrackerByHand.h - Polls modification times --------*- C++ -*-===//
//
// Reads the modification time of every watched file once a second, never
// while a program runs, and reports the files whose time changed. A file
// without a stored time (excluded while the environment wrote it, or not
// existing) is taken back silently.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_FILETRACKING_ZUIFILETRACKERBYHAND_H
#define ZEPH_IDE_FILETRACKING_ZUIFILETRACKERBYHAND_H

#include "filetracking/IFileTracker.h"

#include <QDateTime>
#include <QMap>
#include <QTimer>

class ZuiFileTrackerByHand : public IFileTracker {
  Q_OBJECT
public:
  /// `execution` (the execution manager, may be null) stops the polling
  /// with IsAboutToStart and restarts it with HasStopped.
  explicit ZuiFileTrackerByHand(QObject *execution = nullptr, QObject *parent = nullptr);

  void TrackFiles(const QSet<QString> &files) override;
  int GetPollInterval() const { return timer->interval(); }
  bool IsPolling() const { return timer->isActive(); }

public slots:
  void ExcludeFile(const QString &fullFileName) override;
  void ExcludeFiles(const QSet<QString> &fullFileNames) override;
  void IncludeFile(const QString &) override {}
  void IncludeFiles(const QSet<QString> &) override {}
  void StartTracking();
  void StopTracking();
  void TestFilesSlot();

private:
  QMap<QString, QDateTime> files;
  QTimer *timer;
};

#endif
