// Signature, kind name and tool-tip texts of operation descriptions.
#include "operatordb_test_support.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/library/ZenOperatorInfoHelper.h"

#include <memory>
#include <vector>

using namespace opdb_test;

namespace {

class ShortInfo : public ZenOperatorInfoHelper {
public:
  explicit ShortInfo(std::string text) : m_text(std::move(text)) {}
  std::string GetShortDescription(const ZenOperatorDescr &) override {
    return m_text;
  }

private:
  std::string m_text;
};

/// A description with the given parameter names per group.
std::unique_ptr<ZenOperatorDescr>
MakeDescr(const std::string &name, const std::vector<std::string> groups[4],
          int kind = 0, const std::string &shortText = "") {
  std::unique_ptr<ZenOperatorDescr> descr(
      new ZenOperatorDescr(name, nullptr, false));
  for (int g = 0; g < 4; ++g)
    for (size_t i = 0; i < groups[g].size(); ++i)
      descr->AddParam(g, static_cast<int64_t>(i), groups[g][i].c_str(),
                      "any", g < 2 ? "object" : "any");
  descr->SetKind(kind);
  if (!shortText.empty())
    descr->SetInfoHelper(new ShortInfo(shortText), true);
  return descr;
}

std::string Name(size_t length, char c) { return std::string(length, c); }

} // namespace

TEST(OperatorSignature, ExamplesOfTheThreeForms) {
  std::vector<std::string> a[4] = {{"A"}, {"B"}, {"C", "D"}, {}};
  auto opA = MakeDescr("op_a", a, 0, "S");
  EXPECT_EQ(opA->GetSignature(false), "op_a ( A : B : C, D : )");
  EXPECT_EQ(opA->GetSignature(true), "( A : B : C, D : )");
  EXPECT_EQ(opA->GetSignatureHtml(),
            "<table><tr><td>op_a ( </td><td>A : B : C, D : )</td></tr></table>");
  EXPECT_EQ(opA->GetSignatureWrapped(), "op_a ( A : B : C, D : )");
  EXPECT_EQ(opA->GetToolTipHtml(),
            opA->GetSignatureHtml() +
                "<table><tr><td>ZARVIK operator: </td><td>S</td></tr></table>");
  EXPECT_EQ(opA->GetToolTip(), "op_a ( A : B : C, D : )\nZARVIK operator:  S");

  std::vector<std::string> b[4] = {{}, {}, {"T1", "T2"}, {"R"}};
  auto opB = MakeDescr("op_b", b);
  EXPECT_EQ(opB->GetSignature(), "op_b ( : : T1, T2 : R )");
  EXPECT_EQ(opB->GetSignatureHtml(),
            "<table><tr><td>op_b ( </td><td>: : T1, T2 : R )</td></tr></table>");
  EXPECT_EQ(opB->GetSignatureWrapped(), "op_b (  :  : T1, T2 : R)");

  std::vector<std::string> none[4];
  auto opC = MakeDescr("op_c", none);
  EXPECT_EQ(opC->GetSignature(), "op_c ( : : : )");
  EXPECT_EQ(opC->GetSignature(true), "( : : : )");
  EXPECT_EQ(opC->GetSignatureHtml(),
            "<table><tr><td>op_c ( </td><td>: : : )</td></tr></table>");
  EXPECT_EQ(opC->GetSignatureWrapped(), "op_c (  :  :  : )");
}

TEST(OperatorSignature, LongSignaturesBreakNear80Columns) {
  std::vector<std::string> g[4] = {
      {Name(11, 'i')},
      {Name(12, 'o')},
      {Name(19, 'a'), Name(20, 'b'), Name(15, 'c'), Name(16, 'd'),
       Name(17, 'e')},
      {Name(23, 'r')}};
  auto descr = MakeDescr(Name(22, 'n'), g);
  const std::string n = Name(22, 'n'), i = g[0][0], o = g[1][0];
  const std::string &a = g[2][0], &b = g[2][1], &c = g[2][2], &d = g[2][3],
                    &e = g[2][4], &r = g[3][0];
  EXPECT_EQ(descr->GetSignatureWrapped(),
            n + " ( " + i + " : " + o + " : \n    " + a + ", " + b + ", " + c +
                ", " + d + ", \n    " + e + " : " + r + ")");
  EXPECT_EQ(descr->GetSignatureHtml(),
            "<table><tr><td>" + n + " ( </td><td>" + i + " : " + o + " : " +
                a + ", " + b + ", \n" + c + ", " + d + ", " + e + " : " + r +
                " )</td></tr></table>");
}

TEST(OperatorSignature, HtmlColumnLimitIsInclusive) {
  std::vector<std::string> fits[4] = {{Name(76, 'x')}, {}, {}, {}};
  std::vector<std::string> over[4] = {{Name(77, 'x')}, {}, {}, {}};
  EXPECT_EQ(MakeDescr("f", fits)->GetSignatureHtml(),
            "<table><tr><td>f ( </td><td>" + Name(76, 'x') +
                " : : : )</td></tr></table>");
  EXPECT_EQ(MakeDescr("f", over)->GetSignatureHtml(),
            "<table><tr><td>f ( </td><td>\n" + Name(77, 'x') +
                " : : : )</td></tr></table>");
  // The separator columns of an empty group are counted before it.
  std::vector<std::string> none[4];
  EXPECT_EQ(MakeDescr(Name(76, 'n'), none)->GetSignatureWrapped(),
            Name(76, 'n') + " ( \n     :  :  : )");
}

TEST(OperatorSignature, NamesAreEscapedInHtmlOnly) {
  std::vector<std::string> g[4] = {{}, {}, {"<x&y>"}, {}};
  auto descr = MakeDescr("op<1>", g, 4, "a < b & \"c\"");
  EXPECT_EQ(descr->GetSignatureHtml(),
            "<table><tr><td>op&lt;1&gt; ( </td><td>: : &lt;x&amp;y&gt; : "
            ")</td></tr></table>");
  EXPECT_EQ(descr->GetSignature(), "op<1> ( : : <x&y> : )");
  EXPECT_NE(descr->GetToolTipHtml().find(
                "User define operator: </td><td>a &lt; b &amp; &quot;c&quot;"),
            std::string::npos);
  EXPECT_EQ(descr->GetToolTip(),
            "op<1> (  :  : <x&y> : )\nUser define operator:  a < b & \"c\"");
}

TEST(OperatorSignature, DescriptionWrapping) {
  const std::string a60 = Name(60, 'a'), b30 = Name(30, 'b'),
                    c20 = Name(20, 'c');
  struct Case {
    std::string text;
    std::string wrapped;
  } cases[] = {
      {Name(80, 'x'), Name(80, 'x')},
      {Name(50, 'x') + "\n" + Name(50, 'y'), Name(50, 'x') + "\n" + Name(50, 'y')},
      {a60 + " " + b30 + " " + c20, a60 + "\n" + b30 + " " + c20},
      // Only an early blank before the limit: break at the first one after.
      {Name(40, 'x') + " " + Name(60, 'y') + " " + Name(10, 'z'),
       Name(40, 'x') + " " + Name(60, 'y') + "\n" + Name(10, 'z')},
      {Name(40, 'x') + " " + Name(80, 'y'), Name(40, 'x') + " " + Name(80, 'y')},
      {Name(72, 'a') + " well-defined word",
       Name(72, 'a') + " well-\ndefined word"},
      {Name(70, 'a') + " " + Name(70, 'b') + " " + Name(70, 'c'),
       Name(70, 'a') + "\n" + Name(70, 'b') + "\n" + Name(70, 'c')},
  };
  std::vector<std::string> none[4];
  for (const Case &c : cases) {
    auto descr = MakeDescr("w", none, 0, c.text);
    EXPECT_EQ(descr->GetToolTipHtml(),
              descr->GetSignatureHtml() +
                  "<table><tr><td>ZARVIK operator: </td><td>" + c.wrapped +
                  "</td></tr></table>");
    EXPECT_EQ(descr->GetToolTip(),
              descr->GetSignatureWrapped() + "\nZARVIK operator:  " + c.text);
  }
}

TEST(OperatorSignature, KindNames) {
  struct Case {
    int kind;
    const char *text;
  } cases[] = {{0, "ZARVIK operator"},
               {1, "Zephrel operation"},
               {2, "Zephrel control statement"},
               {3, "Zephrel operator"},
               {4, "User define operator"},
               {5, "Procedure"},
               {-2, "Undefined"},
               {-1, "Unresolved procedure"},
               {7, "unknown operator type"}};
  std::vector<std::string> none[4];
  for (const Case &c : cases)
    EXPECT_EQ(MakeDescr("k", none, c.kind)->GetKindName(), c.text);

  ZbTranslatorFunc previous = ZbSetTranslator(
      [](const char *text, const char *, int, const char *context) {
        return std::string(context) + "|" + text;
      });
  EXPECT_EQ(MakeDescr("k", none, 2)->GetKindName(),
            "Zb|Zephrel control statement");
  ZbSetTranslator(previous);
}

TEST(OperatorSignature, TableOperationsAndProcedures) {
  const ZenOperatorDescr *ifDescr = Db().GetOperatorDescr(Db().FindOperation("if"));
  EXPECT_EQ(ifDescr->GetSignature(), "if ( : : Condition : )");
  EXPECT_EQ(ifDescr->GetToolTipHtml(),
            ifDescr->GetSignatureHtml() +
                "<table><tr><td>Zephrel control statement</td></tr></table>");
  EXPECT_EQ(ifDescr->GetToolTip(),
            "if (  :  : Condition : )\nZephrel control statement");
  EXPECT_EQ(Db().GetOperatorDescr(Db().FindOperation("for"))->GetSignature(),
            "for ( : : Start, End, Step : Index )");
  EXPECT_EQ(Db().GetOperatorDescr(Db().FindOperation("dev_clear_obj"))
                ->GetToolTip(),
            "dev_clear_obj ( Object :  :  : )\nZephrel operation");

  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  local->CreateParts();
  local->GetInterface()->SetShortDescription("Helps");
  EXPECT_EQ(local->GetInterface()->GetToolTip(),
            "helper (  :  :  : )\nLocal procedure:  Helps");
  program.GetMainProcedure()->CreateParts();
  EXPECT_EQ(program.GetMainProcedure()->GetInterface()->GetKindName(),
            "Main procedure");
}
