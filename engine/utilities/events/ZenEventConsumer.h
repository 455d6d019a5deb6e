//===- ZenEventConsumer.h - Receiver of event-log batches -------*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENEVENTCONSUMER_H
#define ZENGINE_UTILITIES_ZENEVENTCONSUMER_H

#include "utilities/events/ZenEventLogEntry.h"

#include <memory>

class ZenEventStreamControl;

/// Owned by shared pointers elsewhere; the logger holds weak ones.
class ZenEventConsumer {
public:
  /// Runs on the logger thread under the logger's lock: copy what is needed
  /// (the list is emptied afterwards) and return quickly; neither add nor
  /// remove consumers here. Nothing more arrives until RequestMore.
  virtual void HandleEvents(ZenEventLogEntryList &entries,
                            std::weak_ptr<ZenEventStreamControl> control) = 0;

protected:
  ~ZenEventConsumer() = default;
};

#endif
