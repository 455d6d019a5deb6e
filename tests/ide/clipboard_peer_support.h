// The two sides of a clipboard round trip between two processes on one
// display: the first runs the second and serves the clipboard meanwhile;
// the second waits until the clipboard offers the program's own format.
#ifndef ZEPH_TESTS_IDE_CLIPBOARD_PEER_SUPPORT_H
#define ZEPH_TESTS_IDE_CLIPBOARD_PEER_SUPPORT_H

#include <QCoreApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace clipboard_peer {

struct Result {
  bool finished = false;
  int exitCode = -1;
  QStringList out;
  QString err;
};

/// Runs `program` to its end (30 s at most) with this process's event loop
/// serving the clipboard; its output lines.
inline Result Run(const QString &program) {
  Result result;
  QProcess peer;
  peer.start(program, QStringList());
  if (!peer.waitForStarted(5000))
    return result;
  QElapsedTimer waited;
  waited.start();
  while (peer.state() != QProcess::NotRunning && waited.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  result.finished = peer.state() == QProcess::NotRunning;
  result.exitCode = peer.exitCode();
  result.err = QString::fromUtf8(peer.readAllStandardError());
  result.out = QString::fromUtf8(peer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  return result;
}

/// Waits (10 s at most) until the system clipboard offers `format`.
inline void WaitForFormat(const char *format) {
  QClipboard *system = QGuiApplication::clipboard();
  QElapsedTimer waited;
  waited.start();
  while (!(system->mimeData() && system->mimeData()->hasFormat(QLatin1String(format))) &&
         waited.elapsed() < 10000) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
}

} // namespace clipboard_peer

#endif
