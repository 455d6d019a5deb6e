// Procedure commands: renames, access word, JIT flag and documentation are
// exchanged back and forth; procedures leave and rejoin a program or a
// library as the same objects, found again under the names they got.
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiProcCommands.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "infra/ZbException.h"

#include <functional>

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

class ProcCommandTest : public ProgramModelTest {
protected:
  /// Builds one macro with `build` and pushes it; true when it reached the
  /// stack.
  bool Run(ZenProcedure *procedure, const std::function<void(ZuiCommand *)> &build) {
    int before = stack->count();
    auto *macro = new ZuiCommand(procedure, -1, nullptr, false);
    build(macro);
    macro->Push(stack.get());
    return stack->count() > before;
  }
  ZenProcedure *Find(const char *name) {
    return program->FindProcedure(name, true, false, true);
  }
};

TEST_F(ProcCommandTest, RenameWithCallsAndBack) {
  ZenProcedure *called = program->AddProcedure("proc_a");
  Write(called, {"Y := 1"});
  Write({"proc_a ()", "proc_a ()"});
  ASSERT_TRUE(Run(called, [&](ZuiCommand *m) { new ZuiCommandSetProcName(m, "proc_b", called, true); }));
  EXPECT_EQ(called->GetName(), "proc_b");
  EXPECT_EQ(TextsOf(), Texts({"proc_b ()", "proc_b ()"}));
  EXPECT_EQ(mainProc->GetChangeCounter(), 2);
  stack->undo();
  EXPECT_EQ(called->GetName(), "proc_a");
  EXPECT_EQ(TextsOf(), Texts({"proc_a ()", "proc_a ()"}));
  EXPECT_EQ(mainProc->GetChangeCounter(), 0);
  EXPECT_EQ(called->GetChangeCounter(), 0);
}

TEST_F(ProcCommandTest, SameValuesChangeNothing) {
  ZenProcedure *proc = program->AddProcedure("proc_a");
  EXPECT_FALSE(Run(proc, [&](ZuiCommand *m) {
    new ZuiCommandSetProcAccessMode(m, proc->GetState(), proc);
    new ZuiCommandSetProcJitCompiled(m, proc->IsJitCompiled() ? 1 : 0, proc);
  }) && proc->GetChangeCounter() != 0);
  EXPECT_EQ(proc->GetChangeCounter(), 0);
  ASSERT_TRUE(Run(proc, [&](ZuiCommand *m) {
    new ZuiCommandSetProcAccessMode(m, 1, proc);
    new ZuiCommandSetProcJitCompiled(m, 1, proc);
  }));
  EXPECT_EQ(proc->GetState(), 1);
  EXPECT_TRUE(proc->IsJitCompiled());
  stack->undo();
  EXPECT_EQ(proc->GetState(), 0);
  EXPECT_FALSE(proc->IsJitCompiled());
  EXPECT_EQ(proc->GetChangeCounter(), 0);
}

TEST_F(ProcCommandTest, FirstDocumentationUndoneRestoresTheTexts) {
  ZenProcedure *proc = program->AddProcedure("proc_a");
  proc->SetShortDescription("short text", false);
  proc->SetChapters("Chapter", false);
  ASSERT_EQ(proc->GetDocu(), nullptr);
  ASSERT_TRUE(Run(proc, [&](ZuiCommand *m) {
    new ZuiCommandSetProcDocu(m, new ZenProcDocu(), proc);
  }));
  EXPECT_EQ(stack->text(0), "Change documentation for procedure: proc_a");
  EXPECT_NE(proc->GetDocu(), nullptr);
  stack->undo();
  EXPECT_EQ(proc->GetDocu(), nullptr);
  EXPECT_EQ(proc->GetShortDescription(), "short text");
  EXPECT_EQ(proc->GetChapter(), "Chapter");
  stack->redo();
  EXPECT_NE(proc->GetDocu(), nullptr);
}

TEST_F(ProcCommandTest, NewProcedureUnderATakenNameIsFoundAgainByItsNewName) {
  program->AddProcedure("proc_a");
  auto *copy = new ZenProcedure(ZenProcedure::KindLocal, nullptr, "proc_a");
  ASSERT_TRUE(Run(mainProc, [&](ZuiCommand *m) {
    new ZuiCommandInsertProcIntoProg(m, program.get(), copy, true, -1);
  }));
  EXPECT_EQ(copy->GetName(), "proc_a_COPY_1");
  EXPECT_EQ(Find("proc_a_COPY_1"), copy);
  stack->undo();
  EXPECT_EQ(Find("proc_a_COPY_1"), nullptr);
  EXPECT_EQ(copy->GetKind(), ZenProcedure::KindRemoved);
  EXPECT_FALSE(program->IsModified());
  stack->redo();
  EXPECT_EQ(Find("proc_a_COPY_1"), copy);
  stack->undo();
  stack->clear(); // the command deletes the procedure it holds
  EXPECT_EQ(program->GetProcedureCount(), 2u);
}

TEST_F(ProcCommandTest, RemovedProcedureReturnsAsTheSameObject) {
  ZenProcedure *proc = program->AddProcedure("proc_a");
  Write(proc, {"Y := 1", "Z := Y"});
  ASSERT_TRUE(Run(nullptr, [&](ZuiCommand *m) { new ZuiCommandRemoveProcFromProg(m, proc, false); }));
  EXPECT_EQ(Find("proc_a"), nullptr);
  EXPECT_TRUE(program->IsModified());
  stack->undo();
  EXPECT_EQ(Find("proc_a"), proc);
  EXPECT_EQ(TextsOf(proc), Texts({"Y := 1", "Z := Y"}));
  EXPECT_FALSE(program->IsModified());
  stack->redo();
  stack->clear();
  EXPECT_EQ(program->GetProcedureCount(), 1u);
}

TEST_F(ProcCommandTest, LibraryMembershipUndoesAndRedoes) {
  auto *library = new ZenProcLibrary("/nonexistent/commands_test.zphl");
  ZenProcedure *proc = library->AddProcedure("lib_proc");
  ASSERT_TRUE(Run(proc, [&](ZuiCommand *m) { new ZuiCommandRemoveProcFromLib(m, proc, false); }));
  EXPECT_EQ(library->FindProcedure("lib_proc", true, true), nullptr);
  EXPECT_EQ(library->GetChangeCounter(), 1);
  stack->undo();
  EXPECT_EQ(library->FindProcedure("lib_proc", true, true), proc);
  EXPECT_EQ(library->GetChangeCounter(), 0);

  auto *added = new ZenProcedure(library, "lib_new");
  library->RemoveProcedure(added);
  ZuiCommand *macro = new ZuiCommand(nullptr, -1, nullptr, false);
  new ZuiCommandInsertProcIntoLib(macro, library, added, true);
  ASSERT_FALSE(macro->ContainsError()) << macro->GetError()->GetText();
  macro->Push(stack.get());
  EXPECT_EQ(library->FindProcedure("lib_new", true, true), added);
  stack->undo();
  EXPECT_EQ(library->FindProcedure("lib_new", true, true), nullptr);
  stack->clear();
  delete library;
}

} // namespace
