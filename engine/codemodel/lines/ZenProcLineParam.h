//===- ZenProcLineParam.h - One argument of a program line ------*- C++ -*-===//
//
// A parameter keeps the argument text as written, the type its position
// expects, its own error list and the expression tree parsed from the text.
// The text is the source of truth; the tree is derived from it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEPARAM_H
#define ZENGINE_CODEMODEL_ZENPROCLINEPARAM_H

#include "utilities/ZenParseTreeError.h"
#include "utilities/values/ZenVarType.h"

#include <zarvik/zctuple.hpp>

#include <cstdint>
#include <list>
#include <string>

class ZenParseTree;
class ZenProcedure;
class ZenTuple;
class ZenValueContainer;
class ZenProcLine;
class ZenVariable;

class ZenProcLineParam {
public:
  ZenProcLineParam(ZenProcLine *line, uint64_t index,
                   const ZenVarType &expectedType, bool isInput);
  virtual ~ZenProcLineParam();
  ZenProcLineParam(const ZenProcLineParam &) = delete;
  ZenProcLineParam &operator=(const ZenProcLineParam &) = delete;

  /// Takes over text, position, type and tree of `other`, dropping the
  /// errors that depend on the procedure; procedure and line stay.
  void Assign(const ZenProcLineParam &other);

  /// With `rendered` and a tree, the expression as the tree writes it.
  std::string GetText(bool rendered = false) const;
  const std::string &GetStoredText() const { return m_text; }
  /// Stores and parses the text, checks it in its position, renames and
  /// binds its variables; 0 or the error code (the error is also in the
  /// list and flagged on the line, or thrown with `throwOnError`).
  int SetText(const std::string &text, bool autoRename, bool throwOnError);
  /// Stores and parses only; a text that parses to nothing is an error.
  int SetTextParseOnly(const std::string &text, bool throwOnError);
  /// Parses the stored text into a new tree; 0 or 21104.
  int Parse(bool throwOnError);
  /// Checks the tree against the expected type, adjusted by `type` (may be
  /// null), which receives the refined type; 0 or the error code.
  int CheckType(bool throwOnError, bool checkVariables, ZenVarType *type);
  /// Hands over a tree parsed elsewhere (the line's parse); owned after.
  void SetTree(ZenParseTree *tree);
  ZenParseTree *GetTree() const { return m_tree; }

  uint64_t GetIndex() const { return m_index; }
  bool IsInput() const { return m_isInput; }
  const ZenVarType &GetExpectedType() const { return m_expectedType; }
  ZenProcLine *GetLine() const { return m_line; }
  ZenProcedure *GetProcedure() const { return m_procedure; }
  ZenParseTreeErrorList &GetErrors() { return m_errors; }
  const ZenParseTreeErrorList &GetErrors() const { return m_errors; }
  bool HasContextErrors() const;
  void DropErrors() { m_errors.Clear(); }
  /// Drops the context errors except 21093, which only a re-parse clears.
  void ClearContextErrors();
  /// Whether a context error covers exactly `name` (any one when empty).
  bool IsNameInError(const std::string &name) const;
  /// Records a line-level problem with `variable` (one of the flags
  /// WrongParamType, WrongVariableKind, UndefinedVariableType,
  /// UninitializedVariable) at each node bound to it.
  void AddVariableError(ZenVariable *variable, uint32_t flag, bool conflicting);
  void ReportKindError(ZenVariable *variable, bool parameterType);

  // Variables -------------------------------------------------------------
  /// The variable that the whole expression denotes; null without tree.
  ZenVariable *GetVariable() const;
  bool UsesVariable(ZenVariable *variable) const;
  /// Variables in order of first occurrence, each once.
  void CollectVariables(std::list<ZenVariable *> &out) const;
  void ForgetVariable(ZenVariable *variable);
  void ReleaseVariables();
  /// Rebinds the tree's variables in `procedure`; always 0.
  int SetProcedure(ZenProcedure *procedure, bool renameForKind);
  void ResolveVariables();
  void DeduceVariableType(ZenVariable *variable, ZenVarType &type, int mode);
  /// Suffixes references whose name a variable of the other kind (iconic
  /// or control) holds; true when one was renamed.
  bool RenameForKind();
  /// Reports or, with `autoRename`, renames variables named like reserved
  /// words; 0 or 21083.
  int CheckVariableNames(bool autoRename, bool throwOnError);

  // Evaluation in the call with that index -------------------------------
  /// The tree's status (0 success); `semanticTypeId` (may be null) gets
  /// the value's semantic type, -1 when none.
  int Evaluate(uint64_t callIndex, ZenValueContainer *out, int *semanticTypeId);
  int64_t EvaluateInteger(uint64_t callIndex);
  std::string EvaluateString(uint64_t callIndex);
  /// Copies the one-handle value into `out`, holding its own references.
  void EvaluateHandle(uint64_t callIndex, ZCTUPLE &out);

protected:
  /// Replaces text and tree without parsing.
  void SetStoredTextAndTree(const std::string &text, ZenParseTree *tree);

private:
  void DropContextErrors();
  /// A new error in the list at `node` (the whole tree when null).
  void AddError(int code, ZenParseTree *node, const std::string &message);
  void SetLineFlag(uint32_t flag);
  /// The one control value of the expression (21062/21064 otherwise).
  void EvaluateSingle(uint64_t callIndex, ZenTuple &out);

  ZenProcedure *m_procedure;
  ZenProcLine *m_line;
  std::string m_text;
  uint64_t m_index;
  bool m_isInput;
  ZenVarType m_expectedType;
  ZenParseTreeErrorList m_errors{true};
  ZenParseTree *m_tree = nullptr;
};

class ZenProcLineInputParam : public ZenProcLineParam {
public:
  ZenProcLineInputParam(ZenProcLine *line, uint64_t index,
                        const ZenVarType &expectedType)
      : ZenProcLineParam(line, index, expectedType, true) {}

  /// Takes the text as a string constant without parsing; false when the
  /// text is unchanged.
  virtual bool SetLiteralText(const std::string &text);
  virtual bool IsOutputSlot() const { return false; }
};

class ZenProcLineOutputParam : public ZenProcLineParam {
public:
  ZenProcLineOutputParam(ZenProcLine *line, uint64_t index,
                         const ZenVarType &expectedType)
      : ZenProcLineParam(line, index, expectedType, false) {}

  virtual bool IsInputSlot() const { return false; }
};

#endif
