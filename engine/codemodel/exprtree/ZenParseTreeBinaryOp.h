//===- ZenParseTreeBinaryOp.h - Two- and three-operand nodes ----*- C++ -*-===//
//
// Infix operators, the selections t[i] and s{i}, the tuple forms [a,b] and
// [a:b], and two-argument calls; and the three-operand forms t[i:j], s{i:j},
// [a:s:b] and three-argument calls.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEBINARYOP_H
#define ZENGINE_CODEMODEL_ZENPARSETREEBINARYOP_H

#include "codemodel/exprtree/ZenParseTreeOp.h"

#include <array>

class ZenBinaryOperationDescr;
class ZenTernaryOperationDescr;

class ZenParseTreeBinaryOp : public ZenParseTreeOp {
public:
  /// `operatorForm` is false for a call name(a, b).
  ZenParseTreeBinaryOp(const ZenBinaryOperationDescr *operation,
                       ZenParseTree *left, ZenParseTree *right,
                       const ZenTextRange &range, const ZenTextRange &nameRange,
                       bool operatorForm, const char *text);
  ~ZenParseTreeBinaryOp() override;

  ZenParseTree *Clone() const override;
  int GetOperandCount() const override { return 2; }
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
  bool IsInfixOperation() const override;
  void NarrowType(ZenVarType &type, bool useVariableTypes,
                  bool flag) const override;
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;
  bool RequiresCurrentFormat() const override;
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;
  bool EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                      int *semTypeOut) override;
  void UpdateValueType() override;

  bool IsOperatorForm() const { return operatorForm; }
  /// Widens the node's end (the concatenation factory appends literals to
  /// its right operand).
  void ExtendRangeEnd(const ZenTextRange &r) {
    range.endByte = r.endByte;
    range.endChar = r.endChar;
  }
  /// Appends `tuple` to a folded value.
  void AppendToStoredValue(const ZenTuple &tuple);

private:
  const ZenBinaryOperationDescr *Binary() const;

  ZenParseTree *left;
  ZenParseTree *right;
  bool operatorForm;
};

class ZenParseTreeTernaryOp : public ZenParseTreeOp {
public:
  /// `separators` are the texts before each operand and after the last (null
  /// gives the empty text).
  ZenParseTreeTernaryOp(const ZenTernaryOperationDescr *operation,
                        ZenParseTree *a, ZenParseTree *b, ZenParseTree *c,
                        const ZenTextRange &range, const ZenTextRange &nameRange,
                        const char *s0, const char *s1, const char *s2,
                        const char *s3);
  ~ZenParseTreeTernaryOp() override;

  ZenParseTree *Clone() const override;
  int GetOperandCount() const override { return 3; }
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
  void UpdateValueType() override;

private:
  const ZenTernaryOperationDescr *Ternary() const;

  std::array<ZenParseTree *, 3> operands;
  std::array<std::string, 4> separators;
};

#endif
