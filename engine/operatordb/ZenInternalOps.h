//===- ZenInternalOps.h - Positions of the internal operations --*- C++ -*-===//
//
// The engine's own program-line operations have fixed positions in their
// group of the operator database; program lines are made by position.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENINTERNALOPS_H
#define ZENGINE_OPERATORDB_ZENINTERNALOPS_H

namespace ZenInternalOp {
enum : int {
  Assign = 0,
  AssignAt = 1,
  Insert = 2,
  Stop = 3,
  Exit = 4,
  Return = 5,
  Throw = 6,
  Comment = 7,
  ExportDef = 8,
  Global = 9,
  Import = 10,
  DevSetSystem = 11,
  DevGetSystem = 12,
  DevGetExceptionData = 13,
  DevSetCheck = 14,
  DevErrorVar = 15,
  DevUpdatePc = 16,
  DevUpdateTime = 17,
  DevClearObj = 18,
  ParJoin = 19,
  ExecutableExpression = 20,
  ConvertTupleToVector1d = 21,
  ConvertVectorToTuple = 22,
  Count = 23,
};
} // namespace ZenInternalOp

#endif
