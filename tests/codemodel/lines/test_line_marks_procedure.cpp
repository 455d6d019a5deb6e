// What the procedure owns beside its parts: the compiled form (which answers
// "not compiled" while there is no compiler), the documentation object, the
// list of library modules its body needs, and the call lines that watch it.

#include "../procedures/proc_test_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/library/ZenZarvik.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <zarvik/zoperators.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

using namespace proc_test;

namespace {

TEST(CompiledForm, MadeWithThePartsAndCompiledOnDemand) {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  ZenJitProc *compiled = proc->GetJitProc();
  ASSERT_NE(compiled, nullptr);
  EXPECT_EQ(compiled->GetProcedure(), proc);
  EXPECT_FALSE(compiled->IsCompiled());
  EXPECT_TRUE(compiled->IsCompilable()) << "an empty body blocks nothing";
  EXPECT_EQ(compiled->GetReasonText(), "");
  EXPECT_TRUE(compiled->CheckAndReport(nullptr));
  EXPECT_TRUE(compiled->IsCompiled());
  EXPECT_EQ(compiled->GetReportedState(), ZenJitProc::StateYes);
  EXPECT_NE(compiled->GetCompiledEntry(true), nullptr);
  ZenLocalValueContainerArray none;
  EXPECT_EQ(compiled->Call(nullptr, none, none, none, none), 2);
}

TEST(CompiledForm, MarksAndInvalidation) {
  ZenProgram program;
  ZenJitProc &compiled = *program.GetMainProcedure()->GetJitProc();
  compiled.MarkChanged(false);
  EXPECT_TRUE(compiled.IsCompiled());
  compiled.CheckAndReport(nullptr);
  compiled.MarkChanged(true);
  EXPECT_FALSE(compiled.IsCompiled());
  EXPECT_EQ(compiled.GetEligibilityState(), ZenJitProc::StateUnknown);
  EXPECT_EQ(compiled.GetReportedState(), ZenJitProc::StateUnknown);

  struct Case {
    bool reportFirst, active;
    int32_t reported;
  } cases[] = {{true, true, ZenJitProc::StateNo},
               {true, false, ZenJitProc::StateUnknown},
               {false, true, ZenJitProc::StateUnknown}};
  for (const Case &c : cases) {
    compiled.MarkChanged(true);
    compiled.MarkChanged(false);
    if (c.reportFirst)
      compiled.CheckAndReport(nullptr);
    compiled.Invalidate(c.active);
    EXPECT_EQ(compiled.GetReportedState(), c.reported);
    EXPECT_TRUE(compiled.IsCompiled()) << "breakpoints leave the code alone";
  }
}

TEST(ProcedureDocu, InstalledOwnedAndHandedBack) {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  auto makeDocu = [] {
    return new ZenProcDocu(xmlReadMemory("<docu/>", 7, "d.xml", nullptr, 0));
  };
  ZenProcDocu *first = makeDocu();
  EXPECT_EQ(proc->SetDocu(first, true), nullptr);
  EXPECT_EQ(proc->GetDocu(), first);
  EXPECT_EQ(proc->SetDocu(first, true), nullptr) << "already installed";
  ZenProcDocu *second = makeDocu();
  ZenProcDocu *previous = proc->SetDocu(second, true);
  EXPECT_EQ(previous, first);
  delete previous;
  EXPECT_EQ(proc->SetDocu(makeDocu(), false), nullptr); // second destroyed
  EXPECT_EQ(proc->SetDocu(nullptr, false), nullptr);
  EXPECT_EQ(proc->GetDocu(), nullptr);
}

class ModulesList : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zeph_modules_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(ZWriteHelpFiles(dir.c_str(), ZGVGet_Language()), Z_MSG_TRUE);
    help.reset(new ZenZarvik::SetSystemGuard("help_dir", dir.c_str()));
  }
  void TearDown() override {
    help.reset();
    std::filesystem::remove_all(dir);
  }
  /// A line calling `name`, made valid unless it is unknown.
  ZenProcLine *Add(const std::string &name) {
    ZenProcLine *line = MakeLine(name);
    proc->GetBody()->InsertLine(line);
    if (line->GetOperationId().GetKind() != ZenOperationId::KindNone)
      line->SetFlags(0xFFFFFFFFu, false, false);
    return line;
  }

  std::string dir;
  std::unique_ptr<ZenZarvik::SetSystemGuard> help;
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
};

TEST_F(ModulesList, EmptyWithoutLibraryOperatorLines) {
  std::list<std::string> modules{"stale"};
  Add("nothing_known"); // invalid: unresolved
  proc->GetModules(modules);
  EXPECT_TRUE(modules.empty());
}

TEST_F(ModulesList, OneEntryPerModuleThenTheBaseModule) {
  ZenProcLine *first = Add("threshold");
  ASSERT_TRUE(first->IsValid());
  Add("threshold");
  Add("nothing_known");
  std::list<std::string> modules;
  proc->GetModules(modules);
  EXPECT_EQ(modules, (std::list<std::string>{"foundation", "foundation"}));

  first->SetActive(false, false);
  proc->GetBody()->GetLine(1)->SetActive(false, false);
  proc->GetModules(modules);
  EXPECT_TRUE(modules.empty()) << "inactive lines do not count";
}

TEST_F(ModulesList, LibraryFailureThrowsAndLeavesTheListEmpty) {
  Add("threshold");
  std::string empty = dir + "/empty";
  std::filesystem::create_directory(empty);
  help.reset(); // without help files the library cannot answer
  help.reset(new ZenZarvik::SetSystemGuard("help_dir", empty.c_str()));
  std::list<std::string> modules{"stale"};
  try {
    proc->GetModules(modules);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 21012);
  }
  EXPECT_TRUE(modules.empty());
}

TEST(ProcedureSubscribers, OnlyCallLinesCount) {
  delete ZenExternProcMngr::DetachInstance();
  ZenExternProcMngr::CreateInstance();
  {
    ZenProgram program;
    ZenProcedure *helper = program.AddProcedure("helper");
    KindRecorder window(helper->GetProcPublisher());
    std::list<ZenProcLineProcedure *> callers{nullptr};
    helper->GetSubscribers(callers);
    EXPECT_TRUE(callers.empty());

    auto *call = new ZenProcLineProcedure(ZenOperationId(), "helper", nullptr);
    program.GetMainProcedure()->GetBody()->InsertLine(call);
    ASSERT_EQ(call->GetCalledProcedure(), helper);
    helper->GetSubscribers(callers);
    EXPECT_EQ(callers, std::list<ZenProcLineProcedure *>{call});
  }
  delete ZenExternProcMngr::DetachInstance();
}

} // namespace
