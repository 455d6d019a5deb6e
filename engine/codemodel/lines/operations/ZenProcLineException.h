//===- ZenProcLineException.h - Lines of the program's errors ---*- C++ -*-===//
//
// throw raises an exception of the program's own with a tuple it chooses;
// a catch line turns any exception into a tuple, the exception data, from
// which dev_get_exception_data reads single items by name. dev_error_var
// names a control variable into which the call frame writes the error
// numbers of the lines it executes.
//
// The exception data comes in two forms. Thrown with a tuple whose first
// element is an integer of at least 30000, it is a user exception: element
// 0 the error code, the rest user data. Otherwise it holds one item per
// slot in the run's slot order (0 error_code ... 7 procedure), followed by
// any user data.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEEXCEPTION_H
#define ZENGINE_CODEMODEL_ZENPROCLINEEXCEPTION_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

#include <vector>

/// throw: raises 21001 carrying a copy of its Exception value.
class ZenProcLineThrowOp : public ZenProcLineOperation {
public:
  ZenProcLineThrowOp(const ZenOperationId &id, const std::string &operatorName,
                     const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override { return new ZenProcLineThrowOp(*this); }
  /// Never returns normally.
  int Execute(ZenProcCall *call) override;
  /// Execution never goes on after a throw in the same frame.
  ZenProcLine *NextLineToExecute(ZenProcCall *) override { return nullptr; }

private:
  ZenProcLineThrowOp(const ZenProcLineThrowOp &other) = default;
};

/// dev_get_exception_data (Exception, Name, Value).
class ZenProcLineDevGetExcDataOp : public ZenProcLineOperation {
public:
  ZenProcLineDevGetExcDataOp(const ZenOperationId &id,
                             const std::string &operatorName,
                             const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevGetExcDataOp(*this);
  }
  int Execute(ZenProcCall *call) override;

  /// Answers `names` about `exception` in `out` with the slot order
  /// `order`: 0, or the library number of the failure (1202 a name that
  /// is no string, 1402 "user_data" with other names, 1302 an unknown
  /// name). `out` is complete only on success.
  static int QueryItems(const ZenTuple &exception, const ZenTuple &names,
                        const std::vector<int> &order, ZenTuple &out);
  /// A thrown tuple of the program's own: an integer of 30000 or more
  /// first.
  static bool IsUserException(const ZenTuple &exception);

private:
  ZenProcLineDevGetExcDataOp(const ZenProcLineDevGetExcDataOp &other) = default;
};

/// dev_error_var (ErrorVar, Mode).
class ZenProcLineDevErrorVarOp : public ZenProcLineOperation {
public:
  ZenProcLineDevErrorVarOp(const ZenOperationId &id,
                           const std::string &operatorName,
                           const int64_t *counts)
      : ZenProcLineOperation(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineDevErrorVarOp(*this);
  }
  /// Sets or clears the frame's error variable; either way the frame's
  /// stored error value starts empty.
  int Execute(ZenProcCall *call) override;

private:
  ZenProcLineDevErrorVarOp(const ZenProcLineDevErrorVarOp &other) = default;
};

#endif
