#include "filetracking/ZuiFileTrackerSys.h"

#include <QFileInfo>

#include <algorithm>

ZuiFileTrackerSys::ZuiFileTrackerSys(QObject *parent)
    : IFileTracker(parent), watcher(new QFileSystemWatcher(this)), gatherTimer(new QTimer(this)) {
  gatherTimer->setSingleShot(true);
  gatherTimer->setInterval(GatherMs);
  connect(gatherTimer, &QTimer::timeout, this, &ZuiFileTrackerSys::ReportGathered);
  connect(watcher, &QFileSystemWatcher::fileChanged, this, &ZuiFileTrackerSys::FileChangedSlot);
}

ZuiFileTrackerSys::~ZuiFileTrackerSys() {
  const QStringList watched = watcher->files();
  if (!watched.isEmpty())
    watcher->removePaths(watched);
}

void ZuiFileTrackerSys::TrackFiles(const QSet<QString> &given) {
  const QStringList watched = watcher->files();
  if (!watched.isEmpty())
    watcher->removePaths(watched);
  files = given;
  if (!files.isEmpty())
    watcher->addPaths(files.values());
  excluded.clear();
  gathered.clear();
  gatherTimer->stop();
}

void ZuiFileTrackerSys::ExcludeFile(const QString &fullFileName) {
  if (!files.contains(fullFileName))
    return;
  watcher->removePath(fullFileName);
  excluded.insert(fullFileName);
  gathered.remove(fullFileName);
}

void ZuiFileTrackerSys::IncludeFile(const QString &fullFileName) {
  if (!excluded.contains(fullFileName))
    return;
  watcher->addPath(fullFileName);
  excluded.remove(fullFileName);
}

void ZuiFileTrackerSys::ExcludeFiles(const QSet<QString> &fullFileNames) {
  for (const QString &file : fullFileNames)
    ExcludeFile(file);
}

void ZuiFileTrackerSys::IncludeFiles(const QSet<QString> &fullFileNames) {
  for (const QString &file : fullFileNames)
    IncludeFile(file);
}

void ZuiFileTrackerSys::FileChangedSlot(const QString &path) {
  if (!files.contains(path) || excluded.contains(path))
    return;
  // A file written by renaming a new one over it is no longer watched.
  if (!watcher->files().contains(path) && QFileInfo::exists(path))
    watcher->addPath(path);
  gathered.insert(path);
  gatherTimer->start();
}

void ZuiFileTrackerSys::ReportGathered() {
  QStringList changed = gathered.values();
  gathered.clear();
  if (changed.isEmpty())
    return;
  // A rename that was still under way when the first report came.
  const QStringList watched = watcher->files();
  for (const QString &path : changed)
    if (!watched.contains(path) && QFileInfo::exists(path))
      watcher->addPath(path);
  std::sort(changed.begin(), changed.end());
  emit FilesChanged(changed);
}
