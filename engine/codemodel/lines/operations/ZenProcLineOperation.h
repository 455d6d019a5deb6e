//===- ZenProcLineOperation.h - Lines the engine executes itself -*- C++ -*-===//
//
// The engine implements some program-line operations itself instead of
// calling the vision library: assignments, stop, exit, return, par_join,
// comments, declarations and the dev_ operations. Each is a line of
// ZenProcLineOperation or of one of its subclasses; the factory picks the
// class by the internal-operation index of the operation id. The base class
// carries what stop and exit need.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEOPERATION_H
#define ZENGINE_CODEMODEL_ZENPROCLINEOPERATION_H

#include "codemodel/lines/ZenProcLine.h"

#include <cstdint>
#include <string>

class ZenTuple;
class ZenValueContainer;

class ZenProcLineOperation : public ZenProcLine {
public:
  /// A new line of the class that serves the internal operation of `id`;
  /// `counts` may be null (the catalogue's counts are used). An index that
  /// no class serves gives a plain operation line.
  static ZenProcLine *Create(const ZenOperationId &id,
                             const std::string &operatorName,
                             const int64_t *counts);

  ZenProcLine *Clone() const override;
  /// 6 for stop, 4 for every other operation.
  int GetLineKind() const override;
  /// 2 for the dev_ operations, else 3.
  int GetDisplayClass() const override;
  /// Only stop lines halt, and not while stops are replaced by waits.
  bool StopsExecution(ZenProcCall *call) const override;
  bool IsOperation() const override { return true; }
  /// The step of stop and exit and of every class without its own.
  int Execute(ZenProcCall *call) override;

  /// The internal-operation index of the line; -1 for another kind.
  int GetInternalIndex() const;

  /// Evaluates the index list in input control parameter `position` into
  /// `out`: non-negative integers only (whole reals are converted).
  void EvaluateIndexParam(uint64_t callIndex, uint64_t position, ZenTuple &out);

protected:
  ZenProcLineOperation(const ZenOperationId &id, const std::string &operatorName,
                       const int64_t *counts);
  ZenProcLineOperation(const ZenProcLineOperation &other) = default;

  /// Evaluates input control parameter `index` for the call; answers the
  /// evaluation status. `semTypeId` (may be null) gets -1 when the value
  /// has no semantic type.
  int EvaluateInput(uint64_t callIndex, uint64_t index, ZenValueContainer &out,
                    int *semTypeId = nullptr);
  /// Reads input control parameter `index` as a control value: anything
  /// else raises the library's kind error (21012); a control vector reads
  /// as an empty tuple.
  void ReadControlInput(uint64_t callIndex, uint64_t index, ZenTuple &out);
  /// Stamp 1 (operator start) and 2 (operator end) while the call profiles.
  static void StampOperatorStart(ZenProcCall *call);
  static void StampOperatorEnd(ZenProcCall *call);
};

/// Base of the lines that are never executed: comments and declarations.
class ZenProcLineNoExecOp : public ZenProcLineOperation {
public:
  ZenProcLine *Clone() const override = 0;
  bool IsExecutable() const override { return false; }
  /// Control arriving here goes on at the next line.
  ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                 bool jumpedTo = false) override;

protected:
  using ZenProcLineOperation::ZenProcLineOperation;
  ZenProcLineNoExecOp(const ZenProcLineNoExecOp &other) = default;
};

#endif
