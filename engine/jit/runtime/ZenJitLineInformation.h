//===- ZenJitLineInformation.h - Where a compiled check failed --*- C++ -*-===//
//
// Kept by the code generator for each checked program line, for as long as
// the compiled code that refers to it can run; a failed check passes its
// address to the building of the exception tuple.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITLINEINFORMATION_H
#define ZENGINE_JIT_RUNTIME_ZENJITLINEINFORMATION_H

#include <cstdint>
#include <string>

struct LineInformation {
  int32_t lineNumber = 0; ///< position in the procedure body, from 1
  std::string operatorName;
  std::string procedureName;
  /// The procedure is protected: its errors say so, as interpreted.
  bool protectedProcedure = false;
  /// Set only for the check of a built-in operation in an expression: the
  /// operation's name and the extended code the line gives such failures,
  /// so the error reads as the interpreter's "operation failed" error.
  std::string expressionOperation;
  int32_t extendedCode = 0;
};

#endif
