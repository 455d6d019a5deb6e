//===- ZenGenExecuteDescr.cpp - Operations the engine carries out ---------===//

#include "operatordb/ZenGenExecuteDescr.h"

int ZenGenFuncOperator::CallFunction(const Zobject *inputIconic,
                                     Zobject *outputIconic,
                                     const Zctuple *inputControl,
                                     Zctuple *outputControl) {
  if (!m_function)
    return ZenOperatorDescr::CallFunction(inputIconic, outputIconic,
                                          inputControl, outputControl);
  return m_function(inputIconic, outputIconic, inputControl, outputControl);
}

int ZenGenExecOperator::Execute(ZenProcLine *line, ZenProcCall *call) {
  if (!m_exec)
    return ZenOperatorDescr::Execute(line, call);
  return m_exec(line, call);
}
