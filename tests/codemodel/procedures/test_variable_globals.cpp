// Global variables shared by the procedures that declare them.
#include "variable_test_util.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

using namespace var_test;

namespace {

ZenGlobalVarMngr &Mngr() { return *ZenGlobalVarMngr::Instance(); }

/// A `global` line attached to `proc` and registered.
std::unique_ptr<ZenProcLineGlobalOp> Declare(Proc &proc, const std::string &name,
                                             ZenVarType type) {
  auto line = std::make_unique<ZenProcLineGlobalOp>(name, type);
  line->SetProcedure(proc.Get(), true);
  line->SetRegistered(true);
  return line;
}

class GlobalVariables : public testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(Mngr().GetGlobalCount(), 0u); }
  void TearDown() override { EXPECT_EQ(Mngr().GetGlobalCount(), 0u); }
};

} // namespace

TEST_F(GlobalVariables, SharedByTwoProcedures) {
  Proc a("a"), b("b");
  Listener manager(Mngr().GetPublisher());
  auto declA = Declare(a, "x", ZenVarType(1, 0));
  auto declB = Declare(b, "x", ZenVarType(1, 0));
  ZenVariable *global = Mngr().FindGlobal("x");
  ASSERT_NE(global, nullptr);
  EXPECT_TRUE(global->IsGlobalObject());
  ZenVariable *xa = declA->GetLocalVariable();
  ZenVariable *xb = declB->GetLocalVariable();
  EXPECT_EQ(xa->GetGlobal(), global);
  EXPECT_EQ(xb->GetGlobal(), global);
  EXPECT_EQ(manager.kinds, (std::vector<int>{1161, 1161}));
  EXPECT_EQ(manager.variables, (std::vector<ZenVariable *>{xa, xb}));

  // A value written in a call of one procedure is read in the other.
  xa->AddInst();
  ZenProcCall *noCall = nullptr;
  xa->GetInstFor(noCall)->SetValue(Ints({42}));
  EXPECT_EQ(Text(xb->GetInst(0)), "[42]");
  EXPECT_EQ(Mngr().GetGlobalInst("x"), global->GetInst(0));
  EXPECT_EQ(global->GetTypeDescr(), ZenVarType(1, 0));
  EXPECT_TRUE(xb->IsTypeKnown());

  manager.Reset();
  declA->SetRegistered(false);
  EXPECT_EQ(manager.kinds, std::vector<int>{1162});
  EXPECT_EQ(manager.variables, std::vector<ZenVariable *>{global});
  // Nothing else uses a's variable: it is dropped, or no reference any more.
  ZenVariable *left = a.Get()->FindVariable("x");
  EXPECT_TRUE(left == nullptr || !left->IsReference());
  EXPECT_EQ(Mngr().FindGlobal("x"), global);

  manager.Reset();
  declB->SetRegistered(false);
  EXPECT_EQ(manager.kinds, std::vector<int>{1162});
  EXPECT_EQ(manager.variables, std::vector<ZenVariable *>{nullptr});
  EXPECT_EQ(Mngr().FindGlobal("x"), nullptr);
}

TEST_F(GlobalVariables, SecondDeclarationInOneProcedure) {
  Proc a;
  auto first = Declare(a, "x", ZenVarType(1, 0));
  auto second = Declare(a, "x", ZenVarType(1, 0));
  ZenVariable *local = first->GetLocalVariable();
  EXPECT_EQ(second->GetLocalVariable(), local);
  Listener manager(Mngr().GetPublisher());
  first->SetRegistered(false);
  EXPECT_TRUE(local->IsReference());
  EXPECT_TRUE(manager.kinds.empty());
  second->SetRegistered(false);
  ZenVariable *left = a.Get()->FindVariable("x");
  EXPECT_TRUE(left == nullptr || !left->IsReference());
  EXPECT_EQ(manager.kinds, std::vector<int>{1162});
}

TEST_F(GlobalVariables, ContradictingDeclarations) {
  Proc a("a"), b("b");
  auto real = Declare(a, "x", ZenVarType(2, 0));
  auto iconic = Declare(b, "x", ZenVarType(4, 0));
  ZenVariable *global = Mngr().FindGlobal("x");
  EXPECT_EQ(global->GetTypeDescr().kind, -1);
  EXPECT_EQ(real->GetGlobalError(), 21090);
  EXPECT_EQ(iconic->GetGlobalError(), 21090);
  EXPECT_FALSE(real->HasNoFlag(ZenProcLine::InvalidGlobalDefinition));

  iconic->SetRegistered(false);
  EXPECT_EQ(real->GetGlobalError(), 0);
  EXPECT_TRUE(real->HasNoFlag(ZenProcLine::InvalidGlobalDefinition));
  EXPECT_EQ(global->GetTypeDescr(), ZenVarType(1, 0));
  real->SetRegistered(false);
}

TEST_F(GlobalVariables, ParameterNameIsNoGlobalUntilUnbound) {
  Proc a;
  auto decl = Declare(a, "p", ZenVarType(1, 0));
  ZenVariable *p = decl->GetLocalVariable();
  ASSERT_TRUE(p->IsReference());

  // Bound to a parameter, the declaration is refused and unregistered.
  ZenParamDescr param(Zen::ParInputControl, "p", ZenVarType(2, 0), "integer", "integer");
  p->SetParamDescr(&param);
  p->DeduceType(true, false, 0);
  EXPECT_EQ(decl->GetGlobalError(), 21093);
  EXPECT_FALSE(p->IsReference());
  EXPECT_EQ(Mngr().FindGlobal("p"), nullptr);
  EXPECT_EQ(p->GetTypeDescr(), ZenVarType(2, 0));
  EXPECT_TRUE(p->IsInitialized());

  // Unbound again, deduction registers the declaration and links it.
  p->ClearParamDescr(&param);
  p->DeduceType(true, false, 0);
  EXPECT_EQ(decl->GetGlobalError(), 0);
  EXPECT_TRUE(p->IsReference());
  EXPECT_TRUE(p->IsInitialized());
  EXPECT_EQ(p->GetTypeDescr(), ZenVarType(1, 0));
  decl->SetRegistered(false);
}

TEST_F(GlobalVariables, LookupsAndReset) {
  EXPECT_EQ(Mngr().FindGlobal("nothing"), nullptr);
  EXPECT_EQ(CodeOf([] { Mngr().GetGlobalInst("nothing"); }), 21091);

  Proc a;
  auto x = Declare(a, "x", ZenVarType(1, 0));
  auto img = Declare(a, "img", ZenVarType(4, 0));
  auto b = Declare(a, "b", ZenVarType(3, 1));
  std::list<ZenVariable *> control, iconic;
  Mngr().CollectControlGlobals(control);
  Mngr().CollectIconicGlobals(iconic);
  EXPECT_EQ(control, (std::list<ZenVariable *>{Mngr().FindGlobal("b"), Mngr().FindGlobal("x")}));
  EXPECT_EQ(iconic, std::list<ZenVariable *>{Mngr().FindGlobal("img")});

  ZenVariableInst *inst = Mngr().GetGlobalInst("x");
  inst->SetValue(Ints({1}));
  EXPECT_TRUE(inst->IsDefined());
  Listener onGlobal(Mngr().FindGlobal("x")->GetChangePublisher());
  Listener onLocal(x->GetLocalVariable()->GetChangePublisher());
  Mngr().ResetAll();
  EXPECT_FALSE(inst->IsDefined());
  EXPECT_EQ(onGlobal.kinds, std::vector<int>{-96});
  EXPECT_EQ(onLocal.kinds, std::vector<int>{-96});
}

TEST_F(GlobalVariables, ProcedureEndingWithItsDeclarations) {
  {
    Proc a("a");
    auto *decl = new ZenProcLineGlobalOp("x", ZenVarType(1, 0));
    a->GetBody()->InsertLine(decl, 0); // the body owns the line
    decl->SetProcedure(a.Get(), true);
    decl->SetRegistered(true);
    ASSERT_NE(Mngr().FindGlobal("x"), nullptr);
    // The procedure deletes its variables before its lines.
  }
  EXPECT_EQ(Mngr().FindGlobal("x"), nullptr);
}
