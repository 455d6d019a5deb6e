//===- ZenParseTreeDictAccess.h - Reading and writing dict entries -*- C++ -*-===//
//
// Dict.key reads or writes the entry under a key fixed when the line is
// parsed, Dict.[Expression] the entry under a key computed each time. The
// dictionary is a handle of the vision library; entries are written with its
// dictionary operators through the store operations, not through a locked
// target.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEDICTACCESS_H
#define ZENGINE_CODEMODEL_ZENPARSETREEDICTACCESS_H

#include "codemodel/exprtree/ZenParseTree.h"

/// Shared by the two forms of dict access.
class ZenParseTreeMapAccessBase : public ZenParseTree {
public:
  explicit ZenParseTreeMapAccessBase(const ZenTextRange &range);

  ZenParseTree *GetDictTree() const { return dict; }
  const ZenVarType &GetCheckedType() const { return checkedType; }

  ZenVariable *GetVariable() const override;
  int GetNodeKind() const override { return KindDictAccess; }
  const char *GetVariableText() const override;
  bool UsesVariable(ZenVariable *var) const override;
  int FindVariablePosition(const std::string &) const override { return -1; }
  void LockElementTarget(uint64_t callIndex, const ZenTuple &indexPath,
                         ZenValueLock *lock, bool keepContent,
                         int *semTypeOut) override;
  void CopyValueBetweenCalls(uint64_t, uint64_t, bool) override {}
  ZenVariableInst *GetVariableValue(uint64_t callIndex,
                                    bool mustExist) const override;
  void ResetDeducedTypes() override {}
  bool RequiresCurrentFormat() const override { return true; }
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;
  ZenTextRange GetPositionRange(int column, int coordinate) const override;

  void StoreValue(uint64_t callIndex, const ZenValueContainer &value) override;
  void StoreHandle(uint64_t callIndex, ZenEngineHandleBase *handle) override;
  void StoreTuple(uint64_t callIndex, const ZenTuple &tuple) override;
  void StoreIconic(uint64_t callIndex, const ZenZobject &object) override;
  void StoreTupleWithHandles(uint64_t callIndex, ZenTuple tuple,
                             const ZenEngineHandleRef::HandleList &handles) override;
  void TakeTuple(uint64_t callIndex, ZenTuple &tuple) override;
  void StoreAt(uint64_t callIndex, const ZenTuple &indices,
               const ZenValueContainer &values) override;

protected:
  /// Evaluates the operands into the dictionary and key tuples; `dictFirst`
  /// evaluates the dictionary before the key.
  virtual void Obtain(uint64_t callIndex, ZenTuple &dictionary, ZenTuple &key,
                      bool dictFirst) = 0;
  /// The control tuple of a dictionary or key operand's value.
  static void ControlTupleOf(ZenParseTree *tree, uint64_t callIndex,
                             ZenTuple &out);
  void NarrowCommon(ZenVarType &type, bool operandsPresent, bool flag) const;
  ZenTypeCheckResult CheckDict(bool asOutput, const ZenVarType &type,
                               bool strict);

  ZenParseTree *dict = nullptr;
  ZenVarType checkedType{0, -1};
};

/// Dict.key.
class ZenParseTreeStaticMapAccess : public ZenParseTreeMapAccessBase {
public:
  ZenParseTreeStaticMapAccess(ZenParseTree *dictTree, const char *keyText,
                              int dotOffset, const ZenTextRange &range);
  ~ZenParseTreeStaticMapAccess() override;

  const ZenTuple &GetKey() const { return key; }
  int GetDotOffset() const { return dotOffset; }

  ZenParseTree *Clone() const override;
  bool CollectModifyingCalls(std::list<ZenParseTree *> &out) override;
  void ReleaseOperands() override;
  int CountVariableName(const char *name) const override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
  int CollectModifiedVariables(std::list<ZenVariable *> &out) override;
  int CollectReservedNames(std::set<std::string> &out) const override;
  bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                        ZenVarType type, bool flag, bool create) override;
  int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                         ZenVarType &deduced, bool asOutput,
                         bool strict) override;
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
  std::string GetText(bool compact) const override;
  void LockTarget(uint64_t callIndex, bool conformType, ZenValueLock *lock,
                  bool keepContent, int *semTypeOut) override;
  int GetIndexPath(uint64_t callIndex, ZenTuple &path) override;
  void NarrowType(ZenVarType &type, bool useVariableTypes,
                  bool flag) const override;
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;

protected:
  void Obtain(uint64_t callIndex, ZenTuple &dictionary, ZenTuple &keyOut,
              bool dictFirst) override;

private:
  bool HasEmptyKey() const;

  ZenTuple key;
  int dotOffset;
};

/// Dict.[Expression].
class ZenParseTreeDynamicMapAccess : public ZenParseTreeMapAccessBase {
public:
  ZenParseTreeDynamicMapAccess(ZenParseTree *dictTree, ZenParseTree *keyTree,
                               const ZenTextRange &range);
  ~ZenParseTreeDynamicMapAccess() override;

  ZenParseTree *GetKeyTree() const { return keyTree; }

  ZenParseTree *Clone() const override;
  bool CollectModifyingCalls(std::list<ZenParseTree *> &out) override;
  void ReleaseOperands() override;
  int CountVariableName(const char *name) const override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
  int CollectModifiedVariables(std::list<ZenVariable *> &out) override;
  int CollectReservedNames(std::set<std::string> &out) const override;
  bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                        ZenVarType type, bool flag, bool create) override;
  int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                         ZenVarType &deduced, bool asOutput,
                         bool strict) override;
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
  std::string GetText(bool compact) const override;
  void LockTarget(uint64_t callIndex, bool conformType, ZenValueLock *lock,
                  bool keepContent, int *semTypeOut) override;
  int GetIndexPath(uint64_t callIndex, ZenTuple &path) override;
  void NarrowType(ZenVarType &type, bool useVariableTypes,
                  bool flag) const override;
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;
  ZenTextRange GetPositionRange(int column, int coordinate) const override;

protected:
  void Obtain(uint64_t callIndex, ZenTuple &dictionary, ZenTuple &keyOut,
              bool dictFirst) override;

private:
  ZenParseTree *keyTree;
};

#endif
