//===- ZuiRunEndWatcher.h - Hears a program's run end on the GUI thread -*- C++ -*-===//
//
// Until the execution manager tells the profiler views when a run stops,
// they listen to the main instance's own change notices: the "all threads
// stopped" notice arrives on an engine thread and is passed on queued.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNENDWATCHER_H
#define ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNENDWATCHER_H

#include "infra/notify/ZbSubscriber.h"

#include <QObject>

class ZbChangeContext;
class ZenExecInstMain;

class ZuiRunEndWatcher : public QObject, public ZbSubscriber {
  Q_OBJECT
public:
  explicit ZuiRunEndWatcher(QObject *parent = nullptr);
  ~ZuiRunEndWatcher() override;

  /// Listens to `inst` only (null: to nobody).
  void Watch(ZenExecInstMain *inst);

signals:
  void RunEnded();

private:
  void OnChange(ZbChangeContext *context);
};

#endif
