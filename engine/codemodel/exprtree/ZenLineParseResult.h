//===- ZenLineParseResult.h - Parse results of whole lines ------*- C++ -*-===//
//
// Parsing a program line yields what the line calls, its parameter trees in
// the order of the called operation's signature and the text positions the
// editor, the parameter checks and error reports need. The for, assignment,
// indexed-assignment and executable-expression lines present themselves as
// calls of the operation that executes them, so a program line treats every
// result the same way.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLINEPARSERESULT_H
#define ZENGINE_CODEMODEL_ZENLINEPARSERESULT_H

#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenTextRange.h"
#include "infra/ZbException.h"

#include <cstdint>
#include <string>

class ZenParseTree;
class ZenProcedure;

class ZenParseTreeOperator : public ZenParamPositionOwner {
public:
  /// The text a failed check refers to; attached to CheckOperation's errors.
  struct ExceptionData : public ZbException::UserData {
    explicit ExceptionData(const ZenTextRange &range) : range(range) {}
    ZenTextRange range;
  };

  enum Kind : int { KindCall = 0, KindFor = 1, KindAssign = 2, KindAssignAt = 3,
                    KindExpression = 4 };

  /// Takes the list (may be null); a null name is the empty name.
  ZenParseTreeOperator(const char *name, ZenParseTreeParamList *parameters,
                       const ZenTextRange &nameRange,
                       const ZenTextPoint &openPoint,
                       const ZenTextPoint &closePoint);
  ~ZenParseTreeOperator() override;
  ZenParseTreeOperator(const ZenParseTreeOperator &) = delete;
  ZenParseTreeOperator &operator=(const ZenParseTreeOperator &) = delete;

  virtual ZenParseTreeOperator *Clone() const;
  void GetParamStart(ZenTextPoint &out, int index) const override;
  void GetParamEnd(ZenTextPoint &out, int index) const override;
  /// Checks the line against the operator catalogue; fills the counts of
  /// input iconic, output iconic, input control and output control
  /// parameters. Throws ZenException with an ExceptionData.
  virtual int CheckOperation(ZenProcedure *procedure, int lookupOption,
                             int64_t counts[4]) const;
  virtual int GetKind() const { return KindCall; }
  virtual ZenParseTree *FindSubTree(int column, bool descend, bool checkRange,
                                    int coordinate) const;
  void GetRangeAt(ZenTextRange &out, int column, int mode, bool checkRange,
                  int coordinate) const;

  /// Takes the thread-ID tree (may be null).
  void SetParStart(ZenParseTree *threadTree, const ZenTextRange &parStartRange,
                   const ZenTextPoint &lessPoint, const ZenTextPoint &greaterPoint,
                   const ZenTextPoint &colonPoint);
  void SetComment(const std::string &text);
  int FindVariablePosition(const std::string &name) const;

  const std::string &GetName() const { return name; }
  ZenParseTreeParamList *GetParameters() const { return parameters; }
  int GetParamCount() const { return parameters ? parameters->GetCount() : 0; }
  ZenParseTree *GetParam(int index) const {
    return parameters ? parameters->GetTree(index) : nullptr;
  }
  bool IsActive() const { return active; }
  void SetActive(bool value) { active = value; }
  const ZenTextRange &GetNameRange() const { return nameRange; }
  const ZenTextPoint &GetOpenPoint() const { return openPoint; }
  const ZenTextPoint &GetClosePoint() const { return closePoint; }
  bool IsParStart() const { return parStart; }
  ZenParseTree *GetThreadIdTree() const { return threadTree; }
  const ZenTextRange &GetParStartRange() const { return parStartRange; }
  const ZenTextPoint &GetLessPoint() const { return lessPoint; }
  const ZenTextPoint &GetGreaterPoint() const { return greaterPoint; }
  const ZenTextPoint &GetColonPoint() const { return colonPoint; }
  const std::string &GetComment() const { return comment; }

protected:
  /// Copies what Clone keeps into `copy` (the list is cloned).
  void CopyInto(ZenParseTreeOperator &copy) const;
  /// The internal operation's counts for the special lines.
  static void InternalCounts(int internalIndex, int64_t counts[4]);
  [[noreturn]] static void ThrowCheck(int code, const ZenTextRange &range);
  ZenTextRange EntrySeparator(int index) const {
    return parameters ? parameters->GetEntryRange(index) : ZenTextRange();
  }

  std::string name;
  ZenParseTreeParamList *parameters;
  bool active = true;
  ZenTextRange nameRange;
  ZenTextPoint openPoint;
  ZenTextPoint closePoint;
  bool parStart = false;
  ZenParseTree *threadTree = nullptr;
  ZenTextRange parStartRange;
  ZenTextPoint lessPoint;
  ZenTextPoint greaterPoint;
  ZenTextPoint colonPoint;
  std::string comment;
};

/// for Index := Start to End by Step.
class ZenParseTreeOperatorFor : public ZenParseTreeOperator {
public:
  /// Checks the blanks after for, to and by against the parse input.
  ZenParseTreeOperatorFor(ZenParseTree *indexTree, ZenParseTree *startTree,
                          ZenParseTree *endTree, ZenParseTree *stepTree,
                          const ZenTextRange &forRange,
                          const ZenTextRange &assignRange,
                          const ZenTextRange &toRange, const ZenTextRange &byRange,
                          bool compatibilityMode);

  ZenParseTreeOperator *Clone() const override;
  void GetParamStart(ZenTextPoint &out, int index) const override;
  void GetParamEnd(ZenTextPoint &out, int index) const override;
  int GetKind() const override { return KindFor; }
  ZenParseTree *FindSubTree(int column, bool descend, bool checkRange,
                            int coordinate) const override;
  bool IsCompatibilityMode() const { return compatibilityMode; }

private:
  explicit ZenParseTreeOperatorFor(bool compatibility)
      : ZenParseTreeOperator("for", nullptr, {}, {}, {}),
        compatibilityMode(compatibility) {}

  bool compatibilityMode;
};

/// Target := Value.
class ZenParseTreeOperatorAssign : public ZenParseTreeOperator {
public:
  ZenParseTreeOperatorAssign(ZenParseTree *targetTree, ZenParseTree *valueTree,
                             const ZenTextRange &assignRange);

  ZenParseTreeOperator *Clone() const override;
  void GetParamStart(ZenTextPoint &out, int index) const override;
  void GetParamEnd(ZenTextPoint &out, int index) const override;
  int CheckOperation(ZenProcedure *procedure, int lookupOption,
                     int64_t counts[4]) const override;
  int GetKind() const override { return KindAssign; }
  ZenParseTree *FindSubTree(int column, bool descend, bool checkRange,
                            int coordinate) const override;

private:
  ZenParseTreeOperatorAssign() : ZenParseTreeOperator("assign", nullptr, {}, {}, {}) {}
};

/// Target[Index] := Value.
class ZenParseTreeOperatorAssignAt : public ZenParseTreeOperator {
public:
  ZenParseTreeOperatorAssignAt(ZenParseTree *targetTree, ZenParseTree *indexTree,
                               ZenParseTree *valueTree,
                               const ZenTextRange &assignRange);

  ZenParseTreeOperator *Clone() const override;
  void GetParamStart(ZenTextPoint &out, int index) const override;
  void GetParamEnd(ZenTextPoint &out, int index) const override;
  int CheckOperation(ZenProcedure *procedure, int lookupOption,
                     int64_t counts[4]) const override;
  int GetKind() const override { return KindAssignAt; }
  ZenParseTree *FindSubTree(int column, bool descend, bool checkRange,
                            int coordinate) const override;

private:
  ZenParseTreeOperatorAssignAt()
      : ZenParseTreeOperator("assign_at", nullptr, {}, {}, {}) {}
};

/// A line that is one call of a modifying vector method.
class ZenParseTreeOperatorExpression : public ZenParseTreeOperator {
public:
  explicit ZenParseTreeOperatorExpression(ZenParseTree *expressionTree);

  ZenParseTreeOperator *Clone() const override;
  void GetParamStart(ZenTextPoint &out, int index) const override;
  void GetParamEnd(ZenTextPoint &out, int index) const override;
  int CheckOperation(ZenProcedure *procedure, int lookupOption,
                     int64_t counts[4]) const override;
  int GetKind() const override { return KindExpression; }
  ZenParseTree *FindSubTree(int column, bool descend, bool checkRange,
                            int coordinate) const override;

private:
  ZenParseTreeOperatorExpression()
      : ZenParseTreeOperator("executable_expression", nullptr, {}, {}, {}) {}
};

#endif
