//===- ZenProcLineAssign.h - Expression statements --------------*- C++ -*-===//
//
// The three lines written in expression notation: `Result := Expression`,
// `Result[Index] := Value` and an expression evaluated for its effect (a
// call of a modifying vector method). They evaluate expression trees and
// store through the tree of the result parameter.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEASSIGN_H
#define ZENGINE_CODEMODEL_ZENPROCLINEASSIGN_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

/// Result := Expression.
class ZenProcLineAssignOp : public ZenProcLineOperation {
public:
  ZenProcLineAssignOp(const ZenOperationId &id, const std::string &operatorName,
                      const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineAssignOp(*this); }
  void DeduceVariableType(ZenVariable *variable, ZenVarType &out,
                          int mode) override;
  void BuildText(std::string &out, bool renderInputControls) override;
  int Execute(ZenProcCall *call) override;
  /// Checks result and expression against the type both sides allow;
  /// true when either failed.
  bool CheckVariableKinds() override;

private:
  ZenProcLineAssignOp(const ZenProcLineAssignOp &other) = default;
  /// The whole step for a one-element number; false, having done nothing,
  /// for anything else.
  bool ExecuteScalar(ZenProcCall *call, uint64_t callIndex);
};

/// Result[Index] := Value: one value for every index, or one for all.
class ZenProcLineAssignAtOp : public ZenProcLineOperation {
public:
  ZenProcLineAssignAtOp(const ZenOperationId &id, const std::string &operatorName,
                        const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineAssignAtOp(*this); }
  void BuildText(std::string &out, bool renderInputControls) override;
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineAssignAtOp(const ZenProcLineAssignAtOp &other) = default;
};

/// An expression evaluated for its effect; the value is dropped.
class ZenProcLineExecutableExpressionOp : public ZenProcLineOperation {
public:
  ZenProcLineExecutableExpressionOp(const ZenOperationId &id,
                                    const std::string &operatorName,
                                    const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineExecutableExpressionOp(*this);
  }
  void BuildText(std::string &out, bool renderInputControls) override;
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineExecutableExpressionOp(
      const ZenProcLineExecutableExpressionOp &other) = default;
};

#endif
