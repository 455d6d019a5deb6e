//===- test_parse_tree_var.cpp - Variable nodes and assignment ------------===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/ZenZobject.h"

#include <memory>

namespace {

struct Global {
  explicit Global(const char *name, ZenVarType type)
      : variable(ZenVariable::CreateGlobal(name, type)) {}
  ~Global() { delete variable; }
  ZenVariableInst *Inst() const { return variable->GetInst(0); }
  ZenVariable *variable;
};


TEST(ParseTreeVar, EvaluationErrorsNameTheVariable) {
  ZenParseTreeVar unbound("x", Span(0, 1));
  ZenLocalValueContainer out;
  std::string message;
  EXPECT_EQ(CodeOf([&] { unbound.Evaluate(0, out, nullptr); }, &message), 20011);
  EXPECT_EQ(message, "unresolved variable 'x' in expression");

  Global x("x", ZenVarType(1, 0));
  ZenParseTreeVar node("x", Span(0, 1));
  node.RebindVariable(nullptr, x.variable);
  EXPECT_EQ(CodeOf([&] { node.Evaluate(0, out, nullptr); }, &message), 21061);
  EXPECT_EQ(message, "Control variable 'x' is not instantiated (no value)");

  Global img("img", ZenVarType(4, 0));
  ZenParseTreeVar iconic("img", Span(0, 3));
  iconic.RebindVariable(nullptr, img.variable);
  EXPECT_EQ(CodeOf([&] { iconic.Evaluate(0, out, nullptr); }, &message), 21060);

  ZenParseTreeConst literal("1", Span(0, 1), 1);
  EXPECT_EQ(CodeOf([&] { literal.GetVariableValue(0, true); }, &message), 20011);
  EXPECT_EQ(message, "expression 1 has no variable");
}

TEST(ParseTreeVar, AssignAndReadInACall) {
  Global x("x", ZenVarType(1, 0));
  ZenParseTreeVar node("x", Span(0, 1));
  node.RebindVariable(nullptr, x.variable);

  ZenLocalValueContainer value;
  value.SetTuple(ZenTuple(1, Zlong(7)));
  EXPECT_EQ(node.AssignValue(0, value, -1, false), x.Inst());
  ZenLocalValueContainer out;
  node.Evaluate(0, out, nullptr);
  EXPECT_EQ(out.GetTuple().At(0).GetL(), 7);
  EXPECT_TRUE(x.Inst()->IsDefined());

  node.AssignTuple(0, ZenTuple(2, Zlong(3)), -1, false);
  node.Evaluate(0, out, nullptr);
  EXPECT_EQ(TupleText(out), "[3,3]");

  ZenLocalValueContainer values;
  values.SetTuple(ZenTuple(1, Zlong(9)));
  node.AssignAt(0, ZenTuple(1, Zlong(1)), values, -1, false);
  node.Evaluate(0, out, nullptr);
  EXPECT_EQ(TupleText(out), "[3,9]");
}

TEST(ParseTreeVar, AssigningTheWrongKindLeavesTheVariable) {
  Global x("x", ZenVarType(1, 0));
  ZenParseTreeVar node("x", Span(0, 1));
  node.RebindVariable(nullptr, x.variable);
  node.AssignTuple(0, ZenTuple(1, Zlong(5)), -1, false);

  ZenLocalValueContainer iconic(ZenVarType(4, 0));
  int ext = 0;
  EXPECT_EQ(CodeOf([&] { node.AssignValue(0, iconic, -1, false); }, nullptr, &ext),
            21012);
  EXPECT_EQ(ext, 2460);
  ZenLocalValueContainer out;
  node.Evaluate(0, out, nullptr);
  EXPECT_EQ(out.GetTuple().At(0).GetL(), 5);

  ZenParseTreeConst literal("1", Span(0, 1), 1);
  EXPECT_EQ(CodeOf([&] { literal.AssignTuple(0, ZenTuple(1, Zlong(1)), -1, false); }),
            20011);
  EXPECT_EQ(CodeOf([&] { literal.StoreValue(0, out); }), 21122);
}

TEST(ParseTreeVar, ElementTargetGrowsTheVector) {
  Global v("v", ZenVarType(1, 1));
  ZenParseTreeVar node("v", Span(0, 1));
  node.RebindVariable(nullptr, v.variable);
  ZenTuple path(1, Zlong(3));
  node.AssignElementTuple(0, path, ZenTuple(1, Zlong(42)), false);
  const ZenValueContainer &value = v.Inst()->GetValue();
  ASSERT_EQ(value.GetVector().size(), 4u);
  EXPECT_EQ(value.GetVector()[3].GetTuple().At(0).GetL(), 42);

  ZenTuple negative(1, Zlong(-1));
  EXPECT_EQ(CodeOf([&] { node.AssignElementTuple(0, negative, ZenTuple(), false); }),
            21902);
  ZenTuple tooDeep(2, Zlong(0));
  EXPECT_EQ(CodeOf([&] { node.AssignElementTuple(0, tooDeep, ZenTuple(), false); }),
            21902);
  // An index no memory can hold fails instead of ending the process.
  ZenTuple huge(1, Zlong(1) << 60);
  EXPECT_EQ(CodeOf([&] { node.AssignElementTuple(0, huge, ZenTuple(), false); }),
            21902);
  EXPECT_EQ(v.Inst()->GetValue().GetVector().size(), 4u);
}

TEST(ParseTreeVar, RenameInTheLineText) {
  ZenParseTreeVar node("Img2", Span(4, 8));
  std::string line = "f(a, Img2)";
  int pos = 3;
  EXPECT_EQ(node.RenameVariableInText(line, pos, "img", "image", false, false), 1);
  EXPECT_EQ(node.GetText(false), "image2");
  EXPECT_EQ(line, "f(a, image2)");
  EXPECT_EQ(pos, 11);
  EXPECT_EQ(node.GetRange().endByte, 10);

  ZenParseTreeVar whole("img2", Span(0, 4));
  std::string text = "img2 := 1";
  int at = 0;
  EXPECT_EQ(whole.RenameVariableInText(text, at, "img", "image", true, true), 0);
  EXPECT_EQ(text, "img2 := 1");
  EXPECT_EQ(at, 4);

  // A node whose name is not in the text changes no text.
  ZenParseTreeVar missing("abc", Span(0, 3));
  std::string other = "xyz := 1";
  int start = 0;
  EXPECT_EQ(missing.RenameVariableInText(other, start, "abc", "d", true, true), 1);
  EXPECT_EQ(other, "xyz := 1");
  EXPECT_EQ(start, 0);
}

TEST(ParseTreeVar, TypesFromTheVariable) {
  Global vec("vec", ZenVarType(1, 1));
  Global img("img", ZenVarType(4, 0));
  ZenParseTreeVar v("vec", Span(0, 3));
  v.RebindVariable(nullptr, vec.variable);
  ZenVarType open(0, -1);
  v.NarrowType(open, true, false);
  EXPECT_EQ(open, ZenVarType(1, 1));
  v.SetInTupleBrackets(true);
  ZenVarType plain(0, -1);
  v.NarrowType(plain, true, false);
  EXPECT_EQ(plain, ZenVarType(1, 0));

  ZenVarType scalar(1, 0);
  EXPECT_EQ(v.CheckType(false, scalar, true).code, 21119);
  ZenParseTreeVar i("img", Span(0, 3));
  i.RebindVariable(nullptr, img.variable);
  ZenVarType control(1, 0);
  EXPECT_EQ(i.CheckType(false, control, true).code, 21113);
  ZenVarType vector(4, 1);
  EXPECT_EQ(i.CheckType(false, vector, true).code, 21117);
  EXPECT_EQ(v.GetVectorDimension(), 1);

  std::unique_ptr<ZenParseTree> copy(v.Clone());
  EXPECT_FALSE(copy->UsesVariable(nullptr));
  EXPECT_EQ(copy->GetVectorDimension(), -1);
}

} // namespace
