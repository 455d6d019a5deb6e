//===- test_parse_tree_line_result.cpp - Parse results of whole lines -----===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDB.h"

#include <memory>

namespace {

ZenParseTree *Var(const char *name, int at, int charShift = 0) {
  int len = static_cast<int>(strlen(name));
  return new ZenParseTreeVar(name, ZenTextRange(at, at - charShift, at + len,
                                                at + len - charShift));
}

/// name(a, b) with "(" at `open`, a single-letter parameter after each
/// separator.
ZenParseTreeOperator *Call(const char *name, std::initializer_list<const char *> params,
                           bool parenthesized = true) {
  int len = static_cast<int>(strlen(name));
  auto *list = new ZenParseTreeParamList();
  int at = len + 1;
  int i = 0;
  for (const char *p : params) {
    list->Append(Var(p, at), i == 0 ? ZenTextRange() : Span(at - 2, at - 1));
    at += 3;
    ++i;
  }
  int close = i == 0 ? len + 1 : at - 2;
  ZenTextPoint open = parenthesized ? ZenTextPoint(len, len) : ZenTextPoint();
  ZenTextPoint closePoint = parenthesized ? ZenTextPoint(close, close) : ZenTextPoint();
  if (parenthesized) {
    list->SetOpenRange(Span(len, len + 1));
    list->SetCloseRange(Span(close, close + 1));
  }
  return new ZenParseTreeOperator(name, list, Span(0, len), open, closePoint);
}

int CheckCode(const ZenParseTreeOperator &line, ZenTextRange *range = nullptr) {
  int64_t counts[4] = {0, 0, 0, 0};
  try {
    line.CheckOperation(nullptr, 0, counts);
  } catch (const ZbException &e) {
    auto *data = dynamic_cast<ZenParseTreeOperator::ExceptionData *>(e.GetUserData());
    if (range && data)
      *range = data->range;
    return e.GetCode();
  }
  return 0;
}

ZenTextPoint Start(const ZenParseTreeOperator &line, int i) {
  ZenTextPoint p;
  line.GetParamStart(p, i);
  return p;
}
ZenTextPoint End(const ZenParseTreeOperator &line, int i) {
  ZenTextPoint p;
  line.GetParamEnd(p, i);
  return p;
}

TEST(LineParseResult, CallLinePositions) {
  // f(a, b): "(" 1, a 2, "," 3, b 5, ")" 6.
  std::unique_ptr<ZenParseTreeOperator> line(Call("f", {"a", "b"}));
  EXPECT_EQ(line->GetKind(), 0);
  EXPECT_EQ(Start(*line, 0), ZenTextPoint(2, 2));
  EXPECT_EQ(End(*line, 0), ZenTextPoint(3, 3));
  EXPECT_EQ(Start(*line, 1), ZenTextPoint(4, 4));
  EXPECT_EQ(End(*line, 1), ZenTextPoint(6, 6));
  EXPECT_FALSE(Start(*line, 2).IsSet());
  EXPECT_EQ(line->GetParameters()->GetParamStart(1), ZenTextPoint(4, 4));
  EXPECT_EQ(line->FindSubTree(5, false, false, 0), line->GetParam(1));
  EXPECT_EQ(line->FindSubTree(3, false, false, 0), nullptr);
  ZenTextRange r;
  line->GetRangeAt(r, 3, 0, false, 0);
  EXPECT_EQ(r, ZenTextRange(2, 2, 3, 3));
  EXPECT_EQ(line->FindVariablePosition("b"), 5);
}

TEST(LineParseResult, CharacterColumnsDifferAfterNonAscii) {
  // 'é'(a): the name is 2 bytes, 1 character.
  auto *list = new ZenParseTreeParamList(Var("a", 3, 1));
  list->SetOpenRange(ZenTextRange(2, 1, 3, 2));
  list->SetCloseRange(ZenTextRange(4, 3, 5, 4));
  ZenParseTreeOperator line("\xc3\xa9", list, ZenTextRange(0, 0, 2, 1),
                            ZenTextPoint(2, 1), ZenTextPoint(4, 3));
  EXPECT_EQ(Start(line, 0), ZenTextPoint(3, 2));
  EXPECT_EQ(line.FindSubTree(2, false, false, 1), line.GetParam(0));
  EXPECT_EQ(line.FindSubTree(2, false, false, 0), nullptr);
}

TEST(LineParseResult, CloseInsideTheLastParameterIsDropped) {
  auto *list = new ZenParseTreeParamList(Var("abc", 2));
  ZenParseTreeOperator line("f", list, Span(0, 1), ZenTextPoint(1, 1), ZenTextPoint(3, 3));
  EXPECT_FALSE(line.GetClosePoint().IsSet());
  EXPECT_FALSE(End(line, 0).IsSet());
}

TEST(LineParseResult, CheckOperationAgainstTheCatalogue) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  int64_t expected[4];
  ASSERT_EQ(db->GetParamCounts(db->FindOperation("if"), expected), 0);
  ASSERT_EQ(expected[0] + expected[1] + expected[2] + expected[3], 1);

  std::unique_ptr<ZenParseTreeOperator> ok(Call("if", {"a"}));
  int64_t counts[4];
  EXPECT_EQ(ok->CheckOperation(nullptr, 0, counts), 0);
  EXPECT_EQ(counts[2], expected[2]);

  ZenTextRange range;
  std::unique_ptr<ZenParseTreeOperator> unknown(Call("no_such_operator", {"a"}));
  EXPECT_EQ(CheckCode(*unknown, &range), 21231);
  EXPECT_EQ(range, Span(0, 16));
  std::unique_ptr<ZenParseTreeOperator> two(Call("if", {"a", "b"}));
  EXPECT_EQ(CheckCode(*two, &range), 21207);
  EXPECT_EQ(range, Span(2, 7));
  std::unique_ptr<ZenParseTreeOperator> bare(Call("if", {"a"}, false));
  EXPECT_EQ(CheckCode(*bare, &range), 21204);
  EXPECT_EQ(range, ZenTextRange(2, 2, -1, -1));
  std::unique_ptr<ZenParseTreeOperator> endif(Call("endif", {}));
  EXPECT_EQ(CheckCode(*endif, &range), 21205);
  EXPECT_EQ(range, Span(5, 6));
}

TEST(LineParseResult, AssignmentLine) {
  // x := a: x 0, ":=" 2..4, a 5.
  ZenParseTreeOperatorAssign line(Var("x", 0), Var("a", 5), Span(2, 4));
  EXPECT_EQ(line.GetName(), "assign");
  EXPECT_EQ(line.GetParam(0)->GetNodeText(), "a");
  EXPECT_EQ(Start(line, 0), ZenTextPoint(4, 4));
  EXPECT_FALSE(End(line, 0).IsSet());
  EXPECT_EQ(Start(line, 1), ZenTextPoint(0, 0));
  EXPECT_EQ(End(line, 1), ZenTextPoint(2, 2));
  EXPECT_EQ(line.FindSubTree(3, false, false, 0), nullptr);
  EXPECT_EQ(line.FindSubTree(0, false, false, 0), line.GetParam(1));
  EXPECT_EQ(line.FindSubTree(5, false, false, 0), line.GetParam(0));
  EXPECT_EQ(CheckCode(line), 0);

  ZenParseTreeOperatorAssign empty(Var("x", 0), nullptr, Span(2, 4));
  EXPECT_EQ(empty.GetParamCount(), 2);
  EXPECT_EQ(CheckCode(empty), 0);
  EXPECT_EQ(Start(empty, 1), ZenTextPoint(0, 0));
}

TEST(LineParseResult, IndexedAssignmentLine) {
  // t[i] := v: t 0, "[" 1, i 2, "]" 3, ":=" 5..7, v 8.
  ZenParseTree *index = Var("i", 2);
  index->AddOpeningDelimiter(Span(1, 2));
  index->AddClosingDelimiter(Span(3, 4));
  ZenParseTreeOperatorAssignAt line(Var("t", 0), index, Var("v", 8), Span(5, 7));
  EXPECT_EQ(Start(line, 0), ZenTextPoint(2, 2));
  EXPECT_EQ(End(line, 0), ZenTextPoint(3, 3));
  EXPECT_EQ(Start(line, 1), ZenTextPoint(7, 7));
  EXPECT_EQ(Start(line, 2), ZenTextPoint(0, 0));
  EXPECT_EQ(End(line, 2), ZenTextPoint(1, 1));
  EXPECT_EQ(line.FindSubTree(0, false, false, 0), line.GetParam(2));
  EXPECT_EQ(line.FindSubTree(2, false, false, 0), line.GetParam(0));
  EXPECT_EQ(line.FindSubTree(5, false, false, 0), nullptr);
  EXPECT_EQ(line.FindSubTree(8, false, false, 0), line.GetParam(1));
  EXPECT_EQ(CheckCode(line), 0);
}

TEST(LineParseResult, ForLine) {
  // for i := 1 to 5 by 1
  ErrorCollector errors;
  ZenGetParseState().input = "for\ti := 1 to 5 by 1";
  ZenParseTreeOperatorFor line(Var("i", 4), new ZenParseTreeConst("1", Span(9, 10), 1),
                               new ZenParseTreeConst("5", Span(14, 15), 1),
                               new ZenParseTreeConst("1", Span(19, 20), 1), Span(0, 3),
                               Span(6, 8), Span(11, 13), Span(16, 18), false);
  ZenGetParseState().input.clear();
  ASSERT_EQ(errors.Count(), 1u);
  EXPECT_EQ(errors.At(0).code, 21224);
  EXPECT_EQ(errors.At(0).begin[0], 3);
  EXPECT_EQ(errors.At(0).end[0], 4);

  EXPECT_EQ(line.GetKind(), 1);
  EXPECT_EQ(Start(line, 3), ZenTextPoint(4, 4));
  EXPECT_EQ(End(line, 3), ZenTextPoint(6, 6));
  EXPECT_EQ(Start(line, 0), ZenTextPoint(8, 8));
  EXPECT_EQ(End(line, 0), ZenTextPoint(11, 11));
  EXPECT_EQ(Start(line, 2), ZenTextPoint(18, 18));
  EXPECT_FALSE(End(line, 2).IsSet());
  EXPECT_EQ(line.FindSubTree(4, false, false, 0), line.GetParam(3));
  EXPECT_EQ(line.FindSubTree(7, false, false, 0), nullptr);
  EXPECT_EQ(line.FindSubTree(9, false, false, 0), line.GetParam(0));
  EXPECT_EQ(line.FindSubTree(19, false, false, 0), line.GetParam(2));
  EXPECT_EQ(line.FindSubTree(2, false, false, 0), nullptr);

  std::unique_ptr<ZenParseTreeOperator> copy(line.Clone());
  EXPECT_EQ(copy->GetKind(), 1);
  EXPECT_EQ(Start(*copy, 0), ZenTextPoint(8, 8));
}

TEST(LineParseResult, ExecutableExpressionLine) {
  ZenParseTreeOperatorExpression plain(Var("v", 0));
  ZenTextRange range;
  EXPECT_EQ(CheckCode(plain, &range), 21142);
  EXPECT_EQ(range, ZenTextRange());
  ZenParseTreeOperatorExpression clear(new ZenParseTreeVectorMethod(
      Var("v", 0), "clear", new ZenParseTreeParamList(), Span(0, 9), Span(1, 7)));
  EXPECT_EQ(CheckCode(clear), 0);
  EXPECT_EQ(Start(clear, 0), ZenTextPoint(0, 0));
}

TEST(LineParseResult, CommentParStartAndClone) {
  std::unique_ptr<ZenParseTreeOperator> line(Call("f", {"a"}));
  struct {
    const char *text, *stored;
  } comments[] = {{"  // word ", "word"}, {"word", "word"}, {"//", ""}};
  for (const auto &c : comments) {
    line->SetComment(c.text);
    EXPECT_EQ(line->GetComment(), c.stored);
  }
  line->SetParStart(Var("t", 10), Span(0, 9), ZenTextPoint(9, 9),
                    ZenTextPoint(11, 11), ZenTextPoint(12, 12));
  EXPECT_EQ(line->FindSubTree(10, false, false, 0), line->GetThreadIdTree());
  std::unique_ptr<ZenParseTreeOperator> copy(line->Clone());
  EXPECT_TRUE(copy->IsParStart());
  ASSERT_NE(copy->GetThreadIdTree(), nullptr);
  EXPECT_FALSE(copy->GetParStartRange().IsSet());
  EXPECT_FALSE(copy->GetLessPoint().IsSet());
  EXPECT_EQ(copy->GetParameters()->GetParamStart(0), ZenTextPoint(2, 2));
}

} // namespace
