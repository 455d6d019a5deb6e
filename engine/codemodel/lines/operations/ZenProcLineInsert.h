//===- ZenProcLineInsert.h - The obsolete insert operation ------*- C++ -*-===//
//
// insert (Tuple, Value, Index : Result) writes values into a tuple at given
// indices. A line whose result is written exactly like its tuple changes
// the variable in place and reads as Tuple[Index] := Value; any other line
// keeps the call notation and writes into a copy of the tuple.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEINSERT_H
#define ZENGINE_CODEMODEL_ZENPROCLINEINSERT_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineInsertOp : public ZenProcLineOperation {
public:
  ZenProcLineInsertOp(const ZenOperationId &id, const std::string &operatorName,
                      const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineInsertOp(*this); }
  /// Whether the line is in the in-place form; decided from the parameter
  /// texts on the first query and kept until InheritSettings.
  bool IsAssignAtForm();
  void BuildText(std::string &out, bool renderInputControls) override;
  int Execute(ZenProcCall *call) override;
  bool InheritSettings(ZenProcLine *other) override;

private:
  ZenProcLineInsertOp(const ZenProcLineInsertOp &other) = default;

  /// -1 not yet known, 0 call form, 1 in-place form.
  int notation = -1;
};

#endif
