//===- ZenProcLineParJoinOp.h - Waiting for par_start threads ---*- C++ -*-===//
//
// par_join waits until every thread whose handle its ThreadID input lists
// has finished. It polls with short sleeps, holding the program-edit mutex
// only while it looks at its own instance, so that the awaited threads and
// the editor can go on. While the user steps a single thread and an awaited
// thread cannot advance, it asks the environment once whether to stop or to
// let all threads run.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEPARJOINOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEPARJOINOP_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineParJoinOp : public ZenProcLineOperation {
public:
  ZenProcLineParJoinOp(const ZenOperationId &id, const std::string &operatorName,
                       const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineParJoinOp(*this); }
  /// 0 when all listed threads finished, 103 to stop at this line, 104 when
  /// the call frame finished meanwhile.
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineParJoinOp(const ZenProcLineParJoinOp &other) = default;
};

#endif
