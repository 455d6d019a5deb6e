// The manager's registry of unresolved call lines, rebinding when a
// procedure of their name arrives, and the relay of changes.

#include "mngr_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedureExportProxy.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using mngr_test::MngrTest;
using mngr_test::Recorder;

namespace {

using Kinds = std::vector<int>;

class CallRegistry : public MngrTest {
protected:
  /// A program whose main procedure calls `name`, unresolved.
  ZenProcLineProcedure *AddCall(ZenProgram &program, const std::string &name) {
    auto *line = new ZenProcLineProcedure(ZenOperationId(), name, nullptr);
    program.GetMainProcedure()->GetBody()->InsertLine(line);
    return line;
  }
};

class ChangeRelay : public MngrTest {};

bool Contains(const Kinds &kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST_F(CallRegistry, RegisteringTwiceAndUnregisteringOnceLeavesNone) {
  ZenProcLineProcedure line(ZenOperationId(), "ext", nullptr);
  Recorder recorder(Mngr()->GetPublisher());
  Mngr()->RegisterCallLine(&line);
  Mngr()->RegisterCallLine(&line);
  EXPECT_EQ(Mngr()->GetRegisteredCallLineCount(), 2u);
  Mngr()->UnregisterCallLine(&line);
  EXPECT_FALSE(Mngr()->IsCallLineRegistered(&line));
  EXPECT_EQ(Mngr()->GetRegisteredCallLineCount(), 0u);
  EXPECT_EQ(recorder.kinds, (Kinds{1057, 1057, 1058}));
  EXPECT_EQ(recorder.objects,
            (std::vector<const void *>(3, static_cast<const void *>(&line))));
}

TEST_F(CallRegistry, WaitingLineBindsWhenItsProcedureArrives) {
  ZenProgram program;
  ZenProcLineProcedure *line = AddCall(program, "ext");
  ZenProcLineProcedure *other = AddCall(program, "unrelated");
  ASSERT_TRUE(Mngr()->IsCallLineRegistered(line));
  ASSERT_EQ(line->GetCalledProcedure(), nullptr);

  ZenProcSourceData *record =
      Mngr()->GetSourceData(Dir("procs"), 2, true, nullptr, nullptr);
  ZenProcedure *ext = ReadyProcedure(root + "procs/ext.zphp");
  Recorder recorder(Mngr()->GetPublisher());
  Mngr()->AddProcedureToSource(record, ext);
  EXPECT_EQ(line->GetCalledProcedure(), ext);
  EXPECT_FALSE(Mngr()->IsCallLineRegistered(line));
  EXPECT_TRUE(Mngr()->IsCallLineRegistered(other));
  EXPECT_TRUE(Contains(recorder.kinds, 1058));
  EXPECT_EQ(recorder.kinds.back(), 1072);
  EXPECT_EQ(recorder.objects.back(), ext);
  EXPECT_EQ(record->procedureCount, 1);
  EXPECT_EQ(record->loadedCount, 1);
  EXPECT_EQ(ext->GetSourceRecordCount(), 1u);
}

TEST_F(CallRegistry, InaccessibleCaseConflictDoesNotBind) {
  ZenProgram program;
  ZenProcLineProcedure *line = AddCall(program, "ext");
  ZenProcedure *ext = ReadyProcedure(root + "ext.zphp");
  Mngr()->AddProcedure(ext, true);
  ext->GetExternProcDescr()->SetPathClashMark(1);
  Mngr()->RebindCallLines(ext, -1);
  EXPECT_TRUE(Mngr()->IsCallLineRegistered(line));
  ext->GetExternProcDescr()->SetPathClashMark(-1);
  Mngr()->RebindCallLines(ext, -1);
  EXPECT_EQ(line->GetCalledProcedure(), ext);
}

TEST_F(CallRegistry, ProcedureWithoutWaitingLinesIsNotRead) {
  ZenProgram program;
  AddCall(program, "ext");
  // Its file does not exist: reading it would record a load error.
  auto *lonely = new ZenProcedure(root + "lonely.zphp", "", false);
  Mngr()->AddProcedure(lonely, true);
  Mngr()->RebindCallLines(lonely, -1);
  EXPECT_FALSE(lonely->HasLoadError());
}

// Lines come and go on other threads while the registry is walked.
TEST_F(CallRegistry, RegistryAndCountStandConcurrentUse) {
  ZenProcedure *ext = ReadyProcedure(root + "ext.zphp");
  Mngr()->AddProcedure(ext, true);
  constexpr int Threads = 4, Rounds = 200;
  std::vector<std::unique_ptr<ZenProcLineProcedure>> lines;
  for (int i = 0; i < Threads; ++i)
    lines.push_back(std::make_unique<ZenProcLineProcedure>(ZenOperationId(),
                                                           "waiting", nullptr));
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int i = 0; i < Threads; ++i)
    workers.emplace_back([&, i] {
      while (!go.load())
        std::this_thread::yield();
      for (int round = 0; round < Rounds; ++round) {
        Mngr()->RegisterCallLine(lines[i].get());
        Mngr()->AddChangeCount(ext, 1);
        Mngr()->UnregisterCallLine(lines[i].get());
      }
    });
  go.store(true);
  for (int round = 0; round < Rounds; ++round)
    Mngr()->RebindCallLines(ext, -1);
  for (std::thread &worker : workers)
    worker.join();
  EXPECT_EQ(Mngr()->GetRegisteredCallLineCount(), 0u);
  EXPECT_EQ(Mngr()->GetChangeCount(), Threads * Rounds);
}

TEST_F(ChangeRelay, ChangeCountAndTextChanges) {
  auto *procedure = new ZenProcedure(root + "p.zphp", "", false);
  Mngr()->AddProcedure(procedure, false);
  Recorder recorder(Mngr()->GetPublisher());
  Mngr()->AddChangeCount(procedure, 3);
  Mngr()->SubtractChangeCount(procedure, 1);
  EXPECT_EQ(Mngr()->GetChangeCount(), 2);
  Mngr()->AnnounceTextChange(1093, "/p/old.zppl");
  EXPECT_EQ(recorder.kinds, (Kinds{1056, 1056, 1093}));
  EXPECT_EQ(recorder.objects[0], procedure);
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"/p/old.zppl"});
}

TEST_F(ChangeRelay, ProcedureAndLibraryChangesAreRepeated) {
  std::list<ZenProcedure *> out;
  Mngr()->OpenProcedureFile(root + "p.zphp", &out);
  ZenProcedure *procedure = out.front();
  Recorder recorder(Mngr()->GetPublisher());
  procedure->SetOpen(false);
  EXPECT_EQ(recorder.kinds, Kinds{1088});
  EXPECT_EQ(recorder.objects, std::vector<const void *>{procedure});

  recorder.Clear();
  auto *library = new ZenProcLibrary(root + "lib.zppl", false);
  Mngr()->AnnounceLibraryChange(1134, library);
  delete library;
  EXPECT_EQ(recorder.kinds, (Kinds{1135, 1134, 1136}));
  EXPECT_EQ(recorder.objects,
            (std::vector<const void *>(3, static_cast<const void *>(library))));
}

TEST_F(ChangeRelay, NothingWithoutSubscriberOrWhenSwitchedOff) {
  auto *procedure = new ZenProcedure(root + "p.zphp", "", false);
  Mngr()->AddProcedure(procedure, false);
  Mngr()->AnnounceProcedureChange(1088, procedure); // no subscriber: no work
  Recorder recorder(Mngr()->GetPublisher());
  ZbPublisher::s_globalEnabled.store(false);
  Mngr()->AnnounceProcedureChange(1088, procedure);
  Mngr()->AnnounceTextChange(1093, "x");
  ZbPublisher::s_globalEnabled.store(true);
  EXPECT_TRUE(recorder.kinds.empty());
  Mngr()->GetPublisher().SetEnabled(false);
  Mngr()->AddChangeCount(procedure, 1);
  Mngr()->GetPublisher().SetEnabled(true);
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(Mngr()->GetChangeCount(), 1);
}

TEST_F(ChangeRelay, ExportStandInsAreNotAnnounced) {
  auto *procedure = new ZenProcedure(root + "p.zphp", "", true);
  Mngr()->AddProcedure(procedure, false);
  ZenProcedureExportProxy proxy(procedure);
  Recorder recorder(Mngr()->GetPublisher());
  Mngr()->AnnounceProcedureChange(1088, &proxy);
  Mngr()->AnnounceProcedureChange(1088, procedure);
  EXPECT_EQ(recorder.objects, std::vector<const void *>{procedure});
}

TEST_F(ChangeRelay, BatchesComeInBeginEndPairs) {
  File("procs/a.zphp");
  File("procs/sub/b.zphp");
  Recorder recorder(Mngr()->GetPublisher());
  ZenProcSourceData *record =
      Mngr()->GetSourceData(root + "procs", 2, true, nullptr, nullptr);
  ASSERT_GE(recorder.kinds.size(), 4u);
  EXPECT_EQ(recorder.kinds.front(), 1050);
  EXPECT_EQ(recorder.kinds.back(), 1051);
  EXPECT_EQ(std::count(recorder.kinds.begin(), recorder.kinds.end(), 1072), 2);

  recorder.Clear();
  Mngr()->RescanSearchPaths();
  ASSERT_GE(recorder.kinds.size(), 2u);
  EXPECT_EQ(recorder.kinds.front(), 1059);
  EXPECT_EQ(recorder.kinds.back(), 1060);

  recorder.Clear();
  Mngr()->ReleaseSourceData(record, true, false);
  ASSERT_GE(recorder.kinds.size(), 2u);
  EXPECT_EQ(recorder.kinds.front(), 1052);
  EXPECT_EQ(recorder.kinds.back(), 1053);
}

} // namespace
