//===- ZenParseTreeConst.h - Literal nodes ----------------------*- C++ -*-===//
//
// A literal is converted into its value when the node is built and handed
// out on every evaluation without work. A tuple of literals is one node:
// the concatenation factory appends each further literal to the first one,
// keeping each element's text and position for rendering and positions.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREECONST_H
#define ZENGINE_CODEMODEL_ZENPARSETREECONST_H

#include "codemodel/exprtree/ZenParseTree.h"

#include <list>
#include <string>

class ZenParseTreeConst : public ZenParseTree {
public:
  /// The literal as scanned, with value type 1 integer, 2 real, 3 string
  /// (with its quotes), 5 named constant; other types hold the empty tuple.
  ZenParseTreeConst(const char *text, const ZenTextRange &range, int valueType);
  /// true or false.
  ZenParseTreeConst(bool b, const ZenTextRange &range);
  /// The empty tuple [].
  explicit ZenParseTreeConst(const ZenTextRange &range);

  ZenParseTree *Clone() const override;
  int GetNodeKind() const override { return KindConstant; }
  int CountVariableName(const char *) const override { return 0; }
  int RenameVariableInText(std::string &lineText, int &searchPos,
                           const std::string &oldName,
                           const std::string &newName, bool caseSensitive,
                           bool wholeName) override;
  bool ResolveVariables(ZenProcedure *, ZenProcLine *, ZenVarType, bool,
                        bool) override {
    return true;
  }
  int DeduceVariableType(ZenVariable *, ZenVarType, ZenVarType &, bool,
                         bool) override {
    return 0;
  }
  ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                               bool strict) override;
  std::string GetText(bool compact) const override;
  ZenTextRange GetPositionRange(int column, int coordinate) const override;

  /// Appends the elements of `other`; `separatorPos` is the start (byte,
  /// char) of the "," in front of it. The caller deletes `other`.
  void AppendConstant(ZenParseTreeConst *other, const int separatorPos[2]);
  /// Turns the literal into its negation; `minusPos` is the start of "-".
  /// Raises for an element that is not a number.
  void Negate(const int minusPos[2]);

  bool IsNamed() const { return isNamed; }
  const std::list<std::string> &GetElementTexts() const { return elementTexts; }
  const std::list<ZenTextRange> &GetElementRanges() const { return elementRanges; }
  const std::list<ZenTextPoint> &GetSeparators() const { return separators; }
  /// The stored tuple.
  const ZenTuple &GetTuple() const { return value.GetTupleUnlocked(); }

private:
  ZenParseTreeConst(const ZenParseTreeConst &other);
  void Convert();
  ZenTuple &WritableTuple();

  std::list<ZenTextPoint> separators;
  std::list<ZenTextRange> elementRanges;
  std::list<std::string> elementTexts;
  bool isNamed = false;
};

#endif
