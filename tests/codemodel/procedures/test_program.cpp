#include "proc_test_support.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"

#include <gtest/gtest.h>

using namespace proc_test;

namespace {

TEST(Program, NewProgramHasMainOnly) {
  ZenProgram program;
  ASSERT_EQ(program.GetProcedureCount(), 1u);
  ZenProcedure *main = program.GetMainProcedure();
  EXPECT_EQ(main->GetName(), "main");
  EXPECT_EQ(main->GetKind(), ZenProcedure::KindMain);
  EXPECT_EQ(program.GetProcedureAt(1), nullptr);
  EXPECT_THROW(program.CreateMainProcedure(), ZenException);
}

TEST(Program, ChangeCounterPublishesModifiedState) {
  ZenProgram program;
  KindRecorder recorder(program.GetPublisher());
  program.MarkModified(1);
  program.MarkModified(1);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1145}));
  program.UnmarkModified(1); // 2 -> 1
  EXPECT_EQ(recorder.kinds.size(), 1u);
  program.UnmarkModified(1); // 1 -> 0
  program.UnmarkModified(1); // 0 -> -1
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1145, 1145, 1145}));
  EXPECT_TRUE(program.IsModified());
  program.ClearModified();
  EXPECT_FALSE(program.IsModified());
}

TEST(Program, ProcedureEditsMarkTheProgram) {
  ZenProgram program;
  program.GetMainProcedure()->MarkModified();
  EXPECT_EQ(program.GetChangeCounter(), 1);
}

TEST(Program, FileNameAndTime) {
  ZenProgram program;
  KindRecorder recorder(program.GetPublisher());
  program.SetFileName("/p/a.zeph", false);
  program.SetFileName("/p/a.zeph", false);
  EXPECT_TRUE(recorder.kinds.empty());
  program.SetFileName("/p/b.zeph", false);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1143}));
  EXPECT_EQ(program.GetName(), "b");
  program.SetFileName("draft", true);
  EXPECT_EQ(program.GetFileNameOrName(false), "");
  EXPECT_EQ(program.GetFileNameOrName(true), "draft");

  recorder.kinds.clear();
  program.SetFileTime(42);
  program.SetFileTime(43);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1146}));
}

TEST(Program, ClearLeavesFreshMain) {
  ZenProgram program;
  program.AddProcedure("one");
  program.AddProcedure("two");
  program.SetFileName("/p/a.zeph", false);
  program.MarkModified(3);
  KindRecorder recorder(program.GetPublisher());
  EXPECT_EQ(program.Clear(), 0);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1140, 1141}));
  EXPECT_EQ(program.GetProcedureCount(), 1u);
  EXPECT_EQ(program.GetFileNameOrName(true), "");
  EXPECT_FALSE(program.IsModified());
  EXPECT_EQ(program.GetMainProcedure()->GetName(), "main");
}

TEST(Program, FindProcedure) {
  ZenProgram program;
  ZenProcedure *hidden = program.AddProcedure("hidden");
  hidden->SetPrivate(true);
  ZenProcedure *off = program.AddProcedure("off");
  off->SetActivated(false);
  EXPECT_EQ(program.FindProcedure("Main", false, false, false), nullptr);
  EXPECT_EQ(program.FindProcedure("main", false, false, false),
            program.GetMainProcedure());
  EXPECT_EQ(program.FindProcedure("hidden", true, false, false), nullptr);
  EXPECT_EQ(program.FindProcedure("hidden", false, false, true), hidden);
  EXPECT_EQ(program.FindProcedure("off", false, false, true), nullptr);
  EXPECT_EQ(program.FindProcedure("off", true, false, false), off);
  EXPECT_EQ(program.FindProcedure("off", true, true, false), off);
  off->SetDisplayName("remote_off");
  EXPECT_EQ(off->GetName(), "off");
  EXPECT_EQ(off->GetDisplayName(), "remote_off");
  EXPECT_EQ(program.FindProcedure("remote_off", true, true, false), off);
  EXPECT_EQ(program.FindProcedure("remote_off", true, false, false), nullptr);
  EXPECT_EQ(program.FindProcedure("off", true, true, false), nullptr);
}

TEST(Program, SharedProcedureOutlivesProgram) {
  ZenProcedure *kept;
  {
    ZenProgram program;
    kept = program.AddProcedure("kept");
    kept->AddRef();
  }
  EXPECT_EQ(kept->GetName(), "kept");
  EXPECT_EQ(kept->GetKind(), ZenProcedure::KindUndefined);
  EXPECT_EQ(kept->GetProgram(), nullptr);
  ASSERT_TRUE(kept->Release());
  delete kept;
}

} // namespace
