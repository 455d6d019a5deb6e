//===- ZbBoundMethod.h - A member function bound to its object --*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBBOUNDMETHOD_H
#define ZENGINE_INFRA_ZBBOUNDMETHOD_H

template <class T, class R> struct ZbBoundMethod_t {
  R (T::*method)();
  T *object;

  R operator()() const { return (object->*method)(); }
};

template <class T, class R> ZbBoundMethod_t<T, R> ZbBindMethod(T *object, R (T::*method)()) {
  return ZbBoundMethod_t<T, R>{method, object};
}

#endif
