// Editing a procedure's signature: parameter variables follow the
// descriptions, documentation facts reach the descriptions, and the undo
// exchange of signature and documentation restores what it replaced.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "operatordb/ZenParamDescr.h"
#include "proc_test_support.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <algorithm>
#include <memory>

namespace {

using proc_test::KindRecorder;

ZenProcDocu *MakeDocu(const std::string &xml) {
  return new ZenProcDocu(xmlReadMemory(xml.data(), static_cast<int>(xml.size()),
                                       "d.xml", nullptr, 0));
}

int Count(const std::vector<int> &kinds, int kind) {
  return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

class InterfaceParams : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    helper = program->AddProcedure("helper");
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  std::vector<std::string> Names(int group) const {
    std::vector<std::string> names;
    for (ZenParamDescr *param : helper->GetInterface()->GetParams(group))
      names.push_back(param ? param->GetName() : "<null>");
    return names;
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
  ZenProcedure *helper = nullptr;
};

TEST_F(InterfaceParams, DescriptionsGetGroupTypesAndBoundVariables) {
  struct Case {
    int group;
    const char *name;
    int kind;
  } cases[] = {{0, "Image", 4}, {1, "Region", 4}, {2, "Size", 1}, {3, "Area", 1}};
  for (const Case &c : cases) {
    ZenParamDescr *param = helper->SetParamDescr(c.group, 0, c.name, "", "");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GetType(), ZenVarType(c.kind, 0)) << c.name;
    EXPECT_EQ(param->GetGroup(), c.group);
    EXPECT_EQ(param->GetPosition(), 0);
    EXPECT_EQ(param->GetOwner(), helper->GetInterface());
    ZenVariable *variable = helper->FindVariable(c.name);
    ASSERT_NE(variable, nullptr) << c.name;
    EXPECT_EQ(variable->GetParamDescr(), param);
    EXPECT_EQ(param->GetParamVariable(), variable);
  }
}

TEST_F(InterfaceParams, RemoveRenameMoveByName) {
  for (const char *name : {"A", "B", "C", "D"})
    helper->SetParamDescr(2, helper->GetParamCount(2), name, "", "");
  EXPECT_EQ(helper->MoveParam(2, 0, "D"), 0);
  EXPECT_EQ(Names(2), (std::vector<std::string>{"D", "A", "B", "C"}));
  helper->MoveParam(2, 0, "missing");
  helper->RenameParam(2, "missing", "X");
  helper->RemoveParam(2, "missing");
  EXPECT_EQ(Names(2), (std::vector<std::string>{"D", "A", "B", "C"}));
  helper->RenameParam(2, "B", "Beta");
  EXPECT_EQ(Names(2), (std::vector<std::string>{"D", "A", "Beta", "C"}));

  // The variable stays but no longer points at the destroyed description.
  ZenVariable *variable = helper->FindVariable("A");
  ASSERT_NE(variable, nullptr);
  helper->RemoveParam(2, "A");
  EXPECT_EQ(Names(2), (std::vector<std::string>{"D", "Beta", "C"}));
  EXPECT_EQ(helper->FindVariable("A"), variable);
  EXPECT_EQ(variable->GetParamDescr(), nullptr);
}

TEST_F(InterfaceParams, DocumentationFactsReachDescriptions) {
  ZenParamDescr *image = helper->SetParamDescr(0, 0, "Image", "x", "x");
  ZenParamDescr *p = helper->SetParamDescr(2, 0, "p", "x", "x");
  ZenParamDescr *both = helper->SetParamDescr(2, 1, "both", "", "");
  ZenParamDescr *only = helper->SetParamDescr(2, 2, "only", "", "");
  KindRecorder recorder(helper->GetProcPublisher());
  ZenProcDocu *docu = MakeDocu(
      "<docu><short>Finds things</short><chapters>A, B</chapters>"
      "<warning>Slow</warning><parameters>"
      "<parameter id=\"both\" semtype=\"real\" default=\"3\">"
      "<values>1, 2</values><value_list>7, 8, 9</value_list>"
      "<default_type>real</default_type></parameter>"
      "<parameter id=\"only\"><value_list>7, 8, 9</value_list></parameter>"
      "</parameters></docu>");
  EXPECT_EQ(helper->SetDocu(docu, false), nullptr);
  EXPECT_EQ(docu->GetOwningOperation(), helper->GetInterface());
  EXPECT_EQ(helper->GetShortDescription(), "Finds things");
  std::list<std::string> chapters;
  helper->GetChapterList(chapters);
  EXPECT_EQ(chapters, (std::list<std::string>{"A", "B"}));
  EXPECT_EQ(helper->GetInterface()->GetWarning(), "Slow");

  EXPECT_EQ(image->GetSemType(), "object");
  EXPECT_EQ(image->GetDefaultType(), "object");
  EXPECT_EQ(p->GetSemType(), "any");
  EXPECT_EQ(p->GetDefaultType(), "tuple");
  EXPECT_EQ(both->GetSemType(), "real");
  EXPECT_EQ(both->GetDefaultType(), "real");
  EXPECT_EQ(both->DefaultValueText(), "3");
  std::list<std::string> values;
  both->GetValueTexts(values);
  EXPECT_EQ(values.size(), 2u) << "values wins over value_list";
  values.clear();
  only->GetValueTexts(values);
  EXPECT_EQ(values.size(), 3u);
  for (int kind : {1083, 1084, 1085, 1094})
    EXPECT_EQ(Count(recorder.kinds, kind), 1) << kind;

  recorder.kinds.clear();
  EXPECT_EQ(helper->SetDocu(docu, false), nullptr);
  EXPECT_TRUE(recorder.kinds.empty()) << "installed object: no change";

  EXPECT_EQ(helper->SetDocu(nullptr, false), nullptr);
  EXPECT_EQ(both->GetSemType(), "any");
  EXPECT_EQ(both->GetDefaultType(), "tuple");
  EXPECT_EQ(both->DefaultValueText(), "");
  values.clear();
  both->GetValueTexts(values);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(Count(recorder.kinds, 1084), 1);
}

TEST_F(InterfaceParams, SwapInterfaceRoundTripUpdatesCallers) {
  helper->SetParamDescr(2, 0, "A", "", "");
  ZenProcDocu *first = MakeDocu("<docu><short>one</short></docu>");
  helper->SetDocu(first, false);
  ZenProcedure *main = program->GetMainProcedure();
  for (int i = 0; i < 2; ++i)
    main->GetBody()->InsertLine(
        ZenProcLine::CreateFromText("helper (1)", main, i, false));
  ZenProcLine *call = main->GetLine(0);
  ASSERT_EQ(call->GetCalledProcedure(), helper);
  ASSERT_EQ(call->GetFlags() & ZenProcLine::WrongSignature, 0u);

  std::vector<ZenParamDescr *> params[4];
  params[2] = {new ZenParamDescr(2, "A", ZenVarType(1, 0), "", ""),
               new ZenParamDescr(2, "B", ZenVarType(1, 0), "", "")};
  ZenParamDescr *newB = params[2][1];
  ZenProcDocu *docu =
      MakeDocu("<docu><short lang=\"en_US\">two</short></docu>");
  ZenProcDocu *second = docu;
  KindRecorder recorder(helper->GetProcPublisher());
  std::list<ZenProcedure *> callers;
  helper->SwapInterface(params, docu, callers);

  EXPECT_EQ(callers, (std::list<ZenProcedure *>{main, main}))
      << "once per calling line";
  EXPECT_EQ(Names(2), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(helper->FindVariable("B")->GetParamDescr(), newB);
  EXPECT_EQ(helper->GetDocu(), second);
  EXPECT_EQ(docu, first);
  EXPECT_EQ(helper->GetShortDescription(), "two");
  ASSERT_EQ(params[2].size(), 1u);
  EXPECT_EQ(params[2][0]->GetName(), "A");
  EXPECT_EQ(params[2][0]->GetOwner(), nullptr);
  EXPECT_EQ(call->GetParamCount(2), 2u);
  EXPECT_NE(call->GetFlags() & ZenProcLine::WrongSignature, 0u);
  EXPECT_EQ(Count(recorder.kinds, 1082), 1);

  callers.clear();
  helper->SwapInterface(params, docu, callers);
  EXPECT_EQ(Names(2), (std::vector<std::string>{"A"}));
  EXPECT_EQ(helper->GetDocu(), first);
  EXPECT_EQ(docu, second);
  EXPECT_EQ(helper->GetShortDescription(), "one");
  EXPECT_EQ(helper->FindVariable("A")->GetParamDescr(),
            helper->GetInterface()->GetParam(2, 0));
  EXPECT_EQ(helper->FindVariable("B")->GetParamDescr(), nullptr)
      << "taken-out descriptions leave their variables";
  EXPECT_EQ(call->GetParamCount(2), 1u);
  EXPECT_EQ(call->GetFlags() & ZenProcLine::WrongSignature, 0u);

  for (ZenParamDescr *param : params[2])
    delete param;
  delete docu;
}

} // namespace
