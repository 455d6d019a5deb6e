//===- ZenParseTreeFunc.h - Calls with an argument list ---------*- C++ -*-===//
//
// A call of a catalogue function that keeps its arguments in a list: the
// factory builds it when the number written does not fit the function (the
// syntax error is recorded; evaluating fails with 21103), when parentheses
// are missing, or for a function of another argument count.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEFUNC_H
#define ZENGINE_CODEMODEL_ZENPARSETREEFUNC_H

#include "codemodel/exprtree/ZenParseTreeOp.h"

class ZenParseTreeFunc : public ZenParseTreeOp {
public:
  /// Takes the list (may be null).
  ZenParseTreeFunc(const ZenIntOperationDescr *operation,
                   ZenParseTreeParamList *params, const ZenTextRange &range,
                   const ZenTextRange &nameRange);
  ~ZenParseTreeFunc() override;

  ZenParseTree *Clone() const override;
  int GetOperandCount() const override { return argumentCount; }
  ZenParseTree *GetOperand(int index) const override;
  int CountChildren() const override { return ArgumentsWritten(); }
  ZenParseTreeParamList *GetParamList() override { return params; }
  const ZenParseTreeParamList *GetParamListConst() const override {
    return params;
  }
  void ReleaseOperands() override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                        ZenVarType type, bool flag, bool create) override;
  int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                         ZenVarType &deduced, bool asOutput,
                         bool strict) override;
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
  std::string GetText(bool compact) const override;
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;
  void UpdateValueType() override;

private:
  int ArgumentsWritten() const;

  ZenParseTreeParamList *params;
  int argumentCount;
};

#endif
