//===- ZbObjChangeContext.h - Change context naming an object ---*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBOBJCHANGECONTEXT_H
#define ZENGINE_INFRA_ZBOBJCHANGECONTEXT_H

#include "infra/notify/ZbChangeContext.h"

/// Names the changed object without owning it or keeping it alive.
template <class T> class ZbObjChangeContext : public ZbChangeContext {
public:
  /// Lets the subscription templates build one from a type code alone.
  explicit ZbObjChangeContext(int32_t type, T *object = nullptr, int64_t value = 0)
      : ZbChangeContext(type, value), m_object(object) {}

  T *GetObject() const { return m_object; }

private:
  T *m_object;
};

#endif
