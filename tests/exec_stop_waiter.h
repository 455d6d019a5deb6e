// Waits for the end of a program run that a test started while it edits the
// program from its own thread.
#ifndef ZEPH_TESTS_EXEC_STOP_WAITER_H
#define ZEPH_TESTS_EXEC_STOP_WAITER_H

#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace exec_test {

/// Wakes the waiting test when the main instance says every thread stopped.
class StopWaiter : public ZbSubscriber {
public:
  explicit StopWaiter(ZenExecInstMain &inst) : inst(inst) {
    new ZbSubscriptionOC<StopWaiter, ZbObjChangeContext<ZenExecInst>>(
        &inst.GetChangePublisher(), this, &StopWaiter::OnChange);
  }
  ~StopWaiter() override { UnsubscribeAll(); }
  void OnChange(ZbObjChangeContext<ZenExecInst> *context) {
    if (context->GetType() != ZenExecInstMain::ChangeAllStopped)
      return;
    std::lock_guard<std::mutex> guard(lock);
    changed.notify_all();
  }
  /// Whether the run started last has ended. A start that found the program
  /// at its end (an edit may have moved the counter there) runs nothing and
  /// announces nothing, hence the test of the counts.
  bool HasEnded() { return inst.GetRunningCount() == 0 && inst.GetExecutionState() <= 2; }
  bool WaitForEnd() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::unique_lock<std::mutex> guard(lock);
    while (!HasEnded()) {
      if (std::chrono::steady_clock::now() > until)
        return false;
      changed.wait_for(guard, std::chrono::milliseconds(1));
    }
    return true;
  }

private:
  ZenExecInstMain &inst;
  std::mutex lock;
  std::condition_variable changed;
};

} // namespace exec_test

#endif
