//===- ZenProcLineCheckMode.h - dev_set_check and dev_clear_obj -*- C++ -*-===//
//
// dev_set_check switches whether the running instance treats operator
// errors as errors ("give_error") or as handled ("~give_error").
// dev_clear_obj empties an iconic variable in place.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECHECKMODE_H
#define ZENGINE_CODEMODEL_ZENPROCLINECHECKMODE_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineDevSetCheckOp : public ZenProcLineOperation {
public:
  ZenProcLineDevSetCheckOp(const ZenOperationId &id,
                           const std::string &operatorName,
                           const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevSetCheckOp(*this);
  }
  /// 104 when the frame has finished afterwards, else 0.
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineDevSetCheckOp(const ZenProcLineDevSetCheckOp &other) = default;
};

class ZenProcLineDevClearObjOp : public ZenProcLineOperation {
public:
  ZenProcLineDevClearObjOp(const ZenOperationId &id,
                           const std::string &operatorName,
                           const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevClearObjOp(*this);
  }
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineDevClearObjOp(const ZenProcLineDevClearObjOp &other) = default;
};

#endif
