//===- ZenProcLineZarvikOp.h - A line calling a library operator -*- C++ -*-===//
//
// Calls one operator of the vision library by its number with the inputs
// the line evaluates, and stores what the operator produced.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEZARVIKOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEZARVIKOP_H

#include "codemodel/lines/ZenProcLine.h"

class ZenProcLineZarvikOp : public ZenProcLine {
public:
  /// Operator class of `wait_seconds`, whose duration may be overridden.
  static constexpr int WaitOperatorClass = 9;

  ZenProcLineZarvikOp(const ZenOperationId &id, const std::string &operatorName,
                      const int64_t *counts = nullptr)
      : ZenProcLine(id, operatorName, counts) {}
  ZenProcLineZarvikOp(const ZenProcLineZarvikOp &other) : ZenProcLine(other) {}

  ZenProcLine *Clone() const override { return new ZenProcLineZarvikOp(*this); }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
  bool IsUserOperator() const override;
  int Execute(ZenProcCall *call) override;

  /// The duration `wait_seconds` runs for under an override `mode`
  /// (0 off, 1 replace, 2 at most, 3 at least the override time).
  static double WaitDuration(int mode, double overrideTime, double requested);
};

#endif
