//===- ZenProcLineDevQuery.h - A running program asks the engine -*- C++ -*-===//
//
// dev_get_system answers queries about the engine and the running program:
// the environment, whether procedures run compiled, the call stack, the
// source text of the arguments the caller passed, and the validity, syntax
// errors and variable types of lines of its own procedure. The answer is
// stored only after every query was answered, so a failing line leaves its
// output variable as it was.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEDEVQUERY_H
#define ZENGINE_CODEMODEL_ZENPROCLINEDEVQUERY_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

class ZenProcLineDevGetSystemOp : public ZenProcLineOperation {
public:
  ZenProcLineDevGetSystemOp(const ZenOperationId &id,
                            const std::string &operatorName,
                            const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevGetSystemOp(*this);
  }
  int Execute(ZenProcCall *call) override;

  /// The integer that begins `text` (blanks and a sign may precede it;
  /// whatever follows is ignored); false when there is none or it lies
  /// outside the range of int.
  static bool ReadNumber(const char *text, int &out);

private:
  ZenProcLineDevGetSystemOp(const ZenProcLineDevGetSystemOp &other) = default;

  // Each answers one query into `result`; `count` is the number of queries
  // (some must stand alone) and `index` the element the answer goes to.
  void AnswerCallStack(ZenProcCall *call, const char *query, Zlong count,
                       ZenTuple &result);
  void AnswerArgument(ZenProcCall *call, const char *prefix, const char *rest,
                      int group, Zlong index, ZenTuple &result);
  void AnswerLineState(const char *query, const char *prefix, const char *rest,
                       Zlong count, bool errors, ZenTuple &result);
  /// `shift` grows by the elements the answer adds.
  void AnswerVariableType(const char *name, Zlong index, Zlong &shift,
                          ZenTuple &result);
};

#endif
