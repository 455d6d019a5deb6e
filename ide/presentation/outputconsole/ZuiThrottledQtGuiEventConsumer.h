//===- ZuiThrottledQtGuiEventConsumer.h - Logger batches to the GUI -*- C++ -*-===//
//
// Receives a batch on the logger thread, passes it on as a queued signal and
// asks for the next one only 1000 / rate ms later, measured on the GUI
// thread; entries logged meanwhile reach it as one batch.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OUTPUTCONSOLE_ZUITHROTTLEDQTGUIEVENTCONSUMER_H
#define ZEPH_IDE_OUTPUTCONSOLE_ZUITHROTTLEDQTGUIEVENTCONSUMER_H

#include "utilities/events/ZenEventConsumer.h"
#include "utilities/events/ZenEventStreamControl.h"

#include <QMetaType>
#include <QObject>

#include <deque>
#include <list>
#include <memory>
#include <mutex>


class ZuiThrottledQtGuiEventConsumer : public QObject,
                                       public ZenEventConsumer,
                                       public std::enable_shared_from_this<ZuiThrottledQtGuiEventConsumer> {
  Q_OBJECT
public:
  explicit ZuiThrottledQtGuiEventConsumer(int rate);
  ~ZuiThrottledQtGuiEventConsumer() override;

  int PauseMs() const { return 1000 / rate; }
  void HandleEvents(ZenEventLogEntryList &entries, std::weak_ptr<ZenEventStreamControl> control) override;

signals:
  void EventUpdate(std::list<ZenEventLogEntry> list);

public slots:
  void RequestMore();
  void StartTimer();

private:
  int rate;
  std::mutex lock;
  std::deque<std::weak_ptr<ZenEventStreamControl>> handles;
};

/// The only way to make a consumer: registers the batch type for queued
/// signals and returns the owning pointer (the logger keeps weak ones).
std::shared_ptr<ZuiThrottledQtGuiEventConsumer> MakeThrottledEventConsumer(int rate);

#endif
