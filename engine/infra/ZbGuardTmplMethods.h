#ifndef ZENGINE_INFRA_ZBGUARDTMPLMETHODS_H
#define ZENGINE_INFRA_ZBGUARDTMPLMETHODS_H

#include "infra/ZbGuardBase.h"

/// Calls an enter member function of an object now and a leave member
/// function when destroyed.
template <class T> class ZbGuardTmplMethods : public ZbGuardBase {
public:
  using Method = void (T::*)();

  ZbGuardTmplMethods(T *object, Method enter, Method leave)
      : m_object(object), m_enter(enter), m_leave(leave) {
    (m_object->*m_enter)();
  }
  ~ZbGuardTmplMethods() override { (m_object->*m_leave)(); }

private:
  T *m_object;
  Method m_enter;
  Method m_leave;
};

#endif
