//===- test_parse_tree_dict.cpp - Dictionary nodes ------------------------===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/values/ZenDataObject.h"

#include <memory>
#include <vector>

namespace {

ZenParseTree *Int(const char *text, int at = 0) {
  return new ZenParseTreeConst(text, Span(at, at + 1), 1);
}

ZenDictInitEntry *Entry(const char *key, ZenParseTree *value) {
  return new ZenDictInitEntry(new ZenDictInitKey(std::string(key)), value, true);
}
ZenDictInitEntry *Entry(ZenParseTree *key, ZenParseTree *value) {
  return new ZenDictInitEntry(new ZenDictInitKey(key), value, true);
}

/// A global variable bound into new nodes.
struct Global {
  Global(const char *name, ZenVarType type)
      : variable(ZenVariable::CreateGlobal(name, type)) {}
  ~Global() { delete variable; }
  ZenParseTreeVar *Node(int at = 0) const {
    auto *node = new ZenParseTreeVar(variable->GetName().c_str(),
                                     Span(at, at + static_cast<int>(variable->GetName().size())));
    node->RebindVariable(nullptr, variable);
    return node;
  }
  ZenVariable *variable;
};

ZenLocalValueContainer Eval(ZenParseTree &node) {
  ZenLocalValueContainer out;
  node.Evaluate(0, out, nullptr);
  return out;
}

TEST(ParseTreeDict, CreateReadAndWrite) {
  Global d("d", ZenVarType(1, 0));
  Global a("a", ZenVarType(1, 0));
  std::unique_ptr<ZenParseTreeVar>(a.Node())->AssignTuple(0, ZenTuple("key"), -1, false);

  std::vector<ZenDictInitEntry *> entries = {
      Entry("a", Int("1")),
      Entry("b", new ZenParseTreeConst("'x'", Span(0, 3), 3)),
      Entry(a.Node(10), Int("7"))};
  ZenParseTreeDictInit init(&entries, Span(0, 30));
  EXPECT_EQ(init.GetText(false), "dict{a: 1, b: 'x', [a]: 7}");
  int semType = -1;
  ZenLocalValueContainer dict;
  init.Evaluate(0, dict, &semType);
  EXPECT_EQ(semType, CtrlSemTypeId("dict"));
  std::unique_ptr<ZenParseTreeVar>(d.Node())->AssignValue(0, dict, -1, false);

  ZenParseTreeStaticMapAccess readA(d.Node(), "a", 1, Span(0, 3));
  EXPECT_EQ(readA.GetText(false), "d.a");
  ZenLocalValueContainer one = Eval(readA);
  EXPECT_TRUE(one.GetTypeDescr().Matches(ZenVarType(1, 0)));
  EXPECT_EQ(one.GetTuple().At(0).GetL(), 1);

  ZenParseTreeDynamicMapAccess readKey(d.Node(), a.Node(3), Span(0, 5));
  EXPECT_EQ(readKey.GetText(false), "d.[a]");
  EXPECT_EQ(Eval(readKey).GetTuple().At(0).GetL(), 7);

  ZenParseTreeStaticMapAccess writeC(d.Node(), "c", 1, Span(0, 3));
  writeC.AssignTuple(0, ZenTuple(1, Zlong(42)), -1, false);
  EXPECT_EQ(Eval(writeC).GetTuple().At(0).GetL(), 42);

  ZenLocalValueContainer iconic(ZenVarType(4, 0));
  iconic.GetIconicForWrite().EnsureEmptyObject();
  writeC.StoreValue(0, iconic);
  EXPECT_EQ(Eval(writeC).GetTypeDescr().kind, ZenVarType::KindIconic);

  writeC.StoreTuple(0, ZenTuple(3, Zlong(0)));
  writeC.StoreAt(0, ZenTuple(1, Zlong(2)), [] {
    ZenLocalValueContainer v;
    v.SetTuple(ZenTuple(1, Zlong(7)));
    return v;
  }());
  EXPECT_EQ(TupleText(Eval(writeC)), "[0,0,7]");
}

TEST(ParseTreeDict, InitialiserRenamingAndVariables) {
  Global a("a", ZenVarType(1, 0));
  std::vector<ZenDictInitEntry *> entries = {Entry("a", Int("1", 8)),
                                             Entry(a.Node(14), Int("2", 18))};
  ZenParseTreeDictInit init(&entries, Span(0, 20));
  EXPECT_EQ(init.CountVariableName("a"), 1);
  EXPECT_TRUE(init.UsesVariable(a.variable));
  std::string line = "dict{a: 1, [a]: 2}";
  int pos = 0;
  EXPECT_EQ(init.RenameVariableInText(line, pos, "a", "alpha", true, true), 1);
  EXPECT_EQ(line, "dict{a: 1, [alpha]: 2}");
  EXPECT_EQ(init.GetText(false), "dict{a: 1, [alpha]: 2}");

  std::unique_ptr<ZenParseTree> copy(init.Clone());
  EXPECT_EQ(copy->GetText(false), "dict{a: 1, [alpha]: 2}");
  auto *copied = static_cast<ZenParseTreeDictInit *>(copy.get());
  EXPECT_EQ(copied->GetEntries()[1]->value->GetParent(), copy.get());

  ZenParseTreeDictInit empty(nullptr, Span(0, 6));
  EXPECT_EQ(empty.GetText(false), "dict{}");
  EXPECT_EQ(Eval(empty).GetTuple().Length(), 1);
  init.ReleaseOperands();
  EXPECT_EQ(init.GetText(false), "dict{}");
}

TEST(ParseTreeDict, TypeChecks) {
  ZenParseTreeDictInit init(nullptr, Span(0, 6));
  ZenVarType vector(1, 1), iconic(4, 0), open(0, -1);
  EXPECT_EQ(init.CheckType(false, vector, false).code, 21118);
  EXPECT_EQ(init.CheckType(false, vector, true).code, 21119);
  EXPECT_EQ(init.CheckType(false, iconic, false).code, 21108);
  EXPECT_EQ(init.CheckType(false, iconic, true).code, 21109);
  EXPECT_FALSE(init.CheckType(false, open, false).IsError());
  EXPECT_EQ(open, ZenVarType(1, 0));

  Global d("d", ZenVarType(1, 0));
  ZenParseTreeStaticMapAccess noKey(d.Node(), "", 1, Span(0, 2));
  ZenVarType plain(1, 0);
  EXPECT_EQ(noKey.CheckType(false, plain, false).code, 21072);
  EXPECT_EQ(noKey.GetText(false), "d.");
  std::string message;
  EXPECT_EQ(CodeOf([&] { Eval(noKey); }, &message), 20011);
  EXPECT_EQ(message, "invalid dict access key");
  EXPECT_EQ(CodeOf([&] { noKey.LockTarget(0, false, nullptr, false, nullptr); },
                   &message),
            20011);
  EXPECT_EQ(message, "invalid dict access expression");

  ZenParseTreeStaticMapAccess access(d.Node(), "k", 1, Span(0, 3));
  ZenVarType wanted(1, 1);
  EXPECT_EQ(access.CheckType(false, wanted, false).code, 21118);
  EXPECT_EQ(access.CheckType(false, wanted, true).code, 21119);
  ZenVarType ok(1, 0);
  EXPECT_FALSE(access.CheckType(false, ok, false).IsError());
  EXPECT_EQ(access.GetCheckedType(), ZenVarType(1, 0));
  EXPECT_EQ(CodeOf([&] { access.LockTarget(0, false, nullptr, false, nullptr); },
                   &message),
            20011);
  EXPECT_EQ(message, "unsuported dict access operation");
}

TEST(ParseTreeDict, BadValuesAreRefusedBeforeAnythingIsWritten) {
  Global d("d", ZenVarType(1, 0));
  ZenLocalValueContainer dict;
  ZenParseTreeDictInit(nullptr, Span(0, 6)).Evaluate(0, dict, nullptr);
  std::unique_ptr<ZenParseTreeVar>(d.Node())->AssignValue(0, dict, -1, false);
  ZenParseTreeStaticMapAccess access(d.Node(), "k", 1, Span(0, 3));

  std::string message;
  ZenLocalValueContainer undefined;
  EXPECT_EQ(CodeOf([&] { access.StoreValue(0, undefined); }, &message), 20011);
  EXPECT_EQ(message, "invalid map assign type");

  // A vector value is refused instead of being stored as an empty tuple.
  ZenParseTreeVector vector(new ZenParseTreeParamList(Int("1")));
  EXPECT_EQ(CodeOf([&] { access.StoreValue(0, Eval(vector)); }), 21900);
  std::vector<ZenDictInitEntry *> entries = {Entry("v", vector.Clone())};
  ZenParseTreeDictInit init(&entries, Span(0, 10));
  EXPECT_EQ(CodeOf([&] { Eval(init); }), 21900);

  ZenParseTreeDynamicMapAccess pair(d.Node(), Int("1"), Span(0, 5));
  EXPECT_EQ(CodeOf([&] { pair.StoreTupleWithHandles(0, ZenTuple(1, Zlong(1)), {nullptr}); },
                   &message),
            20011);
  EXPECT_EQ(message, "TODO(Dict) implement handle list attach");

  Global img("img", ZenVarType(4, 0));
  ZenLocalValueContainer object(ZenVarType(4, 0));
  std::unique_ptr<ZenParseTreeVar>(img.Node())->AssignValue(0, object, -1, false);
  ZenParseTreeStaticMapAccess iconicDict(img.Node(), "k", 3, Span(0, 5));
  int ext = 0;
  EXPECT_EQ(CodeOf([&] { Eval(iconicDict); }, nullptr, &ext), 21012);
  EXPECT_EQ(ext, 2460);

  std::vector<ZenDictInitEntry *> bad = {Entry(img.Node(1), Int("1"))};
  ZenParseTreeDictInit iconicKey(&bad, Span(0, 12));
  EXPECT_EQ(CodeOf([&] { Eval(iconicKey); }, nullptr, &ext), 21012);
  EXPECT_EQ(ext, 2460);
}

TEST(ParseTreeDict, LineHelpers) {
  Global d("d", ZenVarType(1, 0));
  ZenParseTreeStaticMapAccess access(d.Node(), "k", 1, Span(0, 3));
  EXPECT_FALSE(IsNotDictAccess(&access));
  EXPECT_FALSE(IsNotDictAccess(nullptr));
  std::unique_ptr<ZenParseTree> var(d.Node());
  EXPECT_TRUE(IsNotDictAccess(var.get()));
  auto *list = new ZenParseTreeParamList(access.Clone());
  ZenParseTreeOperator line("f", list, Span(0, 1), ZenTextPoint(1, 1), ZenTextPoint(5, 5));
  EXPECT_TRUE(ContainsDictAccessParam(&line));
  EXPECT_FALSE(ContainsDictAccessParam(nullptr));
}

} // namespace
