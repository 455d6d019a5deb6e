//===- test_parse_tree_vector.cpp - Vector nodes --------------------------===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/values/ZenDataObject.h"

#include <memory>

namespace {

ZenParseTree *Int(long value, int at = 0) {
  std::string text = std::to_string(value);
  return new ZenParseTreeConst(text.c_str(), Span(at, at + 1), 1);
}

ZenParseTreeParamList *List(std::initializer_list<ZenParseTree *> trees,
                            int open = 0, int close = 9) {
  auto *list = new ZenParseTreeParamList();
  int i = 0;
  for (ZenParseTree *t : trees)
    list->Append(t, i++ == 0 ? ZenTextRange() : Span(open + 2 * i - 1, open + 2 * i));
  list->SetOpenRange(Span(open, open + 1));
  list->SetCloseRange(Span(close, close + 1));
  return list;
}

/// A vector variable with one instance holding `values`.
struct VectorVar {
  explicit VectorVar(std::initializer_list<long> values)
      : variable(ZenVariable::CreateGlobal("v", ZenVarType(1, 1))) {
    auto *list = new ZenParseTreeParamList();
    for (long v : values)
      list->Append(Int(v), ZenTextRange());
    if (values.size() == 0) {
      ZenLocalValueContainer empty(ZenVarType(1, 1));
      Node()->AssignValue(0, empty, -1, false);
      delete list;
    } else {
      ZenParseTreeVector literal(list);
      ZenLocalValueContainer value;
      literal.Evaluate(0, value, nullptr);
      Node()->AssignValue(0, value, -1, false);
    }
  }
  ~VectorVar() { delete variable; }
  /// A new node bound to the variable.
  ZenParseTreeVar *Node() const {
    auto *node = new ZenParseTreeVar("v", Span(0, 1));
    node->RebindVariable(nullptr, variable);
    return owned.emplace_back(node), node;
  }
  ZenParseTreeVar *TakeNode() const {
    auto *node = new ZenParseTreeVar("v", Span(0, 1));
    node->RebindVariable(nullptr, variable);
    return node;
  }
  std::string Text() const {
    std::string out;
    variable->GetInst(0)->GetValue().ToString(out, ZenValueTextFormat());
    return out;
  }
  size_t Length() const { return variable->GetInst(0)->GetValue().GetVector().size(); }

  ZenVariable *variable;
  mutable std::vector<std::unique_ptr<ZenParseTreeVar>> owned;
};

ZenLocalValueContainer Eval(ZenParseTree &node) {
  ZenLocalValueContainer out;
  node.Evaluate(0, out, nullptr);
  return out;
}

std::unique_ptr<ZenParseTreeVectorMethod> Method(const VectorVar &v, const char *name,
                                                 std::initializer_list<ZenParseTree *> args) {
  return std::make_unique<ZenParseTreeVectorMethod>(v.TakeNode(), name, List(args),
                                                     Span(0, 12), Span(1, 4));
}

TEST(ParseTreeVector, LiteralVectorIsBuiltOnce) {
  ZenParseTreeVector vector(List({Int(1, 1), Int(2, 4), Int(3, 7)}));
  EXPECT_TRUE(vector.HasValue());
  EXPECT_EQ(vector.GetText(false), "{1, 2, 3}");
  ZenLocalValueContainer v = Eval(vector);
  EXPECT_EQ(v.GetTypeDescr(), ZenVarType(1, 1));
  ASSERT_EQ(v.GetVector().size(), 3u);
  EXPECT_EQ(v.GetVector()[2].GetTuple().At(0).GetL(), 3);
  EXPECT_EQ(vector.GetVectorDimension(), 1);

  ZenParseTreeVector nested(List({new ZenParseTreeVector(List({Int(1)})),
                                  new ZenParseTreeVector(List({Int(2), Int(3)}))}));
  EXPECT_EQ(nested.GetVectorDimension(), 2);
  EXPECT_EQ(nested.GetElement(0)->GetVectorDimension(), 1);
  std::unique_ptr<ZenParseTree> copy(nested.Clone());
  EXPECT_EQ(copy->GetText(false), "{{1}, {2, 3}}");
}

TEST(ParseTreeVector, EmptyVectorTakesTheCheckedType) {
  ZenParseTreeVector empty(Span(0, 3));
  EXPECT_EQ(empty.GetText(false), "{}");
  EXPECT_EQ(Eval(empty).GetTypeDescr(), ZenVarType(0, ZenVarType::DimAnyVector));
  ZenVarType iconicVector(4, 1);
  EXPECT_FALSE(empty.CheckType(false, iconicVector, false).IsError());
  EXPECT_EQ(Eval(empty).GetTypeDescr(), ZenVarType(4, 1));
  empty.ResetDeducedTypes();
  EXPECT_EQ(Eval(empty).GetTypeDescr(), ZenVarType(0, ZenVarType::DimAnyVector));

  ZenVarType plain(1, 0);
  EXPECT_EQ(empty.CheckType(false, plain, false).code, 21118);
  EXPECT_EQ(empty.CheckType(false, plain, true).code, 21119);
  empty.SetInTupleBrackets(true);
  ZenVarType open(0, -1);
  EXPECT_EQ(empty.CheckType(false, open, false).code, 21118);
}

TEST(ParseTreeVector, RunTimeElementsOfTheWrongKindFail) {
  // A variable of unknown type: the element kind shows only at run time.
  ZenVariable *any = ZenVariable::CreateGlobal("any", ZenVarType(0, -1));
  ZenVariable *img = ZenVariable::CreateGlobal("img", ZenVarType(4, 0));
  ZenLocalValueContainer object(ZenVarType(4, 0));
  auto bind = [](ZenVariable *variable) {
    auto *node = new ZenParseTreeVar(variable->GetName().c_str(), Span(0, 3));
    node->RebindVariable(nullptr, variable);
    return node;
  };
  std::unique_ptr<ZenParseTreeVar>(bind(any))->AssignValue(0, object, -1, false);
  std::unique_ptr<ZenParseTreeVar>(bind(img))->AssignValue(0, object, -1, false);

  ZenParseTreeVector late(List({Int(1), bind(any)}));
  EXPECT_FALSE(late.HasValue());
  int ext = 0;
  EXPECT_EQ(CodeOf([&] { Eval(late); }, nullptr, &ext), 21012);
  EXPECT_EQ(ext, 2460);
  ZenParseTreeVector conflict(List({Int(1), bind(img)}));
  EXPECT_EQ(CodeOf([&] { Eval(conflict); }), 21900);
  delete any;
  delete img;
}

TEST(ParseTreeVector, ElementAccessReads) {
  VectorVar v({5, 6});
  struct Case {
    ZenParseTree *index;
    int code;
    long value;
  } cases[] = {{Int(0), 0, 5},
               {Int(1), 0, 6},
               {Int(2), 21902, 0},
               {Int(-1), 21902, 0},
               {new ZenParseTreeConst("'a'", Span(0, 3), 3), 21063, 0},
               {new ZenParseTreeConst("1.0", Span(0, 3), 2), 21063, 0}};
  for (const Case &c : cases) {
    ZenParseTreeVectorVarElement at(v.TakeNode(), List({c.index}), Span(0, 7), Span(1, 4));
    ZenLocalValueContainer out;
    int code = CodeOf([&] { at.Evaluate(0, out, nullptr); });
    EXPECT_EQ(code, c.code);
    if (c.code == 0) {
      EXPECT_EQ(out.GetTuple().At(0).GetL(), c.value);
    }
  }
  ZenParseTreeConst *pairIndex = new ZenParseTreeConst("1", Span(0, 1), 1);
  int separator[2] = {1, 1};
  ZenParseTreeConst second("2", Span(2, 3), 1);
  pairIndex->AppendConstant(&second, separator);
  ZenParseTreeVectorVarElement pair(v.TakeNode(), List({pairIndex}), Span(0, 7), Span(1, 4));
  ZenLocalValueContainer out;
  EXPECT_EQ(CodeOf([&] { pair.Evaluate(0, out, nullptr); }), 21062);
  EXPECT_EQ(v.Length(), 2u);
}

TEST(ParseTreeVector, ElementAccessWritesAndGrows) {
  VectorVar v({5, 6});
  ZenParseTreeVectorVarElement at(v.TakeNode(), List({Int(5)}), Span(0, 7), Span(1, 4));
  EXPECT_EQ(at.GetText(false), "v.at(5)");
  EXPECT_EQ(at.GetVectorDimension(), 0);
  at.AssignTuple(0, ZenTuple(1, Zlong(1)), -1, false);
  ASSERT_EQ(v.Length(), 6u);
  const ZenValueContainer &value = v.variable->GetInst(0)->GetValue();
  EXPECT_EQ(value.GetVector()[5].GetTuple().At(0).GetL(), 1);
  EXPECT_EQ(value.GetVector()[3].GetTuple().Length(), 0);

  // An index that no memory can hold is an error and leaves the vector.
  ZenParseTreeVectorVarElement far(v.TakeNode(), List({Int(1L << 60)}), Span(0, 7), Span(1, 4));
  EXPECT_EQ(CodeOf([&] { far.AssignTuple(0, ZenTuple(1, Zlong(1)), -1, false); }), 21902);
  EXPECT_EQ(v.Length(), 6u);

  ZenTuple path;
  at.GetIndexPath(0, path);
  EXPECT_EQ(path.ToString(), "[5]");
}

TEST(ParseTreeVector, ElementAccessArgumentCount) {
  ErrorCollector errors;
  VectorVar v({1});
  ZenParseTreeVectorVarElement none(v.TakeNode(), List({}, 4, 5), Span(0, 6), Span(1, 4));
  ZenParseTreeVectorVarElement two(v.TakeNode(), List({Int(1), Int(2)}, 4, 9), Span(0, 10), Span(1, 4));
  ASSERT_EQ(errors.Count(), 2u);
  EXPECT_EQ(errors.At(0).code, 21207);
  EXPECT_EQ(errors.At(0).level, 2);
  ZenVarType t(0, -1);
  EXPECT_EQ(none.CheckType(false, t, false).code, 21104);
}

TEST(ParseTreeVector, Methods) {
  {
    VectorVar v({1, 2, 3});
    auto length = Method(v, "length", {});
    EXPECT_EQ(Eval(*length).GetTuple().At(0).GetL(), 3);
    EXPECT_FALSE(length->IsModifyingCall());
    ZenVarType open(0, -1);
    EXPECT_FALSE(length->CheckType(false, open, false).IsError());
    EXPECT_EQ(open, ZenVarType(1, 0));
    ZenVarType target(0, -1);
    EXPECT_EQ(length->CheckType(true, target, false).code, 21121);

    auto concat = Method(v, "concat", {new ZenParseTreeVector(List({Int(4)}))});
    ZenLocalValueContainer joined = Eval(*concat);
    EXPECT_EQ(joined.GetVector().size(), 4u);
    EXPECT_EQ(v.Length(), 3u);
    EXPECT_EQ(concat->GetText(false), "v.concat({4})");
  }
  {
    VectorVar v({});
    auto length = Method(v, "length", {});
    EXPECT_EQ(Eval(*length).GetTuple().At(0).GetL(), 0);
  }
  struct Case {
    const char *method;
    std::vector<long> args;
    int code;
    size_t length;
  } cases[] = {{"insert", {0, 9}, 0, 3},  {"insert", {2, 9}, 0, 3},
               {"insert", {4, 9}, 0, 5},  {"insert", {-1, 9}, 21902, 2},
               {"remove", {0}, 0, 1},     {"remove", {5}, 0, 2},
               {"remove", {-1}, 0, 2},    {"remove", {4294967296}, 0, 2},
               {"clear", {}, 0, 0}};
  for (const Case &c : cases) {
    VectorVar v({1, 2});
    std::vector<ZenParseTree *> args;
    auto *list = new ZenParseTreeParamList();
    for (long a : c.args)
      list->Append(Int(a), ZenTextRange());
    ZenParseTreeVectorMethod call(v.TakeNode(), c.method, list, Span(0, 9), Span(1, 4));
    EXPECT_TRUE(call.IsModifyingCall());
    ZenLocalValueContainer out;
    EXPECT_EQ(CodeOf([&] { call.Evaluate(0, out, nullptr); }), c.code) << c.method;
    EXPECT_EQ(v.Length(), c.length) << c.method << " " << c.args[0];
    std::list<ZenParseTree *> modifying;
    EXPECT_TRUE(call.CollectModifyingCalls(modifying));
    std::list<ZenVariable *> written;
    EXPECT_EQ(call.CollectModifiedVariables(written), 1);
  }
  {
    // Padding no memory can hold is an error and leaves the vector.
    VectorVar v({1, 2});
    ZenParseTreeVectorMethod huge(v.TakeNode(), "insert", List({Int(1L << 60), Int(9)}),
                                  Span(0, 9), Span(1, 4));
    ZenLocalValueContainer out;
    EXPECT_EQ(CodeOf([&] { huge.Evaluate(0, out, nullptr); }), 21902);
    EXPECT_EQ(v.Length(), 2u);
  }
  VectorVar v({1, 2});
  ZenParseTreeVectorMethod insert(v.TakeNode(), "insert", List({Int(0), Int(9)}),
                                  Span(0, 9), Span(1, 4));
  ZenLocalValueContainer out;
  insert.Evaluate(0, out, nullptr);
  EXPECT_EQ(v.Text(), "{ [9], [1], [2] }");
}

TEST(ParseTreeVector, MethodArgumentErrors) {
  ErrorCollector errors;
  VectorVar v({1});
  auto insert = Method(v, "insert", {Int(1)});
  auto length = Method(v, "length", {Int(1)});
  auto foo = Method(v, "foo", {});
  ASSERT_EQ(errors.Count(), 3u);
  EXPECT_EQ(errors.At(0).code, 21105);
  EXPECT_EQ(errors.At(0).message,
            "Syntax error in function insert: expected 2 argument(s) instead of 1");
  EXPECT_EQ(errors.At(1).code, 21106);
  EXPECT_EQ(errors.At(2).code, 21143);
  EXPECT_EQ(errors.At(2).begin[0], 1);
  EXPECT_EQ(foo->GetText(false), "v.undefined()");
  std::string message;
  EXPECT_EQ(CodeOf([&] { Eval(*foo); }, &message), 20011);
  EXPECT_EQ(message, "unknown vector method in expression");
}

} // namespace
