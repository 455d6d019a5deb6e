//===- ZenLineParseResult.cpp - Parse results of whole lines --------------===//

#include "codemodel/exprtree/ZenLineParseResult.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "infra/ZenException.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperationId.h"
#include "operatordb/ZenOperatorDB.h"
#include "parser/ZenParseState.h"
#include "utilities/text/ZenString.h"

namespace {
constexpr int CodeNotExecutable = 21142;
constexpr int CodeParenthesisExpected = 21204;
constexpr int CodeNoParenthesisExpected = 21205;
constexpr int CodeWrongParamCount = 21207;
constexpr int CodeUnknownOperator = 21231;

const ZenTextPoint Absent;

/// Whether a column lies within a tree's range, both ends included.
bool Covers(const ZenParseTree *tree, int column, int coordinate) {
  const ZenTextRange &r = tree->GetRange();
  return r.Start(coordinate) <= column && column <= r.End(coordinate);
}

ZenParseTree *Descend(ZenParseTree *tree, int column, bool descend,
                      bool checkRange, int coordinate) {
  if (tree && descend)
    return tree->SubTreeAtColumn(column, checkRange, coordinate);
  return tree;
}
} // namespace

ZenParseTreeOperator::ZenParseTreeOperator(const char *opName,
                                           ZenParseTreeParamList *params,
                                           const ZenTextRange &nameR,
                                           const ZenTextPoint &open,
                                           const ZenTextPoint &close)
    : name(opName ? opName : ""), parameters(params), nameRange(nameR),
      openPoint(open), closePoint(close) {
  if (!parameters)
    return;
  parameters->SetOwner(this);
  if (parameters->GetCount() > 0 && closePoint.IsSet()) {
    ZenParseTree *last = parameters->GetTree(parameters->GetCount() - 1);
    if (last && closePoint.byteColumn < last->GetRange().endByte)
      closePoint = ZenTextPoint();
  }
}

ZenParseTreeOperator::~ZenParseTreeOperator() {
  delete threadTree;
  delete parameters;
}

void ZenParseTreeOperator::CopyInto(ZenParseTreeOperator &copy) const {
  copy.name = name;
  delete copy.parameters;
  copy.parameters = parameters ? parameters->Clone() : nullptr;
  if (copy.parameters)
    copy.parameters->SetOwner(&copy);
  copy.active = active;
  copy.nameRange = nameRange;
  copy.openPoint = openPoint;
  copy.closePoint = closePoint;
  copy.parStart = parStart;
  copy.threadTree = threadTree ? threadTree->Clone() : nullptr;
  copy.comment = comment;
}

ZenParseTreeOperator *ZenParseTreeOperator::Clone() const {
  auto *copy = new ZenParseTreeOperator(nullptr, nullptr, {}, {}, {});
  CopyInto(*copy);
  return copy;
}

void ZenParseTreeOperator::SetParStart(ZenParseTree *tree,
                                       const ZenTextRange &range,
                                       const ZenTextPoint &less,
                                       const ZenTextPoint &greater,
                                       const ZenTextPoint &colon) {
  parStart = true;
  delete threadTree;
  threadTree = tree;
  parStartRange = range;
  lessPoint = less;
  greaterPoint = greater;
  colonPoint = colon;
}

void ZenParseTreeOperator::SetComment(const std::string &text) {
  comment = TrimString(text);
  if (comment.compare(0, 2, "//") == 0)
    comment = TrimString(comment.substr(2));
}

int ZenParseTreeOperator::FindVariablePosition(const std::string &variable) const {
  if (threadTree) {
    int p = threadTree->FindVariablePosition(variable);
    if (p >= 0)
      return p;
  }
  for (int i = 0; i < GetParamCount(); ++i)
    if (ZenParseTree *tree = GetParam(i)) {
      int p = tree->FindVariablePosition(variable);
      if (p >= 0)
        return p;
    }
  return -1;
}

void ZenParseTreeOperator::GetParamStart(ZenTextPoint &out, int index) const {
  out = Absent;
  int n = GetParamCount();
  if (index == 0) {
    if (openPoint.IsSet())
      out = openPoint.Next();
  } else if (index > 0 && index < n) {
    out = EntrySeparator(index).StartPoint().Next();
  }
}

void ZenParseTreeOperator::GetParamEnd(ZenTextPoint &out, int index) const {
  out = Absent;
  int n = GetParamCount();
  if (!parameters || index < 0)
    return;
  if (index < n - 1)
    out = EntrySeparator(index + 1).StartPoint();
  else if (index == n - 1)
    out = closePoint;
}

void ZenParseTreeOperator::ThrowCheck(int code, const ZenTextRange &range) {
  throw ZenException(__FILE__, __LINE__, code, new ExceptionData(range));
}

int ZenParseTreeOperator::CheckOperation(ZenProcedure *procedure,
                                         int lookupOption,
                                         int64_t counts[4]) const {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  ZenOperationId id = db->FindOperationForProcedure(name, procedure, lookupOption);
  if (id.GetKind() == ZenOperationId::KindNone)
    ThrowCheck(CodeUnknownOperator, nameRange);
  if (db->GetParamCounts(id, counts) != 0)
    ThrowCheck(CodeUnknownOperator, nameRange);
  const ZenTextRange afterName(nameRange.EndPoint(), closePoint);
  int64_t total = counts[0] + counts[1] + counts[2] + counts[3];
  if (total != (parameters ? parameters->GetCount() : 0))
    ThrowCheck(CodeWrongParamCount, afterName);
  bool parenthesized = db->GetParenthesisMode(id) != 0;
  if (parenthesized && !openPoint.IsSet())
    ThrowCheck(CodeParenthesisExpected, afterName);
  if (!parenthesized && openPoint.IsSet())
    ThrowCheck(CodeNoParenthesisExpected, ZenTextRange(openPoint, closePoint));
  return 0;
}

void ZenParseTreeOperator::InternalCounts(int internalIndex, int64_t counts[4]) {
  ZenOperationId id(ZenOperationId::KindInternalOperation, internalIndex);
  ZenOperatorDB::Instance()->GetParamCounts(id, counts);
}

ZenParseTree *ZenParseTreeOperator::FindSubTree(int column, bool descend,
                                                bool checkRange,
                                                int coordinate) const {
  if (threadTree && Covers(threadTree, column, coordinate))
    return Descend(threadTree, column, descend, checkRange, coordinate);
  if (!parameters)
    return nullptr;
  return parameters->SubTreeAtColumn(column, descend, checkRange, coordinate);
}

void ZenParseTreeOperator::GetRangeAt(ZenTextRange &out, int column, int mode,
                                      bool checkRange, int coordinate) const {
  if (ZenParseTree *t = FindSubTree(column, mode != 0, checkRange, coordinate)) {
    if (mode == 0) {
      out = t->GetRange();
    } else {
      ZenParseTree *sub = t->SubTreeAtColumn(column, checkRange, coordinate);
      if (!sub)
        out = ZenTextRange();
      else if (mode == 1)
        out = sub->GetRange();
      else
        out = sub->GetPositionRange(column, coordinate);
    }
    return;
  }
  if (parameters) {
    for (int i = 0; i < parameters->GetCount(); ++i) {
      ZenTextPoint s, e;
      GetParamStart(s, i);
      GetParamEnd(e, i);
      if (s.IsSet() && column >= s.Get(coordinate) &&
          (!e.IsSet() || column <= e.Get(coordinate))) {
        out = ZenTextRange(s, e);
        return;
      }
    }
    const ZenTextRange &open = parameters->GetOpenRange();
    const ZenTextRange &close = parameters->GetCloseRange();
    if (open.IsSet() && column >= open.End(coordinate)) {
      if (close.IsSet() && column > close.Start(coordinate))
        out = ZenTextRange(nameRange.StartPoint(), closePoint);
      else
        out = ZenTextRange(open.EndPoint(), close.StartPoint());
      return;
    }
  }
  out = mode == 2 ? nameRange : ZenTextRange(nameRange.StartPoint(), closePoint);
}

// for -----------------------------------------------------------------------

ZenParseTreeOperatorFor::ZenParseTreeOperatorFor(
    ZenParseTree *indexTree, ZenParseTree *startTree, ZenParseTree *endTree,
    ZenParseTree *stepTree, const ZenTextRange &forRange,
    const ZenTextRange &assignRange, const ZenTextRange &toRange,
    const ZenTextRange &byRange, bool compatibility)
    : ZenParseTreeOperator("for", new ZenParseTreeParamList(), forRange, {}, {}),
      compatibilityMode(compatibility) {
  const std::string &input = ZenGetParseState().input;
  const struct {
    const ZenTextRange &range;
    int code;
  } keywords[] = {{forRange, 21224}, {toRange, 21225}, {byRange, 21226}};
  for (const auto &k : keywords) {
    int c = k.range.endByte;
    if (c >= 0 && static_cast<size_t>(c) < input.size() && input[static_cast<size_t>(c)] != ' ')
      ZenRecordSyntaxError(k.code, nullptr,
                           ZenTextRange(c, k.range.endChar, c + 1, k.range.endChar + 1),
                           0, "");
  }
  parameters->Append(startTree, assignRange);
  parameters->Append(endTree, toRange);
  parameters->Append(stepTree, byRange);
  parameters->Append(indexTree, ZenTextRange());
}

ZenParseTreeOperator *ZenParseTreeOperatorFor::Clone() const {
  auto *copy = new ZenParseTreeOperatorFor(compatibilityMode);
  CopyInto(*copy);
  return copy;
}

void ZenParseTreeOperatorFor::GetParamStart(ZenTextPoint &out, int index) const {
  out = Absent;
  if (index < 0 || index >= GetParamCount())
    return;
  if (index <= 2)
    out = EntrySeparator(index).EndPoint();
  else if (index == 3)
    out = nameRange.EndPoint().Next();
}

void ZenParseTreeOperatorFor::GetParamEnd(ZenTextPoint &out, int index) const {
  out = Absent;
  int n = GetParamCount();
  if (index < 0 || index >= n)
    return;
  if ((index == 0 || index == 1) && index + 1 < n)
    out = EntrySeparator(index + 1).StartPoint();
  else if (index == 3)
    out = EntrySeparator(0).StartPoint();
}

ZenParseTree *ZenParseTreeOperatorFor::FindSubTree(int column, bool descend,
                                                   bool checkRange,
                                                   int coordinate) const {
  if (GetParamCount() < 4 || column <= nameRange.End(coordinate))
    return nullptr;
  int current = 3; // Index, then Start, End and Step after their keywords
  for (int separator = 0; separator < 3; ++separator) {
    ZenTextRange r = EntrySeparator(separator);
    if (r.Start(coordinate) < 0 || column <= r.Start(coordinate))
      return Descend(GetParam(current), column, descend, checkRange, coordinate);
    if (r.End(coordinate) < 0 || column < r.End(coordinate))
      return nullptr;
    current = separator;
  }
  return Descend(GetParam(2), column, descend, checkRange, coordinate);
}

// assign --------------------------------------------------------------------

ZenParseTreeOperatorAssign::ZenParseTreeOperatorAssign(ZenParseTree *target,
                                                       ZenParseTree *value,
                                                       const ZenTextRange &assignRange)
    : ZenParseTreeOperator("assign", new ZenParseTreeParamList(), assignRange, {}, {}) {
  parameters->Append(value, ZenTextRange());
  parameters->Append(target, assignRange);
}

ZenParseTreeOperator *ZenParseTreeOperatorAssign::Clone() const {
  auto *copy = new ZenParseTreeOperatorAssign();
  CopyInto(*copy);
  return copy;
}

void ZenParseTreeOperatorAssign::GetParamStart(ZenTextPoint &out, int index) const {
  out = Absent;
  if (index == 0) {
    out = nameRange.EndPoint();
  } else if (index == 1) {
    ZenParseTree *target = GetParam(1);
    out = GetParamCount() < 2 || !target ? ZenTextPoint(0, 0)
                                         : target->GetRange().StartPoint();
  }
}

void ZenParseTreeOperatorAssign::GetParamEnd(ZenTextPoint &out, int index) const {
  out = index == 1 ? nameRange.StartPoint() : Absent;
}

int ZenParseTreeOperatorAssign::CheckOperation(ZenProcedure *, int,
                                               int64_t counts[4]) const {
  InternalCounts(ZenInternalOp::Assign, counts);
  if (GetParamCount() != 2 || !parameters)
    ThrowCheck(CodeWrongParamCount, ZenTextRange(nameRange.EndPoint(), Absent));
  return 0;
}

ZenParseTree *ZenParseTreeOperatorAssign::FindSubTree(int column, bool descend,
                                                      bool checkRange,
                                                      int coordinate) const {
  if (GetParamCount() < 2)
    return nullptr;
  if (nameRange.Start(coordinate) >= 0 && column > nameRange.Start(coordinate)) {
    if (nameRange.End(coordinate) < 0 || column < nameRange.End(coordinate))
      return nullptr;
    return Descend(GetParam(0), column, descend, checkRange, coordinate);
  }
  return Descend(GetParam(1), column, descend, checkRange, coordinate);
}

// assign_at -----------------------------------------------------------------

ZenParseTreeOperatorAssignAt::ZenParseTreeOperatorAssignAt(
    ZenParseTree *target, ZenParseTree *index, ZenParseTree *value,
    const ZenTextRange &assignRange)
    : ZenParseTreeOperator("assign_at", new ZenParseTreeParamList(), assignRange,
                           {}, {}) {
  ZenTextRange open, close;
  if (index) {
    open = index->GetOpenRange();
    close = index->GetCloseRange();
  }
  parameters->Append(index, open);
  parameters->Append(value, ZenTextRange(close.StartPoint(), assignRange.EndPoint()));
  parameters->Append(target, ZenTextRange());
}

ZenParseTreeOperator *ZenParseTreeOperatorAssignAt::Clone() const {
  auto *copy = new ZenParseTreeOperatorAssignAt();
  CopyInto(*copy);
  return copy;
}

void ZenParseTreeOperatorAssignAt::GetParamStart(ZenTextPoint &out, int index) const {
  out = Absent;
  int n = GetParamCount();
  if (index == 0) {
    if (n > 0)
      out = EntrySeparator(0).StartPoint().Next();
  } else if (index == 1) {
    out = nameRange.EndPoint();
  } else if (index == 2) {
    ZenParseTree *target = GetParam(2);
    out = n < 3 || !target ? ZenTextPoint(0, 0) : target->GetRange().StartPoint();
  }
}

void ZenParseTreeOperatorAssignAt::GetParamEnd(ZenTextPoint &out, int index) const {
  out = Absent;
  int n = GetParamCount();
  if (index == 0 && n >= 2)
    out = EntrySeparator(1).StartPoint();
  else if (index == 2 && n > 0)
    out = EntrySeparator(0).StartPoint();
}

int ZenParseTreeOperatorAssignAt::CheckOperation(ZenProcedure *, int,
                                                 int64_t counts[4]) const {
  InternalCounts(ZenInternalOp::AssignAt, counts);
  if (GetParamCount() != 3 || !parameters)
    ThrowCheck(CodeWrongParamCount, ZenTextRange(nameRange.EndPoint(), Absent));
  return 0;
}

ZenParseTree *ZenParseTreeOperatorAssignAt::FindSubTree(int column, bool descend,
                                                        bool checkRange,
                                                        int coordinate) const {
  if (GetParamCount() < 3)
    return nullptr;
  ZenTextRange open = EntrySeparator(0);
  if (open.Start(coordinate) >= 0 && column > open.Start(coordinate)) {
    if (open.End(coordinate) < 0 || column < open.End(coordinate))
      return nullptr;
    ZenTextRange valueSeparator = EntrySeparator(1);
    if (valueSeparator.Start(coordinate) >= 0 && column > valueSeparator.Start(coordinate)) {
      if (valueSeparator.End(coordinate) < 0 || column < valueSeparator.End(coordinate))
        return nullptr;
      return Descend(GetParam(1), column, descend, checkRange, coordinate);
    }
    return Descend(GetParam(0), column, descend, checkRange, coordinate);
  }
  return Descend(GetParam(2), column, descend, checkRange, coordinate);
}

// executable expression -----------------------------------------------------

ZenParseTreeOperatorExpression::ZenParseTreeOperatorExpression(ZenParseTree *tree)
    : ZenParseTreeOperator("executable_expression", new ZenParseTreeParamList(),
                           {}, {}, {}) {
  parameters->Append(tree, ZenTextRange());
}

ZenParseTreeOperator *ZenParseTreeOperatorExpression::Clone() const {
  auto *copy = new ZenParseTreeOperatorExpression();
  CopyInto(*copy);
  return copy;
}

void ZenParseTreeOperatorExpression::GetParamStart(ZenTextPoint &out,
                                                   int index) const {
  out = Absent;
  if (index == 0 && GetParam(0))
    out = GetParam(0)->GetRange().StartPoint();
}

void ZenParseTreeOperatorExpression::GetParamEnd(ZenTextPoint &out, int) const {
  out = Absent;
}

int ZenParseTreeOperatorExpression::CheckOperation(ZenProcedure *, int,
                                                   int64_t counts[4]) const {
  InternalCounts(ZenInternalOp::ExecutableExpression, counts);
  const ZenTextRange where(nameRange.EndPoint(), Absent);
  if (GetParamCount() != 1)
    ThrowCheck(CodeWrongParamCount, where);
  ZenParseTree *tree = GetParam(0);
  if (!tree || !tree->IsModifyingCall())
    ThrowCheck(CodeNotExecutable, where);
  return 0;
}

ZenParseTree *ZenParseTreeOperatorExpression::FindSubTree(int column, bool descend,
                                                          bool checkRange,
                                                          int coordinate) const {
  if (GetParamCount() < 1)
    return nullptr;
  return Descend(GetParam(0), column, descend, checkRange, coordinate);
}
