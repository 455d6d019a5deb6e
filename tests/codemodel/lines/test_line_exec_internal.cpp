// Lines of engine-implemented operators: function and exec style.

#include "line_exec_test_support.h"

#include "codemodel/lines/operations/ZenProcLineInternalOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/ZbException.h"
#include "operatordb/ZenGenExecuteDescr.h"

#include <zarvik/ztuple.h>

using namespace line_exec_test;

namespace {

int g_funcStatus = 2;

/// Doubled input in output 0; output 1 is never produced. Writes its output
/// before a failing status too, as a careless operator might.
int DoubleFirst(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  ZenTuple doubled(1, 2 * ZctGetL(&in[0], 0, 0));
  out[0] = doubled.Release();
  if (out[0].capacity == 0)
    out[0].elem = &out[0]; // an inline value lives in the record
  return g_funcStatus;
}

bool g_heldInside = true;

int ThrowingExec(ZenProcLine *, ZenProcCall *) {
  ZenExecInstEditMutex::RelockGuard probe =
      ZenExecInstEditMutex::Instance()->TemporarilyUnlock();
  g_heldInside = probe.HoldsLock();
  throw ZbException(__FILE__, __LINE__, 21003, std::string("exec failed"));
}

const ZenCtrlInParamDef kIn[] = {{"Value", "integer", "number", "1", nullptr},
                                 {}};
const ZenCtrlOutParamDef kOut[] = {{"Doubled", "integer", "number"},
                                   {"Never", "integer", "number"},
                                   {}};

/// Registers the test operators in the catalogue once.
void RegisterOps() {
  static bool done = [] {
    ZenOperatorDB *db = ZenOperatorDB::Instance();
    db->AddInternalOperator(new ZenGenFuncOperator(
        "zzt_line_double", &DoubleFirst, nullptr, nullptr, kIn, kOut));
    db->AddInternalOperator(new ZenGenExecOperator(
        "zzt_line_throw", &ThrowingExec, nullptr, nullptr, nullptr, nullptr));
    return true;
  }();
  (void)done;
}

struct InternalLineTest : LineFrame {
  void SetUp() override {
    RegisterOps();
    g_funcStatus = 2;
  }
  ZenOperationId Id(const char *name) {
    return ZenOperatorDB::Instance()->FindOperation(name);
  }
  ZenProcLineInternalOp *AddDouble(const char *value) {
    auto *line = new ZenProcLineInternalOp(Id("zzt_line_double"),
                                           "zzt_line_double");
    SetTexts(line, {value, "Doubled", "Never"});
    proc->GetBody()->InsertLine(line);
    EXPECT_TRUE(line->IsValid()) << line->GetErrorText();
    return line;
  }
};

TEST_F(InternalLineTest, ConstructionNeedsTheMatchingDescription) {
  try {
    ZenProcLineInternalOp line(Id("zzt_line_throw"), "zzt_line_throw");
    FAIL() << "constructed";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20019);
    EXPECT_EQ(e.GetMessage(), "no ZenGenFuncOperator in intern or user operator");
  }
  try {
    ZenProcLineInternalExec line(Id("zzt_line_double"), "zzt_line_double");
    FAIL() << "constructed";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20019);
    EXPECT_EQ(e.GetMessage(), "no ZenGenExecOperator in intern or user operator");
  }
  ZenProcLineInternalOp fine(Id("zzt_line_double"), "zzt_line_double");
  std::unique_ptr<ZenProcLine> copy(fine.Clone());
  auto *typed = dynamic_cast<ZenProcLineInternalOp *>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetFuncOperator(), fine.GetFuncOperator());
  EXPECT_EQ(copy->GetLineKind(), 2);
  EXPECT_EQ(copy->GetDisplayClass(), 2);
}

TEST_F(InternalLineTest, UnproducedOutputLeavesItsVariableAlone) {
  ZenProcLine *line = AddDouble("21");
  Start();
  Var("Never")->SetValue(ZenTuple(1, Zlong(7)));
  EXPECT_EQ(Run(line), 2);
  EXPECT_TRUE(TupleOf("Doubled") == ZenTuple(1, Zlong(42)));
  EXPECT_TRUE(TupleOf("Never") == ZenTuple(1, Zlong(7)));
}

TEST_F(InternalLineTest, FailingOperatorStoresNothing) {
  ZenProcLine *line = AddDouble("21");
  Start();
  Var("Doubled")->SetValue(ZenTuple(1, Zlong(5)));
  g_funcStatus = 9001;
  EXPECT_EQ(Run(line), 9001);
  EXPECT_TRUE(TupleOf("Doubled") == ZenTuple(1, Zlong(5)));
  // A stopped call answers 104 instead of the error.
  Abort();
  EXPECT_EQ(Run(line), 104);
  EXPECT_TRUE(TupleOf("Doubled") == ZenTuple(1, Zlong(5)));
}

TEST_F(InternalLineTest, ExecFailureRetakesTheEditMutexAndStamps) {
  ZenExecInstEditMutex::CreateInstance();
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  auto *line =
      new ZenProcLineInternalExec(Id("zzt_line_throw"), "zzt_line_throw");
  proc->GetBody()->InsertLine(line);
  Start();
  call->SetTimingOn(true);
  call->SetTimestamp(2, -5);
  {
    ZenExecInstEditMutex::LockGuard held = mutex->Lock();
    ASSERT_TRUE(held.HoldsLock());
    g_heldInside = true;
    EXPECT_THROW(Run(line), ZbException);
    EXPECT_FALSE(g_heldInside);
    ZenExecInstEditMutex::RelockGuard after = mutex->TemporarilyUnlock();
    EXPECT_TRUE(after.HoldsLock());
  }
  EXPECT_GE(call->GetTimestamp(2), call->GetTimestamp(1));
  EXPECT_GT(call->GetTimestamp(2), 0);
  delete mutex;
}

} // namespace
