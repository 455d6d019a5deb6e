// Retyping, ordering and dropping the variables of a procedure.

#include "proc_mgmt_test_support.h"

#include "codemodel/procedures/ZenPendingRefresh.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace proc_mgmt_test;
using proc_test::KindRecorder;

namespace {

using Names = std::vector<std::string>;

bool Published(const KindRecorder &recorder, int kind) {
  return std::count(recorder.kinds.begin(), recorder.kinds.end(), kind) > 0;
}

struct KeyOrder {
  int32_t line;
  int column;
  int32_t laterLine;
  int laterColumn;
};

} // namespace

TEST(ProcMgmtSortKeys, OrderByLineThenColumnWithoutOverflow) {
  const KeyOrder cases[] = {
      {0, 5, 0, 6},          {0, 0x8000, 1, 0},
      {0, 65535, 1, 0},      {0, 70000, 1, 0},       // a wide column stays in its line
      {32766, 9, 32767, 0},  {32767, 0, 32768, 0},   // past the old overflow
      {40000, 70000, 40001, 0}, {2000000000, 1, 2000000001, 0},
      {-1, 3, 0, 0},         // a line outside the body goes first
  };
  for (const KeyOrder &c : cases)
    EXPECT_LT(ZenProcedure::VariableSortKey(c.line, c.column),
              ZenProcedure::VariableSortKey(c.laterLine, c.laterColumn))
        << c.line << ":" << c.column << " vs " << c.laterLine << ":"
        << c.laterColumn;
  // Every line key lies above any parameter position.
  EXPECT_GT(ZenProcedure::VariableSortKey(0, 0), int64_t(INT32_MAX));
}

TEST(ProcMgmtVariableOrder, FirstUseOrdersAndPublishesOnlyReorderedKinds) {
  ProcFixture f(3);
  f.Use("late", 2, 0);
  f.Use("second", 0, 10);
  f.Use("first", 0, 3);
  f.Use("unknownColumn", 0, -1);
  f.Use("picture", 2, 5, ZenVarType(ZenVarType::KindIconic, 0));
  f.proc->RevalidateVariables(true, 0);
  KindRecorder recorder(f.proc->GetProcPublisher());

  EXPECT_EQ(f.proc->UpdateVariableOrder(false), 0);
  EXPECT_EQ(f.Names(),
            (Names{"first", "second", "unknownColumn", "late", "picture"}));
  EXPECT_TRUE(Published(recorder, ZenProcedure::ControlVariablesReordered));
  EXPECT_FALSE(Published(recorder, ZenProcedure::IconicVariablesReordered));
  EXPECT_FALSE(Published(recorder, ZenProcedure::VariableTypesChanged));

  // Sorted already: walked once, nothing moves, nothing published but the
  // closing type change that was asked for.
  recorder.kinds.clear();
  EXPECT_EQ(f.proc->UpdateVariableOrder(true), 0);
  EXPECT_EQ(recorder.kinds,
            (std::vector<int>{ZenProcedure::VariableTypesChanged}));
}

TEST(ProcMgmtVariableOrder, KeysBeyondSixteenBitsKeepLineThenColumnOrder) {
  ProcFixture f(40002);
  f.Use("late", 40001, 0);
  f.Use("wide", 40000, 70000);
  f.Use("middle", 32767, 5);
  f.Use("narrow", 40000, 3);
  f.Use("top", 0, 65536);
  f.proc->UpdateVariableOrder(false);
  EXPECT_EQ(f.Names(), (Names{"top", "middle", "narrow", "wide", "late"}));
}

TEST(ProcMgmtVariableOrder, UnusedVariableIsDroppedWithBothRemovals) {
  ProcFixture f(2);
  f.Use("kept", 0, 0);
  ZenVariable *gone = f.Use("gone", 1, 0);
  KindRecorder own(gone->GetChangePublisher());
  KindRecorder recorder(f.proc->GetProcPublisher());
  gone->RemoveUse(f.lines[1]);

  EXPECT_EQ(f.proc->UpdateVariableOrder(false), 1);
  EXPECT_EQ(own.kinds, (std::vector<int>{ZenVariable::VariableRemoved,
                                         ZbChangeContext::PublisherDies}));
  EXPECT_EQ(recorder.kinds, (std::vector<int>{ZenProcedure::VariablesRemoved}));
  EXPECT_EQ(f.Names(), (Names{"kept"}));
  EXPECT_EQ(f.proc->FindVariable("gone"), nullptr);
}

TEST(ProcMgmtVariableOrder, ParametersComeFirstInSignatureOrder) {
  ProcFixture f(2);
  f.Use("local", 0, 0);
  f.Use("z", 0, 4);
  f.Use("y", 1, 0);
  const uint64_t counts[4] = {1, 0, 2, 1};
  f.proc->SetParamCounts(counts);
  ZenProcInterface *interface = f.proc->GetInterface();
  const ZenVarType control(ZenVarType::KindControl, 0);
  const ZenVarType iconic(ZenVarType::KindIconic, 0);
  interface->SetParam(3, 0, new ZenParamDescr(3, "z", control, "", ""));
  interface->SetParam(2, 1, new ZenParamDescr(2, "y", control, "", ""));
  interface->SetParam(2, 0, new ZenParamDescr(2, "x", control, "", ""));
  interface->SetParam(0, 0, new ZenParamDescr(0, "Image", iconic, "", ""));
  f.proc->RevalidateVariables(true, 0);

  EXPECT_EQ(f.proc->GetParamIndex(2, f.proc->FindVariable("y")), 1);
  EXPECT_EQ(f.proc->GetParamIndex(3, f.proc->FindVariable("y")), -1);
  f.proc->UpdateVariableOrder(false);
  // Iconic and control parameters share the low keys; the list keeps the
  // kinds apart only in the views.
  Names names = f.Names();
  names.erase(std::remove(names.begin(), names.end(), "Image"), names.end());
  EXPECT_EQ(names, (Names{"x", "y", "z", "local"}));
}

TEST(ProcMgmtVariableOrder, MainProcedureOrdersEverythingByFirstUse) {
  ProcFixture f(2, ZenProcedure::KindMain);
  f.Use("b", 1, 0);
  f.Use("a", 0, 0);
  EXPECT_EQ(f.proc->GetParamIndex(2, f.proc->FindVariable("a")), -1);
  f.proc->UpdateVariableOrder(false);
  EXPECT_EQ(f.Names(), (Names{"a", "b"}));
}

TEST(ProcMgmtVariableOrder, UndefinedOrRemovedProcedureIsLeftAlone) {
  for (int kind : {int(ZenProcedure::KindUndefined), int(ZenProcedure::KindRemoved)}) {
    ProcFixture f(2);
    f.Use("b", 1, 0);
    ZenVariable *a = f.Use("a", 0, 0);
    a->RemoveUse(f.lines[0]);
    f.proc->SetKind(kind);
    EXPECT_EQ(f.proc->UpdateVariableOrder(true), 0) << kind;
    f.proc->RevalidateVariables(false, 0);
    EXPECT_EQ(f.Names(), (Names{"b", "a"})) << kind;
    EXPECT_EQ(a->GetTypeDescr().kind, ZenVarType::KindUndefined) << kind;
  }
}

TEST(ProcMgmtRevalidate, RetypesFromUsesAndResolvesInLaterPasses) {
  ProcFixture f(3);
  ZenVariable *v = f.Use("v", 0, 0);
  f.proc->RevalidateVariables(false, 0);
  EXPECT_EQ(v->GetTypeDescr(), ZenVarType(ZenVarType::KindControl, 0));

  // Retyped: its only use now asks for an iconic value.
  v->RemoveUse(f.lines[0]);
  v->RegisterUse(f.lines[0], ZenVarType(ZenVarType::KindIconic, 0), false);
  f.proc->RevalidateVariables(false, 0);
  EXPECT_EQ(v->GetTypeDescr().kind, ZenVarType::KindIconic);

  // A use without a type: the line deduces one in the second pass only.
  ZenVariable *w = f.Use("w", 1, 0, ZenVarType(ZenVarType::KindUndefined, -1));
  f.lines[1]->deducedFromPass = 1;
  f.proc->RevalidateVariables(false, 0);
  EXPECT_EQ(w->GetTypeDescr(), ZenVarType(ZenVarType::KindControl, 0));

  // Never deducible: stays undefined but stays in the list while used.
  ZenVariable *u = f.Use("u", 2, 0, ZenVarType(ZenVarType::KindUndefined, -1));
  f.proc->RevalidateVariables(false, 0);
  EXPECT_EQ(u->GetTypeDescr().kind, ZenVarType::KindUndefined);
  EXPECT_EQ(f.proc->UpdateVariableOrder(false), 0);
  EXPECT_NE(f.proc->FindVariable("u"), nullptr);
}

TEST(ProcMgmtRevalidate, PendingProcedureWithholdsTypeChangeUntilFlush) {
  ProcFixture f(1);
  f.Use("v", 0, 0);
  KindRecorder recorder(f.proc->GetProcPublisher());
  f.proc->RevalidateVariables(false, 0);
  EXPECT_TRUE(Published(recorder, ZenProcedure::VariableTypesChanged));

  recorder.kinds.clear();
  ZenProcedure::AddToPendingRefresh(f.proc.get());
  f.proc->RevalidateVariables(false, 0);
  EXPECT_FALSE(Published(recorder, ZenProcedure::VariableTypesChanged));

  ZenFlushPendingRefresh(ZenPendingRefreshSet::Instance());
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_TRUE(Published(recorder, ZenProcedure::VariableTypesChanged));
}
