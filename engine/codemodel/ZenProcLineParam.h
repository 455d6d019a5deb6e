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
#include "utilities/ZenVarType.h"

#include <cstdint>
#include <list>
#include <string>

class ZenParseTree;
class ZenProcedure;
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
  /// Stores the text and drops the tree derived from the old one; -1 when
  /// the text is unchanged.
  int SetText(const std::string &text, bool autoRename, bool throwOnError);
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

private:
  void DropContextErrors();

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
};

class ZenProcLineOutputParam : public ZenProcLineParam {
public:
  ZenProcLineOutputParam(ZenProcLine *line, uint64_t index,
                         const ZenVarType &expectedType)
      : ZenProcLineParam(line, index, expectedType, false) {}
};

#endif
