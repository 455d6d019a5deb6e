//===- ZenParseTreeVar.h - Variable nodes -----------------------*- C++ -*-===//
//
// The parser makes a variable node unbound, with the name as written;
// ResolveVariables binds it to the procedure's variable of that name. It is
// the one leaf that can be assigned to: it hands out the value container
// of the variable's instance in a call, or an element of it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEVAR_H
#define ZENGINE_CODEMODEL_ZENPARSETREEVAR_H

#include "codemodel/exprtree/ZenParseTree.h"

class ZenParseTreeVar : public ZenParseTree {
public:
  ZenParseTreeVar(const char *name, const ZenTextRange &range);

  /// The bound variable's name, or the name as written.
  const std::string &GetVariableName() const;
  const ZenTextRange &GetNameRange() const { return nameRange; }

  ZenParseTree *Clone() const override;
  ZenVariable *GetVariable() const override { return variable; }
  int GetVectorDimension() const override;
  int GetNodeKind() const override { return KindVariable; }
  int CountVariableName(const char *name) const override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
  const char *GetVariableText() const override { return text.c_str(); }
  bool UsesVariable(ZenVariable *var) const override;
  bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                        ZenVarType type, bool flag, bool create) override;
  int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                         ZenVarType &deduced, bool asOutput,
                         bool strict) override;
  int FindVariablePosition(const std::string &name) const override;
  int CollectReservedNames(std::set<std::string> &out) const override;
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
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
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;
  bool EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                      int *semTypeOut) override;

private:
  /// Moves the range ends by the change of the name's length.
  void ShiftEnds(int diff);
  [[noreturn]] void ThrowUnresolved(bool translated) const;

  ZenVariable *variable = nullptr;
  std::string name;
  ZenTextRange nameRange;
};

/// Whether two types may meet: kinds and dimensions compatible.
bool ZenTypesCompatible(const ZenVarType &a, const ZenVarType &b);

#endif
