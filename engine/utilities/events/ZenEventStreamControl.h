//===- ZenEventStreamControl.h - Asking the event log for more --*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENEVENTSTREAMCONTROL_H
#define ZENGINE_UTILITIES_ZENEVENTSTREAMCONTROL_H

#include <memory>

class ZenEventConsumer;

class ZenEventStreamControl {
public:
  /// Asks for the next batch; from any thread.
  virtual void RequestMore(std::weak_ptr<ZenEventConsumer> consumer) = 0;

protected:
  ~ZenEventStreamControl() = default;
};

#endif
