#ifndef ZENGINE_INFRA_ZBGUARDBASE_H
#define ZENGINE_INFRA_ZBGUARDBASE_H

/// Implementation of a scope guard: the constructor of a subclass does the
/// first action, its destructor the counterpart.
class ZbGuardBase {
public:
  ZbGuardBase() = default;
  ZbGuardBase(const ZbGuardBase &) = delete;
  ZbGuardBase &operator=(const ZbGuardBase &) = delete;
  virtual ~ZbGuardBase() = default;
};

#endif
