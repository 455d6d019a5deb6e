//===- IFileTracker.h - Watches loaded files for outside changes -*- C++ -*-===//

#ifndef ZEPH_IDE_FILETRACKING_IFILETRACKER_H
#define ZEPH_IDE_FILETRACKING_IFILETRACKER_H

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class IFileTracker : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  /// The full file names to watch from now on.
  virtual void TrackFiles(const QSet<QString> &files) = 0;
  /// The environment is about to write the file itself.
  virtual void ExcludeFile(const QString &fullFileName) = 0;
  virtual void ExcludeFiles(const QSet<QString> &fullFileNames) = 0;
  /// The environment has written the file.
  virtual void IncludeFile(const QString &fullFileName) = 0;
  virtual void IncludeFiles(const QSet<QString> &fullFileNames) = 0;

signals:
  void FilesChanged(const QStringList &paths);
};

/// Tracks nothing (setting "FileTracking" 2).
class ZuiDummyFileTracker : public IFileTracker {
  Q_OBJECT
public:
  using IFileTracker::IFileTracker;
  void TrackFiles(const QSet<QString> &) override {}
  void ExcludeFile(const QString &) override {}
  void ExcludeFiles(const QSet<QString> &) override {}
  void IncludeFile(const QString &) override {}
  void IncludeFiles(const QSet<QString> &) override {}
};

#endif
