// Global variables from compiled code: reads into slots of its own, writes
// handed to instance 0, and what happens without a value.
#include "jit_runtime_test_support.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <memory>

using jittest::Dump;

namespace {

struct GlobalHolder {
  ZenVariable *variable;
  explicit GlobalHolder(const ZenVarType &type) : variable(ZenVariable::CreateGlobal("G", type)) {}
  ~GlobalHolder() { delete variable; }
};

TEST(JitGlobals, ControlValueRoundTrip) {
  GlobalHolder g(ZenVarType(ZenVarType::KindControl, 0));
  jittest::Context ctx;
  Zctuple *slot = nullptr;
  EXPECT_EQ(1301, ZenJitRtGetGlobalCtrlValue(ctx.get(), g.variable, &slot)) << "no value yet";
  EXPECT_EQ(nullptr, slot);

  // A slot that holds no tuple (an output never set) leaves the global alone.
  EXPECT_EQ(2, ZenJitRtSetGlobalCtrlValue(g.variable, &slot));
  EXPECT_FALSE(g.variable->GetInst(0)->IsDefined());
  EXPECT_EQ(2, ZenJitRtSetGlobalCtrlValue(g.variable, nullptr));

  jittest::RtTuple value(ZCTUPLE(2, Zlong(4)));
  EXPECT_EQ(2, ZenJitRtSetGlobalCtrlValue(g.variable, value.slot()));
  ASSERT_EQ(2, ZenJitRtGetGlobalCtrlValue(ctx.get(), g.variable, &slot));
  EXPECT_EQ("i4 i4", Dump(slot));
  EXPECT_NE(value.get(), slot) << "the global keeps its own copy";
  ZenJitRtTupFree(ctx.get(), slot);
}

TEST(JitGlobals, VectorWithoutValueComesBackInvalid) {
  GlobalHolder g(ZenVarType(ZenVarType::KindTuple, 1));
  ZenValueContainer *vector = nullptr;
  EXPECT_EQ(1301, ZenJitRtGetGlobalVectValue(g.variable, &vector));
  ASSERT_NE(nullptr, vector);
  EXPECT_EQ(0, ZenJitRtVectorIsValid(vector));
  delete vector;
  Zkey key = 5;
  EXPECT_EQ(4051, ZenJitRtGetGlobalIconValue(g.variable, &key));
  EXPECT_EQ(5, key) << "the slot is left as it was";
}

TEST(JitGlobals, UnknownNameGivesNoHandle) {
  ZenVariable *handle = reinterpret_cast<ZenVariable *>(1);
  EXPECT_EQ(2, ZenJitRtGetGlobalVarByName("no_such_global_anywhere", &handle));
  EXPECT_EQ(nullptr, handle);
}

} // namespace
