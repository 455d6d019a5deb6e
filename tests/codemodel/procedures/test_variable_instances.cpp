// Variables and their instances: one instance per active call, the
// instance's flags and setters, breakpoints and the changes published.
#include "variable_test_util.h"

#include "execution/ZenProcCall.h"
#include "execution/ZenVarBreakpoint.h"
#include "infra/threads/CriticalSectionLocker.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/values/ZenDataObject.h"

#include <zarvik/zdict_ops.h>

#include <gtest/gtest.h>

#include <thread>

using namespace var_test;

TEST(VariableInstances, OnePerActiveCallDuringRecursion) {
  ZenVariable variable("x", nullptr);
  std::vector<std::unique_ptr<ZenProcCall>> calls;
  for (uint64_t depth = 0; depth < 3; ++depth) {
    calls.emplace_back(new ZenProcCall(nullptr, depth));
    variable.AddInst();
  }
  ASSERT_EQ(variable.GetInstCount(), 3u);
  for (uint64_t i = 0; i < 3; ++i)
    EXPECT_EQ(variable.GetInst(i)->GetIndex(), i);
  EXPECT_EQ(variable.GetInstFor(calls[2].get()), variable.GetInst(2));
  EXPECT_EQ(variable.GetLastInst(), variable.GetInst(2));
  EXPECT_EQ(variable.GetInst(3), nullptr);
  EXPECT_EQ(variable.GetInstFor(nullptr), nullptr);

  variable.RemoveLastInst(); // the innermost call returns
  EXPECT_EQ(variable.GetInstCount(), 2u);
  EXPECT_EQ(variable.GetInstFor(calls[2].get()), nullptr);
  EXPECT_EQ(variable.GetInstFor(calls[1].get())->GetIndex(), 1u);
  variable.RemoveLastInst();
  variable.RemoveLastInst();
  variable.RemoveLastInst(); // nothing left: no effect
  EXPECT_EQ(variable.GetLastInst(), nullptr);
}

TEST(VariableInstances, LinkedLocalUsesTheGlobalInstance) {
  std::unique_ptr<ZenVariable> global(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  EXPECT_TRUE(global->IsGlobalObject());
  EXPECT_EQ(global->GetInstCount(), 1u);
  EXPECT_EQ(global->GetInst(5), global->GetInst(0)); // any index is 0

  ZenVariable local("g", nullptr);
  local.AddInst();
  local.AddInst();
  local.LinkToGlobal(global.get());
  EXPECT_TRUE(local.IsReference());
  EXPECT_TRUE(local.IsTypeKnown());
  ZenProcCall call(nullptr, 1);
  ZenVariableInst *shared = global->GetInst(0);
  EXPECT_EQ(local.GetInst(1), shared);
  EXPECT_EQ(local.GetInst(99), shared);
  EXPECT_EQ(local.GetInstFor(&call), shared);
  EXPECT_EQ(local.GetInstFor(nullptr), shared);
  EXPECT_EQ(local.GetLastInst(), shared);
  EXPECT_EQ(local.GetTypeDescr(), ZenVarType(1, 0));
  EXPECT_EQ(local.GetInstCount(), 2u); // its own list follows the calls

  // Linking to nothing is refused and leaves the link as it was.
  EXPECT_EQ(CodeOf([&] { local.LinkToGlobal(nullptr); }), 20019);
  EXPECT_EQ(local.GetGlobal(), global.get());

  local.UnlinkFromGlobal(false);
  EXPECT_EQ(local.GetInst(1)->GetVariable(), &local);
}

TEST(VariableInstances, DefinedOnlyWithKnownType) {
  Proc proc;
  TestLine *line = proc.AddLine();
  ZenVariable *x = proc.Use("x", ZenVarType(1, 0), line, true);
  x->AddInst();
  x->GetInst(0)->SetValue(Ints({1}));
  EXPECT_FALSE(x->IsTypeKnown());
  EXPECT_FALSE(x->IsDefinedAt(0));
  x->DeduceType(true, false, 0);
  EXPECT_TRUE(x->IsTypeKnown());
  EXPECT_TRUE(x->IsDefinedAt(0));
  EXPECT_FALSE(x->IsDefinedAt(1));
}

TEST(VariableInstances, SetterFlags) {
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  ZenVariableInst *inst = g->GetInst(0);
  EXPECT_FALSE(inst->IsDefined());
  EXPECT_EQ(inst->GetDebugId().back(), ']');
  EXPECT_NE(inst->GetDebugId().find(":g:0]"), std::string::npos);

  inst->SetValue(Ints({1, 2}), 5);
  EXPECT_TRUE(inst->IsDefined());
  EXPECT_TRUE(inst->IsChanged());
  EXPECT_EQ(inst->GetSemTypeId(true), 5);
  EXPECT_EQ(Text(inst), "[1,2]");
  inst->SetCachedText("[1,2]");
  EXPECT_TRUE(inst->IsCachedTextValid());

  inst->SetChanged(false);
  inst->MarkChanged(-1, -1, false);
  EXPECT_TRUE(inst->IsDefined());
  EXPECT_FALSE(inst->IsChanged());
  EXPECT_FALSE(inst->IsCachedTextValid());
  EXPECT_EQ(inst->GetSemTypeId(true), 5);

  inst->MarkChanged(0, 7, false);
  EXPECT_FALSE(inst->IsDefined());
  EXPECT_EQ(inst->GetSemTypeId(true), 7);

  inst->SetValue(Ints({3}));
  inst->Clear(false);
  EXPECT_FALSE(inst->IsDefined());
  EXPECT_FALSE(inst->IsChanged());
  EXPECT_EQ(inst->GetSemTypeId(true), -1);

  inst->CopyFrom(nullptr, 3, true);
  EXPECT_EQ(inst->GetSemTypeId(true), -1);

  std::unique_ptr<ZenVariable> other(ZenVariable::CreateGlobal("o", ZenVarType(1, 0)));
  other->GetInst(0)->SetValue(Ints({9}), 4);
  inst->CopyFrom(other->GetInst(0), -1, false);
  EXPECT_EQ(Text(inst), "[9]");
  EXPECT_TRUE(inst->IsDefined());
  EXPECT_EQ(inst->GetSemTypeId(true), 4);
}

TEST(VariableInstances, ResetToTypeGivesIconicAnEmptyObject) {
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("img", ZenVarType(4, 0)));
  ZenVariableInst *inst = g->GetInst(0);
  inst->ResetToType(false);
  EXPECT_TRUE(inst->IsDefined());
  inst->Clear(false);
  EXPECT_FALSE(inst->IsDefined());
}

TEST(VariableInstances, SetVectorElementGrowsNestedVectors) {
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("v", ZenVarType(2, 2)));
  ZenVariableInst *inst = g->GetInst(0);
  ZenValueContainer element(ZenVarType(2, 0));
  element.SetTuple(Ints({7, 8}));
  inst->SetVectorElement(Ints({2, 0}), element, -1, false);
  const ZenValueContainer::ElementVector &outer = inst->GetValue().GetVector();
  ASSERT_EQ(outer.size(), 3u);
  const ZenValueContainer::ElementVector &inner = outer[2].GetVector();
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].ZenValueContainer::GetTuple().ToString(), "[7,8]");
  EXPECT_TRUE(inst->IsDefined());
}

TEST(VariableInstances, ValueChangesArePublished) {
  std::unique_ptr<ZenVariable> global(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  ZenVariable local("g", nullptr);
  local.LinkToGlobal(global.get());
  Listener onGlobal(global->GetChangePublisher());
  Listener onLocal(local.GetChangePublisher());

  ZenVariableInst *inst = global->GetInst(0);
  inst->SetValue(Ints({1}));
  inst->SetValue(ZenValueContainer(), -1, false); // not asked to notify
  EXPECT_EQ(onGlobal.kinds, std::vector<int>{-96});
  EXPECT_EQ(onLocal.kinds, std::vector<int>{-96});
  ASSERT_EQ(onLocal.insts.size(), 1u);
  EXPECT_EQ(onLocal.insts[0], inst);

  // The global's own type change is not forwarded.
  onLocal.Reset();
  global->Notify(ZenVariable::GlobalLinkChanged);
  EXPECT_TRUE(onLocal.kinds.empty());

  // An unchanged object publishes nothing.
  std::unique_ptr<ZenVariable> img(ZenVariable::CreateGlobal("i", ZenVarType(4, 0)));
  Listener onImg(img->GetChangePublisher());
  ZenVariableInst *iconic = img->GetInst(0);
  iconic->ResetToType(false);
  Zkey key = iconic->GetValue().GetIconic().GetKey();
  iconic->SetIconic(key, 3);
  EXPECT_TRUE(onImg.kinds.empty());
  EXPECT_EQ(iconic->GetSemTypeId(true), -1);

  // Relinking to the same global publishes nothing.
  onLocal.Reset();
  local.LinkToGlobal(global.get());
  EXPECT_TRUE(onLocal.kinds.empty());
}

TEST(VariableInstances, BreakpointWatchRecordsRealChanges) {
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  ZenVariableInst *inst = g->GetInst(0);
  inst->SetValue(Ints({1}));
  ZenProcCall call(nullptr, 0);

  ZenValueContainer old;
  EXPECT_FALSE(inst->SnapshotForBreakpoint(old)); // no breakpoint yet
  g->SetBreakpoint(true);
  ASSERT_TRUE(inst->SnapshotForBreakpoint(old));
  inst->SetChanged(false);
  inst->CheckBreakpoint(&call, old); // equal value: nothing to report
  EXPECT_TRUE(inst->IsChanged());
  EXPECT_FALSE(call.IsStoppedByVarBreakpoint());
  inst->CheckBreakpoint(&call, old, true);
  EXPECT_TRUE(call.IsStoppedByVarBreakpoint());
  call.TakeVariableChanges();

  inst->GetValue().SetTuple(Ints({2}));
  inst->CheckBreakpoint(&call, old);
  std::vector<ZenProcCall::VariableChange> changes = call.TakeVariableChanges();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].variable, g.get());
  EXPECT_EQ(changes[0].oldValue.ZenValueContainer::GetTuple().ToString(), "[1]");
  EXPECT_EQ(changes[0].newValue.ZenValueContainer::GetTuple().ToString(), "[2]");
}

TEST(VariableInstances, GlobalVectorsLockForReadModifyWrite) {
  std::unique_ptr<ZenVariable> vec(ZenVariable::CreateGlobal("v", ZenVarType(2, 1)));
  std::unique_ptr<ZenVariable> plain(ZenVariable::CreateGlobal("p", ZenVarType(2, 0)));
  std::recursive_mutex other;
  CriticalSectionLocker locker(&other);
  plain->GetInst(0)->LockIfGlobalVector(locker);
  EXPECT_EQ(locker.Held(), &other);
  vec->GetInst(0)->LockIfGlobalVector(locker);
  EXPECT_EQ(locker.Held(), &vec->GetInst(0)->GetLock());
  ZenVariable local("l", nullptr);
  local.AddInst();
  CriticalSectionLocker none;
  local.GetInst(0)->LockIfGlobalVector(none);
  EXPECT_EQ(none.Held(), nullptr);
}

TEST(VariableBreakpoints, LinkedLocalSetsTheGlobalsBreakpoint) {
  std::unique_ptr<ZenVariable> global(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  ZenVariable local("g", nullptr);
  local.LinkToGlobal(global.get());
  local.SetBreakpoint(true);
  EXPECT_EQ(local.GetBreakpoint(), nullptr);
  ASSERT_NE(global->GetBreakpoint(), nullptr);
  EXPECT_TRUE(local.IsBreakpointSet());
  EXPECT_EQ(local.GetBreakpointState(), 1);
  global->GetBreakpoint()->SetEnabled(false);
  EXPECT_EQ(local.GetBreakpointState(), -1);
  EXPECT_FALSE(local.IsBreakpointEnabled());
  local.SetBreakpoint(false);
  EXPECT_EQ(global->GetBreakpoint(), nullptr);
  EXPECT_EQ(local.GetBreakpointState(), 0);
}

TEST(VariableBreakpoints, ParkedWhileLinkedAndRestoredAfter) {
  std::unique_ptr<ZenVariable> global(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  global->SetBreakpoint(true);
  auto local = std::make_unique<ZenVariable>("g", nullptr);
  local->SetBreakpoint(true);
  ZenVarBreakpoint *own = local->GetBreakpoint();
  Listener listener(local->GetChangePublisher());

  local->LinkToGlobal(global.get());
  EXPECT_EQ(local->GetBreakpoint(), nullptr);
  EXPECT_EQ(local->GetParkedBreakpoint(), own);
  EXPECT_TRUE(own->IsSuspended());
  EXPECT_EQ(listener.Count(ZenVariable::GlobalLinkChanged), 1);
  EXPECT_EQ(listener.Count(ZenVariable::BreakpointChanged), 1);

  local->UnlinkFromGlobal(false);
  EXPECT_EQ(local->GetBreakpoint(), own);
  EXPECT_EQ(local->GetParkedBreakpoint(), nullptr);
  EXPECT_FALSE(own->IsSuspended());
  EXPECT_EQ(listener.Count(ZenVariable::BreakpointChanged), 2);

  // A linked local that dies leaves the global's breakpoint alone.
  local->LinkToGlobal(global.get());
  local.reset();
  EXPECT_NE(global->GetBreakpoint(), nullptr);
}

TEST(VariableInstances, SemanticTypeOfHandles) {
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("d", ZenVarType(1, 0)));
  ZenVariableInst *inst = g->GetInst(0);
  ZenTuple first, second;
  ASSERT_EQ(T_create_dict(&first), 2);
  ASSERT_EQ(T_create_dict(&second), 2);
  ZenTuple both(first);
  both.Append(second);
  inst->SetValue(both);
  inst->MarkChanged(-1, -1, false);
  EXPECT_EQ(inst->GetSemTypeId(true), -1); // the cached id, untouched
  EXPECT_EQ(inst->GetSemTypeId(false), CtrlSemTypeId("dict"));
  std::string name;
  inst->GetSemTypeName(name);
  EXPECT_EQ(name, "dict");

  // Plain numbers keep the id the setters gave.
  inst->SetValue(Ints({1}), 9);
  inst->MarkChanged(-1, -1, false);
  EXPECT_EQ(inst->GetSemTypeId(false), 9);
}

TEST(VariableInstances, ConcurrentWritersOfAGlobalVector) {
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("v", ZenVarType(2, 1)));
  ZenVariableInst *inst = g->GetInst(0);
  constexpr int kPerThread = 200;
  auto writer = [inst](Zlong offset) {
    for (Zlong i = 0; i < kPerThread; ++i) {
      ZenValueContainer element(ZenVarType(2, 0));
      element.SetTuple(Ints({i}));
      CriticalSectionLocker locker;
      inst->LockIfGlobalVector(locker);
      inst->SetVectorElement(Ints({offset + i}), element, -1, true);
    }
  };
  auto reader = [inst] {
    for (int i = 0; i < kPerThread; ++i) {
      ZenValueContainer snapshot;
      {
        std::lock_guard<std::recursive_mutex> guard(inst->GetLock());
        snapshot.Assign(inst->GetValue());
      }
      std::string text;
      snapshot.ToString(text, ZenValueTextFormat());
    }
  };
  std::thread a(writer, 0), b(writer, kPerThread), c(reader);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(inst->GetValue().GetVector().size(), static_cast<size_t>(2 * kPerThread));
}
