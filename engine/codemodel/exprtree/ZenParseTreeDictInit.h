//===- ZenParseTreeDictInit.h - Dictionary initialisers ---------*- C++ -*-===//
//
// dict{key: value, ...} creates a new dictionary of the vision library and
// stores each entry in source order. A bare identifier key is its own text
// (never a variable); a key in square brackets is an expression whose
// control value is the key.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEDICTINIT_H
#define ZENGINE_CODEMODEL_ZENPARSETREEDICTINIT_H

#include "codemodel/exprtree/ZenParseTree.h"

#include <boost/variant.hpp>

#include <string>
#include <vector>

class ZenParseTreeOperator;

/// A key: the text of a bare identifier, or an owned expression tree (may
/// be null in a damaged tree).
class ZenDictInitKey {
public:
  explicit ZenDictInitKey(const std::string &text) : key(text) {}
  /// Takes the tree.
  explicit ZenDictInitKey(ZenParseTree *tree) : key(tree) {}
  ~ZenDictInitKey();
  ZenDictInitKey(const ZenDictInitKey &) = delete;
  ZenDictInitKey &operator=(const ZenDictInitKey &) = delete;

  /// A deep copy.
  ZenDictInitKey *Clone() const;
  bool IsText() const { return key.which() == 0; }
  const std::string &GetTextKey() const { return boost::get<std::string>(key); }
  ZenParseTree *GetTree() const { return IsText() ? nullptr : boost::get<ZenParseTree *>(key); }

private:
  boost::variant<std::string, ZenParseTree *> key;
};

/// One key and value pair.
class ZenDictInitEntry {
public:
  /// Stores deep copies of `key` and `value` (either may be null).
  ZenDictInitEntry(const ZenDictInitKey *key, const ZenParseTree *value);
  /// Takes both.
  ZenDictInitEntry(ZenDictInitKey *key, ZenParseTree *value, bool take);
  ~ZenDictInitEntry();
  ZenDictInitEntry(const ZenDictInitEntry &) = delete;
  ZenDictInitEntry &operator=(const ZenDictInitEntry &) = delete;

  /// key ": " value; 20011 for a missing key or value.
  std::string GetText(bool compact) const;

  ZenDictInitKey *key;
  ZenParseTree *value;
};

class ZenParseTreeDictInit : public ZenParseTree {
public:
  /// Takes the entries of `entries` (null for dict{}).
  ZenParseTreeDictInit(std::vector<ZenDictInitEntry *> *entries,
                       const ZenTextRange &range);
  ~ZenParseTreeDictInit() override;

  const std::vector<ZenDictInitEntry *> &GetEntries() const { return entries; }

  ZenParseTree *Clone() const override;
  void ReleaseOperands() override;
  int GetNodeKind() const override { return KindDictInit; }
  int CountVariableName(const char *name) const override;
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  int RebindVariable(ZenVariable *old, ZenVariable *replacement) override;
  int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var) override;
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
  ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                int coordinate) override;
  bool RequiresCurrentFormat() const override { return true; }
  int Evaluate(uint64_t callIndex, ZenValueContainer &out,
               int *semTypeOut) override;

private:
  /// Calls `f` on every bracketed key tree and value, key first.
  template <class F> void ForEachTree(F f) const;
  void SetParents();

  std::vector<ZenDictInitEntry *> entries;
};

/// True for an existing tree that is no dict access.
bool IsNotDictAccess(const ZenParseTree *tree);
/// True when a line result has a dict access among its parameters.
bool ContainsDictAccessParam(const ZenParseTreeOperator *result);

#endif
