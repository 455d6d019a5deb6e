//===- ZenControlOpDescr.h - Control statements of the language -*- C++ -*-===//
//
// A control statement is an operation description with its place in a
// block, whether it tests a condition, the partner statements of its block
// ("-name" before it, "+name" after it) and the lines the editor adds after
// a typed block begin.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENCONTROLOPDESCR_H
#define ZENGINE_OPERATORDB_ZENCONTROLOPDESCR_H

#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"

#include <string>

class ZenOperatorDB::ControlOpDescr : public ZenOperatorDescr {
public:
  enum BlockCode : int {
    BlockBegin = 0,
    BlockEnd = 1,
    BlockMid = 2,
    BlockJump = 3,
  };

  /// Null texts give empty strings.
  ControlOpDescr(const char *name, const char *const *inputIconic,
                 const char *const *outputIconic,
                 const ZenCtrlInParamDef *inputControl,
                 const ZenCtrlOutParamDef *outputControl, bool conditionFlag,
                 int blockCode, const char *blockRule,
                 const char *blockCompletion);
  ~ControlOpDescr() override;

  bool conditionFlag;
  int blockCode;
  std::string blockRule;
  std::string blockCompletion;
};

/// Positions of the control statements in their group.
namespace ZenControlStatement {
enum : int {
  If = 0,
  IfElse = 1,
  ElseIf = 2,
  Else = 3,
  For = 4,
  While = 5,
  Repeat = 6,
  Until = 7,
  Break = 8,
  Continue = 9,
  Try = 10,
  Catch = 11,
  Switch = 12,
  Case = 13,
  Default = 14,
  EndIf = 15,
  EndFor = 16,
  EndWhile = 17,
  EndTry = 18,
  EndSwitch = 19,
  Count = 20,
};
} // namespace ZenControlStatement

#endif
