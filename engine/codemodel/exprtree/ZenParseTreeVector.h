//===- ZenParseTreeVector.h - Vector constructors and elements --*- C++ -*-===//
//
// {e1, e2, ...} builds a vector with one element per expression, { } an
// empty vector whose element type is fixed by the first type check. A
// vector of literals is built once while parsing. v.at(i) reads element i
// and, as an assignment target, locks it for writing, growing the vector.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEVECTOR_H
#define ZENGINE_CODEMODEL_ZENPARSETREEVECTOR_H

#include "codemodel/exprtree/ZenParseTree.h"

class ZenObjMethodDescr;

class ZenParseTreeVector : public ZenParseTree {
public:
  /// { }: an empty vector of unknown element type.
  explicit ZenParseTreeVector(const ZenTextRange &range);
  /// {e1, ...}; takes the list (never null).
  explicit ZenParseTreeVector(ZenParseTreeParamList *elements);
  ~ZenParseTreeVector() override;

  int GetElementCount() const;
  /// Null for a missing list or a null entry.
  ZenParseTree *GetElement(int index) const;
  /// Merges the element types into `type` (expected in, merged out);
  /// `allStored` tells whether every element has a stored value.
  void MergeElementTypes(ZenVarType &type, bool useVariableTypes, bool flag,
                         bool *allStored) const;

  ZenParseTree *Clone() const override;
  int GetVectorDimension() const override;
  bool CollectModifyingCalls(std::list<ZenParseTree *> &out) override;
  void ReleaseOperands() override;
  int GetNodeKind() const override { return KindVector; }
  int CountVariableName(const char *name) const override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
  int CollectModifiedVariables(std::list<ZenVariable *> &out) override;
  bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                        ZenVarType type, bool flag, bool create) override;
  int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                         ZenVarType &deduced, bool asOutput,
                         bool strict) override;
  int CollectReservedNames(std::set<std::string> &out) const override;
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
  std::string GetText(bool compact) const override;
  void NarrowType(ZenVarType &type, bool useVariableTypes,
                  bool flag) const override;
  void ResetDeducedTypes() override;
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;
  bool RequiresCurrentFormat() const override;
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;

private:
  /// Builds the stored vector of type `type` from the elements' values.
  void BuildStoredValue(const ZenVarType &type);

  ZenParseTreeParamList *elements;
};

/// v.at(i).
class ZenParseTreeVectorVarElement : public ZenParseTree {
public:
  /// Takes the operand and the argument list.
  ZenParseTreeVectorVarElement(ZenParseTree *vector,
                               ZenParseTreeParamList *arguments,
                               const ZenTextRange &range,
                               const ZenTextRange &nameRange);
  ~ZenParseTreeVectorVarElement() override;

  /// The evaluated index: one integer of 0 or more (64 bits).
  int64_t EvaluateIndex(uint64_t callIndex);
  int GetArgumentIndexAt(int position, int coordinate) const;
  ZenParseTree *GetVectorTree() const { return vector; }

  ZenParseTree *Clone() const override;
  ZenVariable *GetVariable() const override;
  int GetVectorDimension() const override;
  ZenParseTree *GetIndexTree() const override { return index; }
  ZenParseTreeParamList *GetParamList() override { return arguments; }
  const ZenParseTreeParamList *GetParamListConst() const override {
    return arguments;
  }
  int GetOperandCount() const override { return 1; }
  ZenParseTree *GetOperand(int i) const override { return i == 0 ? index : nullptr; }
  bool CollectModifyingCalls(std::list<ZenParseTree *> &out) override;
  void ReleaseOperands() override;
  int GetNodeKind() const override { return KindVectorAccess; }
  int CountVariableName(const char *name) const override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
  int CollectModifiedVariables(std::list<ZenVariable *> &out) override;
  const char *GetVariableText() const override;
  bool UsesVariable(ZenVariable *var) const override;
  bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                        ZenVarType type, bool flag, bool create) override;
  int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                         ZenVarType &deduced, bool asOutput,
                         bool strict) override;
  int CollectReservedNames(std::set<std::string> &out) const override;
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
  std::string GetText(bool compact) const override;
  void LockTarget(uint64_t callIndex, bool conformType, ZenValueLock *lock,
                  bool keepContent, int *semTypeOut) override;
  void LockElementTarget(uint64_t callIndex, const ZenTuple &indexPath,
                         ZenValueLock *lock, bool keepContent,
                         int *semTypeOut) override;
  int GetIndexPath(uint64_t callIndex, ZenTuple &path) override;
  void CopyValueBetweenCalls(uint64_t srcCallIndex, uint64_t dstCallIndex,
                             bool notify) override;
  ZenVariableInst *GetVariableValue(uint64_t callIndex,
                                    bool mustExist) const override;
  void NarrowType(ZenVarType &type, bool useVariableTypes,
                  bool flag) const override;
  void ResetDeducedTypes() override;
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;
  bool RequiresCurrentFormat() const override;
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;
  ZenTextRange GetPositionRange(int column, int coordinate) const override;
  const ZenObjMethodDescr *GetOperation() const { return method; }

private:
  const ZenObjMethodDescr *method;
  ZenParseTree *vector;
  ZenParseTree *index;
  ZenParseTreeParamList *arguments;
  ZenTextRange nameRange;
};

// Shared by the element access and the vector methods.
namespace ZenVectorNodes {
/// The integer of an index value; `nonControlCode` for a value that is no
/// control value.
int64_t CheckedIndex(const ZenValueContainer &value, int nonControlCode);
/// Evaluates `tree`, giving an exception `extCode` unless it carries a
/// library error number.
void EvaluateArgument(ZenParseTree *tree, uint64_t callIndex,
                      ZenValueContainer &out, int extCode);
ZenTextRange ArgumentPositionRange(const ZenParseTree *node,
                                   const ZenParseTree *operand,
                                   const ZenTextRange &nameRange,
                                   const ZenParseTreeParamList *arguments,
                                   int column, int coordinate);
int ArgumentIndexAt(const ZenParseTreeParamList *arguments, int position,
                    int coordinate);
ZenParseTree *SubTreeAt(ZenParseTree *node, ZenParseTree *operand,
                        const ZenParseTreeParamList *arguments, int column,
                        bool checkRange, int coordinate);
/// Grows a locked vector to n elements; 21902 when memory cannot hold it.
void Grow(ZenValueContainer &vector, int64_t n);
/// Kind of a value, read under its lock.
int32_t KindOf(const ZenValueContainer &value);
} // namespace ZenVectorNodes

#endif
