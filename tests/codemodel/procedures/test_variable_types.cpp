// Use records and type deduction.
#include "variable_test_util.h"

#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

using namespace var_test;

namespace {

ZenVariable::VarUse UseOf(ZenVariable *v, ZenProcLine *line) {
  return v->GetUses().at(line);
}

} // namespace

TEST(VariableUses, RegistrationMergesPerLine) {
  Proc proc;
  TestLine *line = proc.AddLine();
  ZenVariable *x = proc.Use("x", ZenVarType(2, 0), line, false);
  EXPECT_EQ(UseOf(x, line).type, ZenVarType(1, 0)); // tuple kept as control
  EXPECT_FALSE(UseOf(x, line).writes);
  x->RegisterUse(line, ZenVarType(4, 0), true);
  EXPECT_EQ(UseOf(x, line).type, ZenVarType(4, 0));
  EXPECT_TRUE(UseOf(x, line).writes);
  x->RegisterUse(line, ZenVarType(1, 0), true);
  EXPECT_EQ(UseOf(x, line).type.kind, -1);

  TestLine *other = proc.AddLine();
  x->RegisterUse(other, ZenVarType(0, -1), false);
  x->RegisterUse(other, ZenVarType(3, 0), true); // kind 0 keeps kind 0
  EXPECT_EQ(UseOf(x, other).type, ZenVarType(0, -1));
  EXPECT_TRUE(UseOf(x, other).writes);

  x->RemoveUse(other);
  EXPECT_EQ(x->GetUses().count(other), 0u);
  x->RegisterUse(nullptr, ZenVarType(1, 0), true);
  x->RemoveUse(nullptr);
  EXPECT_EQ(x->GetUses().size(), 1u);
}

TEST(VariableTypes, DeductionOutcomes) {
  struct Use {
    ZenVarType type;
    bool writes;
  };
  struct Case {
    const char *what;
    std::vector<Use> uses; // in body order
    ZenVarType expected;
    bool known, initialized;
  } cases[] = {
      {"one writing use", {{{1, 0}, true}}, {1, 0}, true, true},
      {"reading only", {{{1, 0}, false}}, {1, 0}, true, false},
      {"control and iconic", {{{1, 0}, true}, {{4, 0}, false}}, {-1, 0}, false, true},
      {"incomplete first", {{{1, -1}, false}, {{1, 0}, true}}, {1, 0}, true, true},
      {"any vector then depth", {{{1, -97}, false}, {{1, 3}, true}}, {1, 3}, true, true},
      {"depth then any vector", {{{1, 3}, true}, {{1, -97}, false}}, {1, 3}, true, true},
      {"vector depths clash", {{{1, 1}, true}, {{1, 2}, false}}, {-1, -1}, false, true},
      // A single value against any vector: the single value stands in both
      // orders; the vector use is reported at its line.
      {"any vector then single", {{{1, -97}, false}, {{1, 0}, true}}, {1, 0}, true, true},
      {"single then any vector", {{{1, 0}, true}, {{1, -97}, false}}, {1, 0}, true, true},
  };
  for (const Case &c : cases) {
    Proc proc;
    ZenVariable *x = nullptr;
    for (const Use &use : c.uses)
      x = proc.Use("x", use.type, proc.AddLine(), use.writes);
    x->DeduceType(true, false, 0);
    EXPECT_EQ(x->GetTypeDescr(), c.expected) << c.what;
    EXPECT_EQ(x->IsTypeKnown(), c.known) << c.what;
    EXPECT_EQ(x->IsInitialized(), c.initialized) << c.what;
  }
}

TEST(VariableTypes, UsesAreVisitedInBodyOrder) {
  // An incomplete use first is dropped; a complete use first conflicts with
  // a later one of another kind. Which comes first is the body's order.
  for (bool incompleteFirst : {true, false}) {
    Proc proc;
    TestLine *first = proc.AddLine();
    TestLine *second = proc.AddLine();
    ZenVarType incomplete(1, -1), iconic(4, 0);
    ZenVariable *x = proc.Use("x", incompleteFirst ? incomplete : iconic, first, false);
    proc.Use("x", incompleteFirst ? iconic : incomplete, second, false);
    x->DeduceType(true, false, 0);
    EXPECT_EQ(x->GetTypeDescr().kind, incompleteFirst ? 4 : -1);
  }
}

TEST(VariableTypes, UntypedUses) {
  Proc proc;
  TestLine *line = proc.AddLine();
  ZenVariable *x = proc.Use("x", ZenVarType(0, -1), line, true);
  Listener listener(x->GetChangePublisher());
  line->deduced = ZenVarType(3, 0);
  EXPECT_FALSE(x->DeduceType(true, false, 0));
  EXPECT_EQ(x->GetTypeDescr(), ZenVarType(0, -1));
  EXPECT_FALSE(x->IsTypeKnown());
  EXPECT_EQ(line->deduceCalls, 0);
  EXPECT_TRUE(listener.kinds.empty());

  EXPECT_TRUE(x->DeduceType(false, false, 1));
  EXPECT_EQ(line->deduceCalls, 1);
  EXPECT_EQ(line->lastMode, 1);
  EXPECT_EQ(x->GetTypeDescr(), ZenVarType(3, 0));
  EXPECT_EQ(listener.kinds, std::vector<int>{ZenVariable::TypeChanged});
  EXPECT_FALSE(x->DeduceType(false, false, 1)); // unchanged: nothing new
  EXPECT_EQ(listener.kinds.size(), 1u);
}

TEST(VariableTypes, InvalidAndConflictingLines) {
  Proc proc;
  TestLine *good = proc.AddLine();
  TestLine *inactive = proc.AddLine();
  TestLine *broken = proc.AddLine();
  ZenVariable *x = proc.Use("x", ZenVarType(1, 0), good, false);
  proc.Use("x", ZenVarType(4, 0), inactive, true);
  proc.Use("x", ZenVarType(4, 0), broken, true);
  inactive->SetActive(false, false);
  broken->SetFlags(ZenProcLine::SyntaxError, true, false);
  x->DeduceType(true, false, 0);
  EXPECT_EQ(x->GetTypeDescr(), ZenVarType(1, 0));
  EXPECT_FALSE(x->IsInitialized()); // the writing lines do not count
  EXPECT_TRUE(x->ConflictsAt(inactive));
  EXPECT_FALSE(x->ConflictsAt(good));
  EXPECT_FALSE(x->ConflictsAt(nullptr));
  EXPECT_TRUE(x->IsTypeCompatible(ZenVarType(3, 0)));
  EXPECT_FALSE(x->IsTypeCompatible(ZenVarType(4, 0)));

  // A line that registered contradictory types is marked.
  TestLine *both = proc.AddLine();
  proc.Use("x", ZenVarType(1, 0), both, true);
  proc.Use("x", ZenVarType(4, 0), both, true);
  ASSERT_EQ(UseOf(x, both).type.kind, -1);
  x->DeduceType(true, false, 0);
  EXPECT_FALSE(both->HasNoFlag(ZenProcLine::WrongParamType));
  EXPECT_TRUE(x->ConflictsAt(both));
}

TEST(VariableTypes, ParameterKeepsItsType) {
  Proc proc;
  ZenParamDescr param(Zen::ParInputControl, "p", ZenVarType(1, 0), "integer", "integer");
  TestLine *line = proc.AddLine();
  ZenVariable *p = proc.Use("p", ZenVarType(4, 0), line, true);
  p->SetParamDescr(&param);
  EXPECT_EQ(p->GetParamType(), ZenVarType(1, 0));
  p->DeduceType(true, false, 0);
  EXPECT_EQ(p->GetTypeDescr(), ZenVarType(1, 0));
  EXPECT_TRUE(p->IsInitialized());
  EXPECT_TRUE(p->ConflictsAt(line));
  p->ClearParamDescr(&param);
  EXPECT_EQ(p->GetParamType(), ZenVarType(0, -1));
}

TEST(VariableTypes, FirstUseLine) {
  Proc proc;
  TestLine *first = proc.AddLine();
  TestLine *second = proc.AddLine();
  ZenVariable *x = proc.Use("x", ZenVarType(1, 0), second, true);
  EXPECT_EQ(x->GetFirstUseLine(false), second);
  proc.Use("x", ZenVarType(1, 0), first, false);
  EXPECT_EQ(x->GetFirstUseLine(false), first);

  // A line outside every body counts only when no other line does.
  TestLine loose;
  ZenVariable y("y", proc.Get());
  y.RegisterUse(&loose, ZenVarType(1, 0), true);
  EXPECT_EQ(y.GetFirstUseLine(false), &loose);
  y.RegisterUse(second, ZenVarType(1, 0), true);
  EXPECT_EQ(y.GetFirstUseLine(false), second);
  std::unique_ptr<ZenVariable> g(ZenVariable::CreateGlobal("g", ZenVarType(1, 0)));
  EXPECT_EQ(g->GetFirstUseLine(false), nullptr);
}
