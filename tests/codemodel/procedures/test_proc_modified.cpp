// A procedure counts its edits since the last save and passes them on to
// the owner of its file; access and open state announce their changes.

#include "proc_owner_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <gtest/gtest.h>

namespace {

using proc_owner_test::ScopedManager;
using proc_owner_test::TextRecorder;
using proc_test::KindRecorder;

enum Op { Mark, Unmark, Clear, Set };
struct Step {
  Op op;
  int32_t value;    ///< for Set
  int32_t count;    ///< the procedure's count afterwards
  size_t published; ///< 1086 changes so far
};

void Apply(ZenProcedure *procedure, const Step &step) {
  switch (step.op) {
  case Mark:
    procedure->MarkModified();
    break;
  case Unmark:
    procedure->UnmarkModified();
    break;
  case Clear:
    procedure->ClearModified();
    break;
  case Set:
    procedure->SetModificationCount(step.value);
    break;
  }
}

TEST(ProcModified, CrossingsOfZeroPublishAndTheProgramCountsAlong) {
  const std::vector<Step> steps = {
      {Mark, 0, 1, 1},    {Unmark, 0, 0, 2}, {Unmark, 0, -1, 3},
      {Mark, 0, 0, 4},    {Mark, 0, 1, 5},   {Mark, 0, 2, 5},
      {Set, 2, 2, 5},     {Set, 5, 5, 5},    {Set, 0, 0, 6},
      {Set, -2, -2, 7},   {Clear, 0, 0, 8},  {Clear, 0, 0, 8},
      {Set, 3, 3, 9},     {Clear, 0, 0, 10},
  };
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  KindRecorder recorder(local->GetProcPublisher());
  for (size_t i = 0; i < steps.size(); ++i) {
    Apply(local, steps[i]);
    EXPECT_EQ(local->GetChangeCounter(), steps[i].count) << "step " << i;
    EXPECT_EQ(program.GetChangeCounter(), steps[i].count) << "step " << i;
    EXPECT_EQ(recorder.kinds.size(), steps[i].published) << "step " << i;
  }
  for (int kind : recorder.kinds)
    EXPECT_EQ(kind, 1086);
}

TEST(ProcModified, ClearingLowersTheProgramByTheProceduresShareOnly) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  program.MarkModified(2); // the program's own edits
  for (int i = 0; i < 3; ++i)
    local->MarkModified();
  EXPECT_EQ(program.GetChangeCounter(), 5);
  local->ClearModified();
  EXPECT_EQ(local->GetChangeCounter(), 0);
  EXPECT_EQ(program.GetChangeCounter(), 2);
  program.ClearModified();
  EXPECT_FALSE(program.IsModified());
}

TEST(ProcModified, FirstEditOfALegacyProtectedProgramIsAnnounced) {
  ZenProgram program;
  program.SetFileName("/tmp/zeph-proc-modified/prog.zeph", false);
  ZenProcedure *local = program.AddProcedure("helper");
  program.GetMainProcedure()->SetLegacyProtection(true);
  TextRecorder recorder(program.GetPublisher());
  local->MarkModified();
  local->MarkModified();
  EXPECT_EQ(recorder.Count(1093), 1);
  EXPECT_EQ(recorder.texts,
            std::vector<std::string>{"/tmp/zeph-proc-modified/prog.zeph"});
}

TEST(ProcModified, EditsOutdateTheCompiledFormButSavingDoesNot) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  ZenJitProc *compiled = local->GetJitProc();
  ASSERT_NE(compiled, nullptr);
  compiled->IsCompilable();
  ASSERT_NE(compiled->GetEligibilityState(), ZenJitProc::StateUnknown);
  local->MarkModified();
  EXPECT_EQ(compiled->GetEligibilityState(), ZenJitProc::StateUnknown);
  compiled->IsCompilable();
  local->ClearModified();
  EXPECT_NE(compiled->GetEligibilityState(), ZenJitProc::StateUnknown);
  local->UnmarkModified();
  EXPECT_EQ(compiled->GetEligibilityState(), ZenJitProc::StateUnknown);
}

TEST(ProcModified, LibraryProceduresCountInTheirLibrary) {
  ScopedManager manager;
  ZenProcLibrary library("/tmp/zeph-proc-modified/tools.zppl");
  ZenProcedure *member = library.AddProcedure("tool");
  KindRecorder recorder(library.GetContentPublisher());
  member->MarkModified();
  member->MarkModified();
  EXPECT_EQ(library.GetChangeCounter(), 2);
  member->UnmarkModified();
  EXPECT_EQ(library.GetChangeCounter(), 1);
  member->ClearModified();
  EXPECT_EQ(library.GetChangeCounter(), 0);
  member->SetModificationCount(-1);
  EXPECT_EQ(library.GetChangeCounter(), -1);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1134, 1134, 1134}));
}

TEST(ProcModified, ProcedureFilesCountInTheManagerAndWarnOnLegacyProtection) {
  ScopedManager manager;
  const std::string path = "/tmp/zeph-proc-modified/edges.zphp";
  ZenProcedure external(path, "", true);
  external.SetLegacyProtection(true);
  TextRecorder recorder(manager->GetPublisher());
  external.MarkModified();
  external.MarkModified();
  EXPECT_EQ(manager->GetChangeCount(), 2);
  EXPECT_EQ(recorder.Count(1093), 1);
  EXPECT_EQ(recorder.Count(1086), 1);
  external.ClearModified();
  EXPECT_EQ(manager->GetChangeCount(), 0);
  external.SetModificationCount(4);
  EXPECT_EQ(manager->GetChangeCount(), 4);
  EXPECT_EQ(recorder.Count(1093), 2);
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{path, path}));
  external.UnmarkModified();
  EXPECT_EQ(manager->GetChangeCount(), 3);
}

TEST(ProcModified, UnownedProceduresPassNothingOn) {
  ScopedManager manager;
  ZenProcedure loose(ZenProcedure::KindUndefined, nullptr, "loose");
  loose.MarkModified();
  EXPECT_EQ(loose.GetChangeCounter(), 1);
  EXPECT_EQ(manager->GetChangeCount(), 0);
}

// Access -----------------------------------------------------------------------

TEST(ProcAccess, ChangesPublishOnceAndHideFromOtherFiles) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  KindRecorder recorder(local->GetProcPublisher());
  local->SetAccess(1);
  local->SetAccess(1);
  EXPECT_EQ(recorder.kinds, std::vector<int>{1088});
  EXPECT_EQ(local->GetState(), 1);
  EXPECT_TRUE(local->IsPrivate());
  EXPECT_EQ(program.FindProcedure("helper", false, false, false), nullptr);
  EXPECT_EQ(program.FindProcedure("helper", false, false, true), local);
  local->SetPrivate(false);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1088, 1088}));
  EXPECT_EQ(local->GetState(), 0);
}

// Open state -------------------------------------------------------------------

TEST(ProcOpenState, OnlyFileAndLibraryProceduresHaveOne) {
  ScopedManager manager;
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  KindRecorder mainRecorder(main->GetProcPublisher());
  main->SetOpen(true);
  EXPECT_FALSE(main->IsOpen());
  EXPECT_TRUE(mainRecorder.kinds.empty());

  ZenProcedure external("/tmp/zeph-proc-open/ext.zphp", "", true);
  KindRecorder recorder(external.GetProcPublisher());
  external.SetOpen(true);
  external.SetOpen(true);
  EXPECT_TRUE(external.IsOpen());
  EXPECT_TRUE(external.GetExternProcDescr()->IsOpen());
  external.SetOpen(false);
  EXPECT_FALSE(external.IsOpen());
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1088, 1088}));

  ZenProcLibrary library("/tmp/zeph-proc-open/tools.zppl");
  ZenProcedure *member = library.AddProcedure("tool");
  member->SetOpen(true);
  EXPECT_TRUE(library.IsOpen());
  EXPECT_TRUE(member->IsOpen());
}

} // namespace
