//===- ZenProcLineDevSetting.h - Run-time setting lines ---------*- C++ -*-===//
//
// dev_update_pc and dev_update_time switch the program-counter display and
// the time display of the running execution instance (a par_start thread's
// instance hands them to its main instance, so all threads of a run share
// them); dev_set_system switches the engine-wide compiled execution of
// procedures. Every check comes before the change, so a failing line
// changes nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEDEVSETTING_H
#define ZENGINE_CODEMODEL_ZENPROCLINEDEVSETTING_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

/// dev_update_pc and dev_update_time, told apart by the operation index.
class ZenProcLineDevUpdateOp : public ZenProcLineOperation {
public:
  ZenProcLineDevUpdateOp(const ZenOperationId &id,
                         const std::string &operatorName, const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevUpdateOp(*this);
  }
  /// Reads DisplayMode ("on", "off" or an integer) and sets the flag.
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineDevUpdateOp(const ZenProcLineDevUpdateOp &other) = default;
};

/// dev_set_system: Name "jit_enabled" with a truth value, or "all" with
/// "default".
class ZenProcLineDevSetSystemOp : public ZenProcLineOperation {
public:
  ZenProcLineDevSetSystemOp(const ZenOperationId &id,
                            const std::string &operatorName,
                            const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevSetSystemOp(*this);
  }
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineDevSetSystemOp(const ZenProcLineDevSetSystemOp &other) = default;
};

#endif
