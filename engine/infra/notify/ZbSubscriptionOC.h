//===- ZbSubscriptionOC.h - Subscription calling an owner's handler -*- C++ -*-===//
//
// Binds a member function of the owner that takes the context class it
// expects; contexts of other classes do not reach it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSUBSCRIPTIONOC_H
#define ZENGINE_INFRA_ZBSUBSCRIPTIONOC_H

#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionO.h"

#include <type_traits>

template <class T, class Ctx> class ZbSubscriptionOC : public ZbSubscriptionO<T> {
public:
  using Handler = void (T::*)(Ctx *);
  using DeferLink = ZbSubscription::DeferLink;

  ZbSubscriptionOC(ZbPublisher *publisher, T *owner, Handler handler, ZbSubscriber *subscriber)
      : ZbSubscriptionO<T>(publisher, owner, subscriber, DeferLink()), m_handler(handler) {
    this->Link();
  }
  ZbSubscriptionOC(ZbPublisher *publisher, T *owner, Handler handler)
      : ZbSubscriptionOC(publisher, owner, handler, static_cast<ZbSubscriber *>(owner)) {}

  void OnChange(ZbChangeContext *context) override {
    T *owner = this->GetOwnerObject();
    ZbSubscriber *subscriber = this->GetSubscriber();
    if (!owner || !subscriber || !subscriber->IsEnabled())
      return;
    Ctx *typed;
    if constexpr (std::is_same_v<Ctx, ZbChangeContext>)
      typed = context;
    else
      typed = dynamic_cast<Ctx *>(context);
    if (typed)
      (owner->*m_handler)(typed);
  }

  ZbChangeContextSP CreateContext(int type) override { return ZbChangeContextSP(new Ctx(type)); }

protected:
  /// For subclasses, which call Link() at the end of their constructor.
  ZbSubscriptionOC(ZbPublisher *publisher, T *owner, Handler handler, ZbSubscriber *subscriber,
                   DeferLink tag)
      : ZbSubscriptionO<T>(publisher, owner, subscriber, tag), m_handler(handler) {}

private:
  Handler m_handler;
};

#endif
