//===- ZuiSyncToGuiSubscription.h - Engine events on the GUI thread -*- C++ -*-===//
//
// A subscription whose handler always runs on the GUI thread: a change
// published on another thread is handed over, and the publishing thread
// waits until the handler has run, so that it can read what the handler
// wrote into the context.
//
// A handover in flight blocks its engine thread until the GUI thread runs
// it, so whoever ends the subscriptions first disables their subscriber and
// lets the handovers counted in `inFlight` through; a disabled subscriber
// gets no new handovers.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_EXECUTION_ZUISYNCTOGUISUBSCRIPTION_H
#define ZEPH_IDE_EXECUTION_ZUISYNCTOGUISUBSCRIPTION_H

#include "gui/ZuiGlobal.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <atomic>

template <class T, class Ctx> class ZuiSyncToGuiSubscription : public ZbSubscriptionOC<T, Ctx> {
  using Base = ZbSubscriptionOC<T, Ctx>;

public:
  ZuiSyncToGuiSubscription(ZbPublisher *publisher, T *owner, typename Base::Handler handler,
                           ZbSubscriber *subscriber, std::atomic<int> *inFlight)
      : Base(publisher, owner, handler, subscriber, ZbSubscription::DeferLink()), helper(this),
        inFlight(inFlight) {
    this->Link();
  }

  void OnChange(ZbChangeContext *context) override {
    if (IsGuiThread()) {
      Base::OnChange(context);
      return;
    }
    // Counted before the subscriber is tested: see the header comment.
    InFlightScope scope(inFlight);
    ZbSubscriber *subscriber = this->GetSubscriber();
    if (subscriber && subscriber->IsEnabled())
      helper.Execute(context);
  }

private:
  class Helper : public ZuiSyncToGuiWithContextHelper {
  public:
    explicit Helper(ZuiSyncToGuiSubscription *owner) : owner(owner) {}

  protected:
    void DoAction() override {
      owner->Base::OnChange(static_cast<ZbChangeContext *>(GetContext()));
    }

  private:
    ZuiSyncToGuiSubscription *owner;
  };

  class InFlightScope {
  public:
    explicit InFlightScope(std::atomic<int> *count) : count(count) {
      if (count)
        count->fetch_add(1);
    }
    ~InFlightScope() {
      if (count)
        count->fetch_sub(1);
    }

  private:
    std::atomic<int> *count;
  };

  Helper helper;
  std::atomic<int> *inFlight;
};

#endif
