//===- test_parse_tree_base.cpp - What every node shares ------------------===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "operatordb/ZenSemTypeRegistry.h"

#include <memory>

namespace {

TEST(ParseTreeBase, BaseNarrowing) {
  ZenParseTreeConst node("1", Span(0, 1), 1);
  struct Case {
    ZenVarType in, out;
  } cases[] = {{{0, -1}, {1, 0}}, {{4, 0}, {-1, 0}}, {{1, 2}, {-1, -1}},
               {{-1, 5}, {-1, 5}}, {{2, -97}, {-1, -1}}};
  for (const Case &c : cases) {
    ZenVarType t = c.in;
    node.NarrowType(t, true, false);
    EXPECT_EQ(t, c.out);
  }
}

TEST(ParseTreeBase, PositionsAndBrackets) {
  ZenParseTreeVar plain("x", Span(3, 4));
  for (int column : {0, 3, 9})
    EXPECT_EQ(plain.GetPositionRange(column, 0), Span(3, 4));

  // "( x )" with the brackets at 2 and 6.
  ZenParseTreeVar bracketed("x", Span(4, 5));
  bracketed.AddOpeningDelimiter(Span(2, 3));
  bracketed.AddClosingDelimiter(Span(6, 7));
  EXPECT_EQ(bracketed.GetRange(), Span(2, 7));
  EXPECT_EQ(bracketed.GetPositionRange(4, 0), Span(3, 6));
  EXPECT_EQ(bracketed.GetPositionRange(2, 1), Span(2, 7));
  bracketed.AddOpeningDelimiter(Span(1, 2));
  EXPECT_EQ(bracketed.GetOpenRange(), Span(1, 3));

  ZenParseTreeVar unknown("y", ZenTextRange());
  for (int column : {-5, 0, 100})
    EXPECT_EQ(unknown.SubTreeAtColumn(column, true, 1), &unknown);
  EXPECT_EQ(plain.SubTreeAtColumn(4, true, 0), nullptr);
  EXPECT_EQ(plain.SubTreeAtColumn(4, false, 0), &plain);
  EXPECT_EQ(plain.GetRangeAtColumn(3, 1, true, 0), Span(3, 4));
  EXPECT_EQ(plain.GetRangeAtColumn(9, 2, true, 0), ZenTextRange());
}

TEST(ParseTreeBase, StoredValueIsHandedOutWithoutWork) {
  ZenParseTreeConst text("'abc'", Span(0, 5), 3);
  ZenLocalValueContainer out;
  int semType = 0;
  EXPECT_EQ(text.EvaluateLocked(0, out, &semType), 0);
  EXPECT_EQ(semType, Z_TYPE_STRING);
  EXPECT_EQ(&out.GetDataObject(), &text.GetStoredValue().GetDataObject());
}

TEST(ParseTreeBase, EmptyTextAndObserversOfDestroyedNodes) {
  ZenParseTreeConst empty(nullptr, Span(0, 0), 0);
  EXPECT_EQ(empty.GetText(false), "");
  std::string message;
  EXPECT_EQ(CodeOf([&] { empty.GetVariableValue(0, true); }, &message), 20011);
  EXPECT_EQ(message, "expression  has no variable");

  auto *node = new ZenParseTreeVar("x", Span(0, 1));
  ZbAutoRefPtr<ZenParseTree> watcher(node);
  EXPECT_EQ(watcher.Get(), node);
  delete node;
  EXPECT_EQ(watcher.Get(), nullptr);
}

} // namespace

namespace {

// The semantic type of a value is the registry id of the name the library
// gives its tuple, whichever way it is found.
TEST(ParseTreeBase, ValueSemTypeIsTheLibrarysName) {
  ZenTuple mixed(1, Zlong(1));
  mixed.Append(ZenTuple("a"));
  ZenTuple ints(1, Zlong(7));
  ints.Append(ZenTuple(1, Zlong(8)));
  const ZenTuple tuples[] = {ZenTuple(1, Zlong(3)), ZenTuple(1, 2.5),
                             ZenTuple("text"),     ints,
                             mixed,                ZenTuple()};
  for (const ZenTuple &tuple : tuples) {
    ZenLocalValueContainer local;
    local.SetTuple(tuple);
    ZenValueContainer shared;
    shared.SetTuple(tuple);
    int expected = CtrlSemTypeId(tuple.GetSemType());
    EXPECT_EQ(ZenParseTree::GetValueSemType(local), expected) << tuple.GetSemType();
    EXPECT_EQ(ZenParseTree::GetValueSemType(shared), expected) << tuple.GetSemType();
  }
}

} // namespace
