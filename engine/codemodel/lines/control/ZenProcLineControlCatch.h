//===- ZenProcLineControlCatch.h - The catch line ---------------*- C++ -*-===//
//
// When a line between try and catch raises an exception, the execution
// instance continues at the catch line, which turns the exception into a
// tuple in its catch variable: a thrown tuple as it was thrown, any other
// exception as the items of the run's exception-data layout.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECONTROLCATCH_H
#define ZENGINE_CODEMODEL_ZENPROCLINECONTROLCATCH_H

#include "codemodel/lines/control/ZenProcLineControlOp.h"

#include <vector>

class ZbException;
class ZenTuple;

class ZenProcLineCatchOp : public ZenProcLineBlockOp {
public:
  ZenProcLineCatchOp(const ZenOperationId &id, const std::string &name,
                     const int64_t *counts)
      : ZenProcLineBlockOp(id, name, counts) {}

  ZenProcLine *Clone() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  /// Stores the current exception of the call's instance (an empty tuple
  /// without one) in the catch variable.
  int Execute(ZenProcCall *call) override;

  /// The tuple that describes `exception` in the item order of `layout`
  /// (0 error_code ... 7 procedure).
  static void BuildExceptionTuple(const ZbException *exception,
                                  const std::vector<int> &layout,
                                  ZenTuple &out);

protected:
  ZenProcLineCatchOp(const ZenProcLineCatchOp &other) = default;
};

#endif
