//===- IZbCondition.h - Predicate of a wait condition -----------*- C++ -*-===//

#ifndef ZENGINE_INFRA_IZBCONDITION_H
#define ZENGINE_INFRA_IZBCONDITION_H

class IZbCondition {
public:
  virtual ~IZbCondition() = default;
  /// True while a waiter must keep waiting.
  virtual bool Evaluate() = 0;
};

/// Turns a member function of an object into a predicate.
template <class T> class ZbConditionObjMethod : public IZbCondition {
public:
  using Method = bool (T::*)();

  ZbConditionObjMethod(T *object, Method method) : m_object(object), m_method(method) {}
  bool Evaluate() override { return (m_object->*m_method)(); }

private:
  T *m_object;
  Method m_method;
};

#endif
