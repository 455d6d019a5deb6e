#ifndef ZENGINE_INFRA_ZBGUARDTMPL_H
#define ZENGINE_INFRA_ZBGUARDTMPL_H

#include "infra/ZbGuardBase.h"

/// Opens a file reader, writer or exporter now and closes it when destroyed.
/// T provides `OpenFile()` and `CloseFile()`; closing what is not open does nothing.
template <class T> class ZbGuardTmpl : public ZbGuardBase {
public:
  explicit ZbGuardTmpl(T *object) : m_object(object) { m_object->OpenFile(); }
  ~ZbGuardTmpl() override { m_object->CloseFile(); }

private:
  T *m_object;
};

#endif
