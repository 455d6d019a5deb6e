#include "ParserTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"

namespace {

using Kind = ZenParseTreeOperator;
const ZenTextPoint kAbsent;

ZenTextPoint Pt(int column) { return ZenTextPoint(column, column); }

TEST(LineParse, OperatorCalls) {
  ParsedLine p("read_image (Image, 'a.png')");
  ASSERT_TRUE(p.line);
  EXPECT_EQ(p.line->GetKind(), Kind::KindCall);
  EXPECT_EQ(p.line->GetName(), "read_image");
  EXPECT_EQ(p.line->GetParamCount(), 2);
  EXPECT_EQ(p.Param(1), "'a.png'");
  EXPECT_EQ(p.line->GetNameRange(), At(0, 10));
  EXPECT_EQ(p.line->GetOpenPoint(), Pt(11));
  EXPECT_EQ(p.line->GetClosePoint(), Pt(26));
  EXPECT_TRUE(p.line->IsActive());
  EXPECT_EQ(p.count, 0);

  ParsedLine bare("stop");
  ASSERT_TRUE(bare.line);
  EXPECT_EQ(bare.line->GetName(), "stop");
  EXPECT_EQ(bare.line->GetParameters(), nullptr);

  // Keywords and catalogue names may name a called operation.
  EXPECT_EQ(ParsedLine("or (a, b)").line->GetName(), "or");
  EXPECT_EQ(ParsedLine("sin (a)").line->GetName(), "sin");
  EXPECT_EQ(ParsedLine("dict ()").line->GetName(), "dict");
}

TEST(LineParse, CallArgumentLists) {
  ParsedLine gap("f (a,,c)");
  ASSERT_TRUE(gap.line);
  ZenParseTreeParamList *list = gap.line->GetParameters();
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetTree(1), nullptr);
  EXPECT_EQ(list->GetEntryRange(1), At(4, 5));
  EXPECT_EQ(list->GetEntryRange(2), At(5, 6));
  EXPECT_EQ(list->GetOpenRange(), At(2, 3));
  EXPECT_EQ(list->GetCloseRange(), At(7, 8));
  EXPECT_EQ(Errors(gap.errors), (std::vector<ErrorInfo>{{21141, At(5, 6), 0}}));

  ParsedLine open("f (a, b");
  ASSERT_TRUE(open.line);
  EXPECT_EQ(open.line->GetParamCount(), 2);
  EXPECT_EQ(open.line->GetClosePoint(), kAbsent);
  EXPECT_EQ(open.line->GetParameters()->GetCloseRange(), ZenTextRange());
  EXPECT_EQ(Errors(open.errors), (std::vector<ErrorInfo>{{21131, At(6, 7), 0}}));

  ParsedLine badLast("f (a, +)");
  ASSERT_TRUE(badLast.line);
  EXPECT_EQ(badLast.line->GetParameters()->GetCloseRange(), At(6, 8));

  // A null first argument makes no entry: the second moves up.
  ParsedLine nullFirst("f (?, b)");
  ASSERT_TRUE(nullFirst.line);
  ASSERT_EQ(nullFirst.line->GetParamCount(), 1);
  EXPECT_EQ(nullFirst.Param(0), "b");
  EXPECT_EQ(nullFirst.line->GetParameters()->GetEntryRange(0), At(4, 5));
}

TEST(LineParse, CloseParenthesisAfterNonAsciiText) {
  ParsedLine p("f ('\xC3\xA9')");
  ASSERT_TRUE(p.line);
  EXPECT_EQ(p.line->GetClosePoint(), ZenTextPoint(7, 6));
}

TEST(LineParse, ParStartAndMainAsNames) {
  ParsedLine word("par_start");
  ASSERT_TRUE(word.line);
  EXPECT_EQ(word.line->GetName(), "par_start");
  EXPECT_EQ(Errors(word.errors),
            (std::vector<ErrorInfo>{{21233, ZenTextRange(Pt(9), kAbsent), 0}}));
  ParsedLine main("main (a)");
  ASSERT_TRUE(main.line);
  EXPECT_EQ(main.line->GetName(), "main");
  EXPECT_EQ(Errors(main.errors), (std::vector<ErrorInfo>{{21202, At(0, 4), 0}}));
  EXPECT_EQ(main.errors.errors.front()->message, "");
}

TEST(LineParse, DeactivationAndComments) {
  ParsedLine off("* f (a)");
  ASSERT_TRUE(off.line);
  EXPECT_FALSE(off.line->IsActive());
  EXPECT_EQ(off.line->GetName(), "f");

  ParsedLine notStatement("* )");
  EXPECT_FALSE(notStatement.line);
  EXPECT_EQ(Codes(notStatement.errors), std::vector<int64_t>{21201});

  ParsedLine commented("f (a) // why");
  ASSERT_TRUE(commented.line);
  EXPECT_NE(commented.line->GetComment().find("why"), std::string::npos);
  ParsedLine next("g (a)");
  EXPECT_EQ(next.line->GetComment(), "");
}

TEST(LineParse, FaultyLineBecomesAnEmptyLine) {
  ParsedLine p(")");
  ASSERT_TRUE(p.line);
  EXPECT_EQ(p.line->GetName(), "");
  EXPECT_EQ(p.line->GetParameters(), nullptr);
  EXPECT_EQ(Errors(p.errors), (std::vector<ErrorInfo>{{21201, At(0, 1), 0}}));
  EXPECT_EQ(p.line->GetNameRange(), At(0, 1));
  EXPECT_EQ(p.line->GetOpenPoint(), kAbsent);

  for (const char *text : {"* )", "", "   "}) {
    ParsedLine q(text);
    EXPECT_FALSE(q.line) << text;
  }
  EXPECT_EQ(Codes(ParsedLine("* )").errors), std::vector<int64_t>{21201});

  // The position comes from this parse's error, not from older ones.
  ZenParseTreeErrorList list(true);
  ZenParseTree *tree = nullptr;
  ZenParseExpressionText("abc)", tree, &list);
  delete tree;
  ZenParseTreeOperator *line = nullptr;
  EXPECT_EQ(ZenParseLineText("  )", line, &list), 2);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetNameRange(), At(2, 3));
  delete line;
}

TEST(LineParse, StatementLineRecovery) {
  struct Case {
    const char *text;
    ErrorInfo error;
  } cases[] = {
      {"f (a))", {21134, At(5, 6), 0}},
      {"f (a)]", {21136, At(5, 6), 0}},
      {"f (a)}", {21135, At(5, 6), 0}},
      {"f (a) b", {21208, At(6, 7), 0}},
  };
  for (const Case &c : cases) {
    ParsedLine p(c.text);
    ASSERT_TRUE(p.line) << c.text;
    EXPECT_EQ(p.line->GetName(), "f") << c.text;
    EXPECT_EQ(Errors(p.errors), std::vector<ErrorInfo>{c.error}) << c.text;
  }
}

TEST(LineParse, UnparsedLines) {
  ParsedLine global("global  tuple x");
  ASSERT_TRUE(global.line);
  EXPECT_EQ(global.line->GetName(), "global");
  ASSERT_EQ(global.line->GetParamCount(), 1);
  EXPECT_EQ(global.line->GetParam(0)->GetRange(),
            ZenTextRange(Pt(8), kAbsent));
  EXPECT_EQ(global.count, 0);
  ParsedLine bare("import");
  ASSERT_TRUE(bare.line);
  EXPECT_EQ(bare.line->GetParameters(), nullptr);

  ParsedLine marker("#^  word");
  ASSERT_TRUE(marker.line);
  EXPECT_EQ(marker.line->GetName(), "export_def");
  ASSERT_EQ(marker.line->GetParamCount(), 2);
  EXPECT_EQ(marker.line->GetParam(0)->GetRange(), At(0, 2));
  EXPECT_EQ(marker.line->GetParam(1)->GetRange(), ZenTextRange(Pt(3), kAbsent));
  ParsedLine hash("#");
  ASSERT_TRUE(hash.line);
  EXPECT_EQ(hash.line->GetName(), "export_def");
  EXPECT_EQ(hash.line->GetParamCount(), 2);
  EXPECT_EQ(hash.count, 0);
}

TEST(LineParse, MethodStatements) {
  ParsedLine call("v.insert(0, x)");
  ASSERT_TRUE(call.line);
  EXPECT_EQ(call.line->GetKind(), Kind::KindExpression);
  EXPECT_EQ(call.count, 0);

  ParsedLine dot("d.");
  ASSERT_TRUE(dot.line);
  EXPECT_EQ(dot.line->GetKind(), Kind::KindExpression);
  auto *access = dynamic_cast<ZenParseTreeStaticMapAccess *>(dot.line->GetParam(0));
  ASSERT_TRUE(access);
  EXPECT_EQ(access->GetKey().Length(), 1);
  EXPECT_EQ(Errors(dot.errors), (std::vector<ErrorInfo>{{21143, At(0, 2), 1}}));

  ParsedLine member("d.key");
  ASSERT_TRUE(member.line);
  EXPECT_TRUE(dynamic_cast<ZenParseTreeStaticMapAccess *>(member.line->GetParam(0)));
}

TEST(LineParse, Assignments) {
  ParsedLine p("x := a + 1");
  ASSERT_TRUE(p.line);
  EXPECT_EQ(p.line->GetKind(), Kind::KindAssign);
  EXPECT_EQ(p.Param(0), "a + 1");
  EXPECT_EQ(p.Param(1), "x");
  EXPECT_EQ(p.count, 0);

  struct Case {
    const char *text;
    int kind;
    std::vector<ErrorInfo> errors;
  } cases[] = {
      {"x := )", Kind::KindAssign, {{21210, At(5, 6), 0}}},
      {"x :=", Kind::KindAssign, {{21210, ZenTextRange(Pt(4), kAbsent), 0}}},
      {"x[1] := )", Kind::KindAssignAt, {{21210, At(5, 9), 0}}},
      {"x[1]", Kind::KindAssignAt, {{21209, ZenTextRange(Pt(4), kAbsent), 0}}},
      {"x[1] )", Kind::KindAssignAt, {{21209, At(5, 6), 0}}},
  };
  for (const Case &c : cases) {
    ParsedLine q(c.text);
    ASSERT_TRUE(q.line) << c.text;
    EXPECT_EQ(q.line->GetKind(), c.kind) << c.text;
    EXPECT_EQ(Errors(q.errors), c.errors) << c.text;
  }

  ParsedLine at("x[1] := 5");
  ASSERT_TRUE(at.line);
  EXPECT_EQ(at.line->GetKind(), Kind::KindAssignAt);
  EXPECT_EQ(at.count, 0);
}

TEST(LineParse, ForLines) {
  ParsedLine full("for i := 0 to 9 by 1");
  ASSERT_TRUE(full.line);
  EXPECT_EQ(full.line->GetKind(), Kind::KindFor);
  EXPECT_EQ(full.line->GetParamCount(), 4);
  EXPECT_EQ(full.count, 0);
  auto *loop = dynamic_cast<ZenParseTreeOperatorFor *>(full.line.get());
  ASSERT_TRUE(loop);
  EXPECT_FALSE(loop->IsCompatibilityMode());

  ParsedLine marked("for i := 0 to 9 by 1 __use_internal_index__");
  auto *compat = dynamic_cast<ZenParseTreeOperatorFor *>(marked.line.get());
  ASSERT_TRUE(compat);
  EXPECT_TRUE(compat->IsCompatibilityMode());
  EXPECT_EQ(marked.count, 0);

  struct Case {
    const char *text;
    std::vector<ErrorInfo> errors;
  } cases[] = {
      {"for i := 0 to 9 by 1 other", {{21208, At(21, 26), 0}}},
      {"for i := 0 to 9", {{21215, At(15, 15), 0}}},
      {"for i := 0 to 9 +", {{21120, At(16, 17), 1}, {21220, At(14, 17), 0}}},
      {"for i := 0 upto 9 by 1", {{21216, At(11, 15), 0}}},
      // END carries the last lexeme's range: a gap before it is empty.
      {"for", {{21218, At(3, 3), 0}}},
      {"for i :", {{21217, At(6, 7), 0}}},
      {"for i : ", {{21217, At(6, 8), 0}}},
      {"for i", {{21217, At(5, 5), 0}}},
      {"for i :=", {{21214, At(8, 8), 0}}},
      {"for i := 0", {{21216, At(10, 10), 0}}},
      {"for i := 0 to", {{21213, At(13, 13), 0}}},
      {"for i := 0 to 9 by", {{21212, At(18, 18), 0}}},
      {"for i := )", {{21221, At(9, 10), 0}}},
      {"for )", {{21222, At(4, 5), 0}}},
      {"for d.k := 0 to 9 by 1", {{21227, At(4, 7), 0}}},
      {"for d.k := 0 to 9", {{21215, At(17, 17), 0}}},
  };
  for (const Case &c : cases) {
    ParsedLine p(c.text);
    ASSERT_TRUE(p.line) << c.text;
    EXPECT_EQ(p.line->GetKind(), Kind::KindFor) << c.text;
    EXPECT_EQ(Errors(p.errors), c.errors) << c.text;
  }

  ParsedLine word("for i := 0 upto 9 by 1");
  EXPECT_EQ(word.line->GetParamCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(word.line->GetParam(i), nullptr) << i;
}

TEST(LineParse, CaseAndDefault) {
  struct Case {
    const char *text;
    std::vector<ErrorInfo> errors;
  } cases[] = {
      {"case 3:", {}},
      {"case 3.5:", {{21063, At(5, 8), 0}}},
      {"case [1,2]:", {{21062, At(5, 10), 0}}},
      {"case {1,2}:", {{21118, At(5, 10), 0}}},
      {"case x:", {{21229, At(5, 6), 0}}},
      {"case 1+2:", {}},
      {"case 3", {{21230, ZenTextRange(Pt(6), kAbsent), 0}}},
      {"case 3 x:", {{21229, At(7, 8), 0}}},
  };
  for (const Case &c : cases) {
    ParsedLine p(c.text);
    ASSERT_TRUE(p.line) << c.text;
    EXPECT_EQ(p.line->GetName(), "case") << c.text;
    EXPECT_EQ(p.line->GetParamCount(), 1) << c.text;
    EXPECT_EQ(Errors(p.errors), c.errors) << c.text;
  }
  ParsedLine def("default:");
  ASSERT_TRUE(def.line);
  EXPECT_EQ(def.line->GetName(), "default");
  EXPECT_EQ(def.line->GetNameRange(), At(0, 8));
  EXPECT_EQ(def.count, 0);
}

TEST(LineParse, ParStartPrefixes) {
  ParsedLine full("par_start<T>: f (a)");
  ASSERT_TRUE(full.line);
  EXPECT_EQ(full.count, 0);
  EXPECT_TRUE(full.line->IsParStart());
  EXPECT_EQ(full.line->GetName(), "f");
  ASSERT_TRUE(full.line->GetThreadIdTree());
  EXPECT_EQ(full.line->GetParStartRange(), At(0, 9));
  EXPECT_EQ(full.line->GetLessPoint(), Pt(9));
  EXPECT_EQ(full.line->GetGreaterPoint(), Pt(11));
  EXPECT_EQ(full.line->GetColonPoint(), Pt(12));

  ParsedLine dictId("par_start<d.k>: f (a)");
  EXPECT_EQ(Errors(dictId.errors), (std::vector<ErrorInfo>{{21238, At(10, 13), 0}}));
  EXPECT_TRUE(dictId.line->GetThreadIdTree());
  ParsedLine dictParams("par_start<T>: f (d.a, d.b)");
  EXPECT_EQ(Errors(dictParams.errors),
            (std::vector<ErrorInfo>{{21239, At(14, 26), 0}}));

  ParsedLine colon("par_start: f (a)");
  ASSERT_TRUE(colon.line);
  EXPECT_TRUE(colon.line->IsParStart());
  EXPECT_FALSE(colon.line->GetThreadIdTree());
  EXPECT_EQ(Errors(colon.errors), (std::vector<ErrorInfo>{{21233, At(9, 10), 0}}));

  ParsedLine wrong("par_strt<T>: f (a)");
  ASSERT_TRUE(wrong.line);
  EXPECT_FALSE(wrong.line->IsParStart());
  EXPECT_EQ(wrong.line->GetName(), "f");
  EXPECT_EQ(Errors(wrong.errors), (std::vector<ErrorInfo>{{21232, At(0, 8), 0}}));

  ParsedLine cut("par_start<");
  ASSERT_TRUE(cut.line);
  EXPECT_EQ(cut.line->GetName(), "par_start");
  EXPECT_EQ(cut.line->GetOpenPoint(), Pt(9));
  EXPECT_EQ(cut.line->GetClosePoint(), kAbsent);
  EXPECT_EQ(cut.line->GetLessPoint(), Pt(9));
  EXPECT_EQ(cut.line->GetGreaterPoint(), kAbsent);
  EXPECT_EQ(Errors(cut.errors), (std::vector<ErrorInfo>{{21234, At(10, 10), 0}}));

  ParsedLine noCall("par_start<T>:");
  ASSERT_TRUE(noCall.line);
  EXPECT_EQ(noCall.line->GetName(), "par_start");
  EXPECT_TRUE(noCall.line->GetThreadIdTree());
  EXPECT_EQ(noCall.line->GetColonPoint(), Pt(12));
  EXPECT_EQ(Errors(noCall.errors), (std::vector<ErrorInfo>{{21237, At(13, 13), 0}}));

  struct Case {
    const char *text;
    std::vector<int64_t> codes;
  } cases[] = {
      {"par_start<?>: f (a)", {21234}},
      {"par_start<T> f (a)", {21236}},
      {"par_start<T: f (a)", {21235}},
      {"par_start: )", {21233}},
      {"par_start<?>:", {21234, 21237}},
  };
  for (const Case &c : cases) {
    ParsedLine p(c.text);
    ASSERT_TRUE(p.line) << c.text;
    EXPECT_TRUE(p.line->IsParStart()) << c.text;
    EXPECT_EQ(Codes(p.errors), c.codes) << c.text;
  }
}

TEST(LineParse, DictInitialisers) {
  ParsedLine p("x := dict{a: 1, [k]: 2,}");
  ASSERT_TRUE(p.line);
  EXPECT_EQ(p.line->GetKind(), Kind::KindAssign);
  auto *init = dynamic_cast<ZenParseTreeDictInit *>(p.line->GetParam(0));
  ASSERT_TRUE(init);
  ASSERT_EQ(init->GetEntries().size(), 2u);
  EXPECT_TRUE(init->GetEntries()[0]->key->IsText());
  EXPECT_EQ(init->GetEntries()[0]->key->GetTextKey(), "a");
  EXPECT_FALSE(init->GetEntries()[1]->key->IsText());
  EXPECT_EQ(init->GetRange(), At(5, 24));
  EXPECT_EQ(p.count, 0);

  ParsedExpr empty("dict{}");
  auto *none = dynamic_cast<ZenParseTreeDictInit *>(empty.tree.get());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->GetEntries().empty());

  // Entries dropped by error recovery are released with the stack.
  ParsedExpr broken("dict{a: 1, b: +");
  EXPECT_GE(broken.count, 1);
  // An entry whose value could not be parsed keeps its place.
  ParsedLine noValue("x := dict{a: ?,,}");
  ASSERT_TRUE(noValue.line);
  auto *damaged = dynamic_cast<ZenParseTreeDictInit *>(noValue.line->GetParam(0));
  ASSERT_TRUE(damaged);
  ASSERT_EQ(damaged->GetEntries().size(), 1u);
  EXPECT_EQ(damaged->GetEntries()[0]->value, nullptr);
}

} // namespace
