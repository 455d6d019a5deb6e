//===- ZenProcLineConvert.h - Tuple and vector conversions ------*- C++ -*-===//
//
// convert_tuple_to_vector_1d cuts a tuple into a vector of sub-tuples of a
// given length; convert_vector_to_tuple flattens a control vector of any
// depth into one tuple. Their value checks raise errors without text.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECONVERT_H
#define ZENGINE_CODEMODEL_ZENPROCLINECONVERT_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineTupleToVectorOp : public ZenProcLineOperation {
public:
  ZenProcLineTupleToVectorOp(const ZenOperationId &id,
                             const std::string &operatorName,
                             const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineTupleToVectorOp(*this);
  }
  /// 0, or the non-zero status of evaluating an input (nothing stored).
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineTupleToVectorOp(const ZenProcLineTupleToVectorOp &other) = default;
};

class ZenProcLineVectorToTupleOp : public ZenProcLineOperation {
public:
  ZenProcLineVectorToTupleOp(const ZenOperationId &id,
                             const std::string &operatorName,
                             const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineVectorToTupleOp(*this);
  }
  /// 0, or the non-zero status of evaluating the input (nothing stored).
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineVectorToTupleOp(const ZenProcLineVectorToTupleOp &other) = default;
};

#endif
