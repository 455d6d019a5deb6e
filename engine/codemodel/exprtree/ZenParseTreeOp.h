//===- ZenParseTreeOp.h - Operation nodes -----------------------*- C++ -*-===//
//
// An operation node applies a built-in operation of the expression
// catalogue to its operands. When every operand holds a constant value the
// operation is computed once while the node is built (folding); a failed
// fold becomes a syntax error of the running parse and the node stays.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEOP_H
#define ZENGINE_CODEMODEL_ZENPARSETREEOP_H

#include "codemodel/exprtree/ZenParseTree.h"
#include "infra/ZbException.h"

#include <string>
#include <vector>

/// Payload of the 22000 errors of operation nodes.
class ZenIntOperationExcData : public ZbException::UserData {
public:
  ZenIntOperationExcData(const std::string &operationName, int64_t errorCode)
      : operationName(operationName), errorCode(errorCode) {}

  std::string operationName;
  int64_t errorCode;
};

class ZenParseTreeOp : public ZenParseTree {
public:
  ZenParseTreeOp(const char *text, const ZenTextRange &range,
                 const ZenTextRange &nameRange, size_t tokenCount,
                 const ZenIntOperationDescr *operation);

  int GetNodeKind() const override { return KindOperation; }
  void ResetDeducedTypes() override;
  ZenTextRange GetPositionRange(int column, int coordinate) const override;
  bool UsesOperation(const ZenIntOperationDescr *op) const override {
    return operation == op;
  }
  virtual const ZenIntOperationDescr *GetOperation() const { return operation; }
  /// Recomputes the value type from the operands' value types.
  virtual void UpdateValueType() = 0;

  // Walks over the operands (the written arguments of a call).
  bool CollectModifyingCalls(std::list<ZenParseTree *> &out) override;
  int CountVariableName(const char *name) const override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
  int CollectModifiedVariables(std::list<ZenVariable *> &out) override;
  bool UsesVariable(ZenVariable *var) const override;
  int FindVariablePosition(const std::string &name) const override;
  int CollectReservedNames(std::set<std::string> &out) const override;
  bool RequiresCurrentFormat() const override;

  const ZenTextRange &GetNameRange() const { return nameRange; }
  std::vector<ZenTextRange> &GetTokenRanges() { return tokenRanges; }
  const std::vector<ZenTextRange> &GetTokenRanges() const { return tokenRanges; }

protected:
  /// The operand trees the walks above visit; a call visits the arguments
  /// written, which may differ from the operation's arity.
  virtual int CountChildren() const { return GetOperandCount(); }
  /// Sum of `visit` over the present children.
  template <class Visit> int SumOverChildren(Visit visit) const;
  /// Copies what every operation node shares into a new clone.
  void CopyOpFrom(const ZenParseTreeOp &other);
  /// Folds through `apply` (which answers the operation's code), storing
  /// the value on success; a failure is recorded as a syntax error.
  template <class Apply> void Fold(Apply apply);
  /// Raises 22000 with the operation's name and `code`.
  [[noreturn]] void ThrowOperationFailed(int code) const;
  /// Raises 21103 "Operation '%s' failed".
  [[noreturn]] void ThrowEmptyArgument() const;
  /// The operation's display text, or its name.
  std::string Spelling() const;
  /// The checks every operation result shares: it is a plain control value
  /// and never an output. Narrows `type` to a plain control type; false with
  /// `error` set when the requested type cannot be met.
  bool CheckControlResult(bool asOutput, ZenVarType &type,
                          ZenTypeCheckResult &error);
  /// Stores `type`, with the table-only codes 16 to 18 read as unknown.
  void StoreValueType(int type);
  /// Search of the node text for RenameVariableInText.
  void SkipText(const std::string &lineText, int &searchPos,
                const std::string &sought) const;
  /// Whether a column lies in a region (bounds -1 are open).
  static bool InRegion(int column, int lower, int upper, bool checkRange);

  ZenTextRange nameRange;
  std::vector<ZenTextRange> tokenRanges;
  const ZenIntOperationDescr *operation;
};

/// Records a failed fold as a syntax error of the running parse.
void ReportFoldingError(ZenParseTree *node, const ZbException &exception,
                        const ZenIntOperationDescr *operation,
                        const ZenTextRange &range);

template <class Apply> void ZenParseTreeOp::Fold(Apply apply) {
  try {
    ZenLocalValueContainer result(ZenVarType(0, -1));
    int code = apply(result);
    if (code != 0)
      ThrowOperationFailed(code);
    SetStoredValue(result);
  } catch (const ZbException &e) {
    ReportFoldingError(this, e, operation, range);
  }
}

#endif
