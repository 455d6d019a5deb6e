// Evaluating inputs and storing outputs of a line.

#include "line_exec_test_support.h"

#include "../../utilities/zobject_test_support.h"

#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"

#include <set>

using namespace line_exec_test;

namespace {

struct LineIoTest : LineFrame {};

TEST_F(LineIoTest, UnassignedIconicInputNamesVariableAndPosition) {
  ZenProcLine *concat = AddOp("concat_obj", {"First", "Second", "Both"});
  Start();
  TestKey rect(Rectangle(0, 0, 3, 3));
  Var("First")->SetIconic(rect.k, -1);
  try {
    Run(concat);
    FAIL() << "executed";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 21060);
    EXPECT_EQ(e.GetExtCode(), 1502);
    EXPECT_EQ(e.GetMessage(),
              "Iconic variable 'Second' at parameter 2 is not instantiated");
  }
  EXPECT_EQ(KeyOf("Both"), Z_NO_OBJECT);
}

TEST_F(LineIoTest, OperatorErrorLeavesOutputsUnchanged) {
  ZenProcLine *threshold =
      AddOp("threshold", {"Image", "Region", "MinGray", "255"});
  Start();
  TestKey image(ConstImage("byte", 8, 8));
  TestKey before(Rectangle(1, 1, 2, 2));
  Var("Image")->SetIconic(image.k, -1);
  Var("Region")->SetIconic(before.k, -1);
  Zkey held = KeyOf("Region");
  Var("MinGray")->SetValue(ZenTuple("not a number"));
  int status = Run(threshold);
  EXPECT_NE(status, 2);
  EXPECT_NE(status, 0);
  EXPECT_EQ(KeyOf("Region"), held);
}

TEST_F(LineIoTest, StoringSkipsUnproducedOutputs) {
  ZenProcLine *area = AddOp("area_center", {"Regions", "Area", "Row", "Column"});
  ZenProcLine *conn = AddOp("connection", {"Region", "Parts"});
  Start();
  Var("Row")->SetValue(ZenTuple(1, Zlong(-3)));
  Zctuple tuples[3];
  ZenTuple a(1, Zlong(10)), c(1, 2.5);
  tuples[0] = a.Release();
  tuples[1].capacity = Z_CAPACITY_NOT_PRODUCED;
  tuples[2] = c.Release();
  for (Zctuple &t : tuples)
    if (t.capacity == 0)
      t.elem = &t;
  Enter(area);
  EXPECT_EQ(area->StoreControlOutputs(call, tuples, 2, nullptr), 2);
  EXPECT_TRUE(TupleOf("Area") == ZenTuple(1, Zlong(10)));
  EXPECT_TRUE(TupleOf("Row") == ZenTuple(1, Zlong(-3)));
  EXPECT_TRUE(TupleOf("Column") == ZenTuple(1, 2.5));

  TestKey old(Rectangle(0, 0, 1, 1));
  Var("Parts")->SetIconic(old.k, -1);
  Zkey held = KeyOf("Parts");
  Zobject keys[1] = {Z_KEY_NOT_PRODUCED};
  Enter(conn);
  EXPECT_EQ(conn->StoreIconicOutputs(call, keys, 2), 2);
  EXPECT_EQ(KeyOf("Parts"), held);
}

TEST_F(LineIoTest, StoringAfterTheCallEndedAnswers104) {
  ZenProcLine *area = AddOp("area_center", {"Regions", "Area", "Row", "Column"});
  Start();
  Abort(); // the call counts as finished from here on
  Zctuple tuples[3];
  ZenTuple a(1, Zlong(1)), r(1, Zlong(2)), c(1, Zlong(3));
  tuples[0] = a.Release();
  tuples[1] = r.Release();
  tuples[2] = c.Release();
  for (Zctuple &t : tuples)
    if (t.capacity == 0)
      t.elem = &t;
  EXPECT_EQ(area->StoreControlOutputs(call, tuples, 2, nullptr), 104);
  // The first output was stored, the others were released unstored.
  EXPECT_TRUE(TupleOf("Area") == ZenTuple(1, Zlong(1)));
  EXPECT_EQ(TupleOf("Row").Length(), 0);
}

TEST_F(LineIoTest, LineWithoutInputsEvaluatesToEmptyArrays) {
  ZenProcLine *count = AddOp("count_seconds", {"S"});
  Start();
  ZenLocalValueContainerZobjectArray iconic;
  ZenLocalValueContainerZtupleArray control;
  EXPECT_EQ(count->EvaluateIconicInputs(call, iconic), 0);
  EXPECT_EQ(count->EvaluateControlInputs(call, control, nullptr), 0);
  EXPECT_EQ(iconic.count, 0);
  EXPECT_EQ(control.count, 0);
  EXPECT_EQ(Run(count), 2);
  EXPECT_EQ(TupleOf("S").Length(), 1);
}

TEST_F(LineIoTest, ClearingOutputsResetsTheirVariables) {
  ZenProcLine *area = AddOp("area_center", {"Regions", "Area", "Row", "Column"});
  Start();
  Var("Area")->SetValue(ZenTuple(1, Zlong(9)));
  area->ClearControlOutputVars(call->GetCallIndex());
  EXPECT_EQ(TupleOf("Area").Length(), 0);
}

TEST_F(LineIoTest, VariablesOfAllGroupsAndTheThreadParameter) {
  ZenProcLine *area = AddOp("area_center", {"Regions", "Area", "Row", "Area"});
  std::set<ZenVariable *> found;
  area->CollectVariables(found, true);
  std::set<std::string> names;
  for (ZenVariable *variable : found)
    names.insert(variable->GetName());
  EXPECT_EQ(names, (std::set<std::string>{"Regions", "Area", "Row"}));
  EXPECT_EQ(area->GetThreadVariable(), nullptr);
  EXPECT_EQ(area->GetThreadVariableInst(0, nullptr), nullptr);
}

TEST_F(LineIoTest, SetParamsFollowsTheDescription) {
  ZenProcLine *area = AddOp("area_center", {"Regions", "Area", "Row", "Column"});
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  area->SetParams(db->GetOperatorDescr(db->FindOperation("threshold")));
  int64_t counts[4];
  area->GetParamCounts(counts);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(counts[3], 0);
  EXPECT_EQ(area->GetParamText(2, 0), "");
  EXPECT_TRUE(area->GetParam(2, 1)->IsInput());
}

} // namespace
