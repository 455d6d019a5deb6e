#include "filetracking/ZuiFileTrackerByHand.h"

#include "gui/ZuiExternProcLink.h"

#include <QFileInfo>

namespace {
QDateTime ModificationTime(const QString &path) {
  const QFileInfo info(path);
  return info.exists() ? info.lastModified() : QDateTime();
}

bool ProgramRuns() {
  const ZuiExecLink &exec = ExecLink();
  return exec.isRunning && exec.isRunning();
}
} // namespace

ZuiFileTrackerByHand::ZuiFileTrackerByHand(QObject *execution, QObject *parent)
    : IFileTracker(parent), timer(new QTimer(this)) {
  timer->setInterval(1000);
  connect(timer, &QTimer::timeout, this, &ZuiFileTrackerByHand::TestFilesSlot);
  if (execution) {
    connect(execution, SIGNAL(HasStopped()), this, SLOT(StartTracking()));
    connect(execution, SIGNAL(IsAboutToStart()), this, SLOT(StopTracking()));
  }
}

void ZuiFileTrackerByHand::TrackFiles(const QSet<QString> &given) {
  timer->stop();
  QMap<QString, QDateTime> next;
  for (const QString &file : given)
    next.insert(file, files.contains(file) ? files.value(file) : ModificationTime(file));
  files = next;
  StartTracking();
}

void ZuiFileTrackerByHand::ExcludeFile(const QString &fullFileName) {
  timer->stop();
  auto it = files.find(fullFileName);
  if (it != files.end())
    *it = QDateTime();
  StartTracking();
}

void ZuiFileTrackerByHand::ExcludeFiles(const QSet<QString> &fullFileNames) {
  for (const QString &file : fullFileNames)
    ExcludeFile(file);
}

void ZuiFileTrackerByHand::StartTracking() {
  if (!ProgramRuns())
    timer->start();
}

void ZuiFileTrackerByHand::StopTracking() { timer->stop(); }

void ZuiFileTrackerByHand::TestFilesSlot() {
  QStringList changed;
  for (auto it = files.begin(); it != files.end(); ++it) {
    const QDateTime now = ModificationTime(it.key());
    if (now == it.value())
      continue;
    if (!it.value().isNull())
      changed << it.key();
    *it = now;
  }
  if (!changed.isEmpty())
    emit FilesChanged(changed);
}
