#include "outputconsole/ZuiThrottledQtGuiEventConsumer.h"

#include <QTimer>

ZuiThrottledQtGuiEventConsumer::ZuiThrottledQtGuiEventConsumer(int rate) : rate(rate > 0 ? rate : 1) {}

ZuiThrottledQtGuiEventConsumer::~ZuiThrottledQtGuiEventConsumer() = default;

void ZuiThrottledQtGuiEventConsumer::HandleEvents(ZenEventLogEntryList &entries,
                                                  std::weak_ptr<ZenEventStreamControl> control) {
  {
    std::lock_guard<std::mutex> guard(lock);
    handles.push_back(std::move(control));
  }
  emit EventUpdate(std::list<ZenEventLogEntry>(entries.begin(), entries.end()));
  // Queued behind the batch, so the receiver's slot runs before the pause.
  QMetaObject::invokeMethod(this, "StartTimer", Qt::QueuedConnection);
}

void ZuiThrottledQtGuiEventConsumer::StartTimer() {
  QTimer::singleShot(PauseMs(), this, &ZuiThrottledQtGuiEventConsumer::RequestMore);
}

void ZuiThrottledQtGuiEventConsumer::RequestMore() {
  std::weak_ptr<ZenEventStreamControl> handle;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (handles.empty())
      return;
    handle = handles.front();
    handles.pop_front();
  }
  if (auto control = handle.lock())
    control->RequestMore(std::weak_ptr<ZenEventConsumer>(shared_from_this()));
}

std::shared_ptr<ZuiThrottledQtGuiEventConsumer> MakeThrottledEventConsumer(int rate) {
  qRegisterMetaType<std::list<ZenEventLogEntry>>("std::list<ZenEventLogEntry>");
  return std::make_shared<ZuiThrottledQtGuiEventConsumer>(rate);
}
