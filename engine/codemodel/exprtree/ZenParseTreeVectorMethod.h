//===- ZenParseTreeVectorMethod.h - Calls of vector methods -----*- C++ -*-===//
//
// v.length() and v.concat(w) compute new values; v.clear(), v.insert(i, x)
// and v.remove(i) change the vector variable in place, under the lock of
// its value container, and evaluate to the changed vector. A modifying call
// is a statement of its own.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEVECTORMETHOD_H
#define ZENGINE_CODEMODEL_ZENPARSETREEVECTORMETHOD_H

#include "codemodel/exprtree/ZenParseTree.h"

class ZenObjMethodDescr;

class ZenParseTreeVectorMethod : public ZenParseTree {
public:
  /// Takes the operand and the argument list (may be null).
  ZenParseTreeVectorMethod(ZenParseTree *vector, const char *methodName,
                           ZenParseTreeParamList *arguments,
                           const ZenTextRange &range,
                           const ZenTextRange &nameRange);
  ~ZenParseTreeVectorMethod() override;

  /// The method's id, -1 for an unknown name.
  int GetMethodId() const;
  int GetArgumentIndexAt(int position, int coordinate) const;
  /// The index argument as a 64-bit integer.
  int64_t EvaluateIndexArgument(uint64_t callIndex);
  void InsertElement(uint64_t callIndex, ZenValueLock *lock, int *semTypeOut);
  ZenParseTree *GetVectorTree() const { return vector; }

  ZenParseTree *Clone() const override;
  ZenVariable *GetVariable() const override;
  int GetVectorDimension() const override;
  ZenParseTreeParamList *GetParamList() override { return arguments; }
  const ZenParseTreeParamList *GetParamListConst() const override {
    return arguments;
  }
  int GetOperandCount() const override;
  ZenParseTree *GetOperand(int index) const override;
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
  bool IsModifyingCall() const override;
  void LockTarget(uint64_t callIndex, bool conformType, ZenValueLock *lock,
                  bool keepContent, int *semTypeOut) override;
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
  ZenParseTree *Argument(int index) const;
  int ArgumentCount() const;
  /// Every argument the method's parameter count asks for is there.
  bool HasAllArguments() const;

  const ZenObjMethodDescr *method;
  ZenParseTree *vector;
  ZenParseTreeParamList *arguments;
  ZenTextRange nameRange;
};

#endif
