//===- ZenGenExecuteDescr.h - Operations the engine carries out -*- C++ -*-===//
//
// Descriptions of operations whose implementation the engine calls itself:
// a plain function over the four parameter arrays (environment and plug-in
// operators) or an exec callback that works on the program line.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENGENEXECUTEDESCR_H
#define ZENGINE_OPERATORDB_ZENGENEXECUTEDESCR_H

#include "operatordb/ZenOperatorDescr.h"

class ZenGenExecuteDescr : public ZenOperatorDescr {
public:
  enum CallKind : int { CallKindFunction = 0, CallKindExec = 1 };

  ZenGenExecuteDescr(const char *name, const char *const *inputIconic,
                     const char *const *outputIconic,
                     const ZenCtrlInParamDef *inputControl,
                     const ZenCtrlOutParamDef *outputControl)
      : ZenOperatorDescr(name, inputIconic, outputIconic, inputControl,
                         outputControl) {}

  /// Which of the two execution slots implements the operation.
  virtual int GetCallKind() const = 0;
};

/// Input objects, output object slots, input tuples, output tuples; returns
/// a library status (2 for success).
using ZenGenFunc = int (*)(const Zobject *, Zobject *, const Zctuple *,
                           Zctuple *);

class ZenGenFuncOperator : public ZenGenExecuteDescr {
public:
  ZenGenFuncOperator(const char *name, ZenGenFunc function,
                     const char *const *inputIconic,
                     const char *const *outputIconic,
                     const ZenCtrlInParamDef *inputControl,
                     const ZenCtrlOutParamDef *outputControl)
      : ZenGenExecuteDescr(name, inputIconic, outputIconic, inputControl,
                           outputControl),
        m_function(function) {}

  /// Calls the stored function; 21003 when there is none.
  int CallFunction(const Zobject *inputIconic, Zobject *outputIconic,
                   const Zctuple *inputControl,
                   Zctuple *outputControl) override;
  int GetCallKind() const override { return CallKindFunction; }

  ZenGenFunc GetFunction() const { return m_function; }
  void SetFunction(ZenGenFunc function) { m_function = function; }

private:
  ZenGenFunc m_function;
};

using ZenGenExec = int (*)(ZenProcLine *, ZenProcCall *);

class ZenGenExecOperator : public ZenGenExecuteDescr {
public:
  ZenGenExecOperator(const char *name, ZenGenExec exec,
                     const char *const *inputIconic,
                     const char *const *outputIconic,
                     const ZenCtrlInParamDef *inputControl,
                     const ZenCtrlOutParamDef *outputControl)
      : ZenGenExecuteDescr(name, inputIconic, outputIconic, inputControl,
                           outputControl),
        m_exec(exec) {}

  /// Calls the stored callback; 21003 when there is none.
  int Execute(ZenProcLine *line, ZenProcCall *call) override;
  int GetCallKind() const override { return CallKindExec; }

private:
  ZenGenExec m_exec;
};

#endif
