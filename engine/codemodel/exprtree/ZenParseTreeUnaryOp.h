//===- ZenParseTreeUnaryOp.h - One-operand operation nodes ------*- C++ -*-===//
//
// Prefix operators (-x, not x), the length form |x| and calls of one-
// argument functions (sin(x)).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEUNARYOP_H
#define ZENGINE_CODEMODEL_ZENPARSETREEUNARYOP_H

#include "codemodel/exprtree/ZenParseTreeOp.h"

class ZenUnaryOperationDescr;

class ZenParseTreeUnaryOp : public ZenParseTreeOp {
public:
  /// Takes the operand; folds when it holds a constant value.
  ZenParseTreeUnaryOp(const ZenUnaryOperationDescr *operation,
                      ZenParseTree *operand, const ZenTextRange &range,
                      const ZenTextRange &nameRange, const char *text);
  ~ZenParseTreeUnaryOp() override;

  ZenParseTree *Clone() const override;
  int GetOperandCount() const override { return 1; }
  ZenParseTree *GetOperand(int index) const override;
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
  bool EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                      int *semTypeOut) override;
  void UpdateValueType() override;

private:
  const ZenUnaryOperationDescr *Unary() const;

  ZenParseTree *operand;
};

/// Writes "(" and ")" around an infix operand where the source had them.
std::string ZenParenthesizeInfix(const ZenParseTree *operand,
                                 const std::string &operandText);

#endif
