//===- ZenProcLineReturnOp.h - Leaving the current procedure ----*- C++ -*-===//
//
// A return line executes like a plain operation; having no next line, it
// ends its call frame, whatever lines follow in the body.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINERETURNOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINERETURNOP_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineReturnOp : public ZenProcLineOperation {
public:
  ZenProcLineReturnOp(const ZenOperationId &id, const std::string &operatorName,
                      const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineReturnOp(*this); }
  ZenProcLine *NextLineToExecute(ZenProcCall *) override { return nullptr; }

private:
  ZenProcLineReturnOp(const ZenProcLineReturnOp &other) = default;
};

#endif
