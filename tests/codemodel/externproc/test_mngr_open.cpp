// Opening and closing procedure files and libraries, and the save prompt
// with its hooks and the standing answer.

#include "mngr_test_support.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/ZbException.h"

#include <algorithm>
#include <memory>

using mngr_test::MngrTest;
using mngr_test::Recorder;

namespace {

class OpenFiles : public MngrTest {};

/// Prompts answered from a script; counts saves.
class SavePrompt : public MngrTest {
protected:
  /// An opened procedure file (its file does not exist), modified.
  ZenProcedure *OpenModified(const std::string &name) {
    std::list<ZenProcedure *> out;
    Mngr()->OpenProcedureFile(root + name + ".zphp", &out);
    EXPECT_EQ(out.size(), 1u);
    ZenProcedure *procedure = out.empty() ? nullptr : out.front();
    if (procedure)
      procedure->MarkModified();
    return procedure;
  }
  void AskWith(int answer) {
    Mngr()->SetAskHook([this, answer](ZenProcedure *p, ZenProcLibrary *l) {
      asked.push_back(p ? static_cast<const void *>(p) : l);
      return answer;
    });
  }
  void SaveWith(bool succeeds) {
    Mngr()->SetSaveHook([this, succeeds](ZenProcedure *p, ZenProcLibrary *l) {
      ++saves;
      if (succeeds && p)
        p->ClearModified();
      if (succeeds && l)
        l->ClearModified();
      return succeeds;
    });
  }
  bool IsKnown(ZenProcedure *procedure) {
    std::list<ZenProcedure *> all;
    Mngr()->GetAllProcedures(all);
    return std::find(all.begin(), all.end(), procedure) != all.end();
  }

  std::vector<const void *> asked;
  int saves = 0;
};

TEST_F(OpenFiles, ProcedureFileIsRegisteredOpenEvenWhenUnreadable) {
  const std::string path = root + "Filter.ZPHP";
  Recorder recorder(Mngr()->GetPublisher());
  std::list<ZenProcedure *> out;
  EXPECT_FALSE(Mngr()->OpenProcedureFile(path, &out));
  ASSERT_EQ(out.size(), 1u);
  ZenProcedure *procedure = out.front();
  EXPECT_EQ(procedure->GetName(), "Filter");
  EXPECT_TRUE(procedure->IsExternal());
  EXPECT_TRUE(procedure->IsOpen());
  EXPECT_TRUE(procedure->HasLoadError());
  EXPECT_EQ(Mngr()->FindProcedure(path, ""), procedure);
  // Paths compare exactly.
  EXPECT_EQ(Mngr()->FindProcedure(root + "filter.ZPHP", "Filter"), nullptr);
  EXPECT_EQ(recorder.kinds.back(), 1072);
  EXPECT_EQ(recorder.objects.back(), procedure);

  recorder.Clear();
  std::list<ZenProcedure *> again;
  EXPECT_TRUE(Mngr()->OpenProcedureFile(path, &again));
  EXPECT_EQ(again, out);
  EXPECT_TRUE(recorder.kinds.empty());
}

TEST_F(OpenFiles, KnownSearchPathProcedureOnlyBecomesOpen) {
  const std::string file = File("procs/a.zphp");
  Mngr()->GetSourceData(root + "procs", 2, true, nullptr, nullptr);
  ZenProcedure *known = Mngr()->FindProcedure(file, "");
  ASSERT_NE(known, nullptr);
  EXPECT_FALSE(known->IsOpen());
  std::list<ZenProcedure *> out;
  EXPECT_TRUE(Mngr()->OpenProcedureFile(file, &out));
  EXPECT_EQ(out, std::list<ZenProcedure *>{known});
  EXPECT_TRUE(known->IsOpen());

  // Still in a search path: closing only takes the open flag.
  EXPECT_FALSE(Mngr()->CloseProcedure(known, true));
  EXPECT_FALSE(known->IsOpen());
  EXPECT_EQ(Mngr()->FindProcedure(file, ""), known);
}

TEST_F(OpenFiles, OtherExtensionsAreIgnored) {
  Recorder recorder(Mngr()->GetPublisher());
  for (const char *name : {"notes.txt", "noext", "prog.zeph"})
    EXPECT_TRUE(Mngr()->OpenProcedureFile(root + name, nullptr)) << name;
  std::list<ZenProcedure *> all;
  Mngr()->GetAllProcedures(all);
  EXPECT_TRUE(all.empty());
  EXPECT_TRUE(recorder.kinds.empty());
}

TEST_F(OpenFiles, LibrariesAreFoundByExactPath) {
  auto *a = new ZenProcLibrary(Dir("a") + "tools.zppl", false);
  auto *b = new ZenProcLibrary(Dir("b") + "tools.zppl", false);
  EXPECT_EQ(Mngr()->FindLibrary(root + "a/tools.zppl", ""), a);
  EXPECT_EQ(Mngr()->FindLibrary(root + "b/tools.zppl", "tools"), b);
  EXPECT_EQ(Mngr()->FindLibrary(root + "c/tools.zppl", ""), nullptr);
  EXPECT_EQ(Mngr()->GetLibraries().size(), 2u);

  // A known library is only marked open.
  std::list<ZenProcedure *> out;
  EXPECT_TRUE(Mngr()->OpenProcedureFile(root + "a/tools.zppl", &out));
  EXPECT_TRUE(a->IsOpen());
  EXPECT_TRUE(out.empty());

  // A second object for a registered path replaces the first.
  Recorder recorder(Mngr()->GetPublisher());
  auto *replacement = new ZenProcLibrary(root + "b/tools.zppl", false);
  EXPECT_EQ(Mngr()->FindLibrary(root + "b/tools.zppl", ""), replacement);
  EXPECT_EQ(Mngr()->GetLibraries().size(), 2u);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1136, 1135}));
}

TEST_F(SavePrompt, AnswersOfTheAskHook) {
  struct Case {
    int answer;
    bool saveHookSucceeds;
    bool closed;
    int saves;
  } cases[] = {
      {2, true, true, 0},   // discard
      {3, true, false, 0},  // keep open
      {1, true, true, 1},   // prompt said save: the save hook writes it
      {1, false, false, 1}, // ... and when that fails it stays
      {7, true, false, 0},  // nonsense keeps it
  };
  int n = 0;
  for (const Case &c : cases) {
    saves = 0;
    asked.clear();
    AskWith(c.answer);
    SaveWith(c.saveHookSucceeds);
    ZenProcedure *procedure = OpenModified("p" + std::to_string(n++));
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(Mngr()->CloseProcedure(procedure, true), c.closed) << c.answer;
    EXPECT_EQ(asked, std::vector<const void *>{procedure}) << c.answer;
    EXPECT_EQ(saves, c.saves) << c.answer;
    if (!c.closed) {
      EXPECT_TRUE(IsKnown(procedure));
      EXPECT_TRUE(procedure->IsOpen());
    }
  }
}

TEST_F(SavePrompt, UnmodifiedOrNotAskedClosesWithoutPrompt) {
  AskWith(3);
  std::list<ZenProcedure *> out;
  Mngr()->OpenProcedureFile(root + "plain.zphp", &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(Mngr()->CloseProcedure(out.front(), true));
  ZenProcedure *modified = OpenModified("changed");
  EXPECT_TRUE(Mngr()->CloseProcedure(modified, false));
  EXPECT_TRUE(asked.empty());
}

TEST_F(SavePrompt, SavedIsNeverAnsweredWithoutASave) {
  ZenProcedure *procedure = OpenModified("p");
  // Standing answer "save" but nobody to save: the file stays open.
  Mngr()->SetStandingAnswer(1);
  EXPECT_EQ(Mngr()->AskKeepModified(nullptr, procedure), 3);
  EXPECT_FALSE(Mngr()->CloseProcedure(procedure, true));
  EXPECT_TRUE(IsKnown(procedure));
  EXPECT_TRUE(procedure->IsOpen());
  // A prompt that answers "saved" without saving, and no save hook.
  Mngr()->ClearStateFlag();
  AskWith(1);
  EXPECT_FALSE(Mngr()->CloseProcedure(procedure, true));
  EXPECT_TRUE(IsKnown(procedure));
  // Once a save hook writes it, it goes.
  SaveWith(true);
  EXPECT_TRUE(Mngr()->CloseProcedure(procedure, true));
  EXPECT_EQ(saves, 1);
}

TEST_F(SavePrompt, WithoutHooksItIsDiscarded) {
  ZenProcedure *procedure = OpenModified("p");
  EXPECT_EQ(Mngr()->AskKeepModified(nullptr, procedure), 2);
  Mngr()->SetStandingAnswer(3);
  EXPECT_EQ(Mngr()->AskKeepModified(nullptr, procedure), 3);
  // Values beyond the answers leave the standing answer alone.
  Mngr()->SetStandingAnswer(4);
  Mngr()->SetStandingAnswer(-1);
  EXPECT_EQ(Mngr()->GetStandingAnswer(), 3);
  Mngr()->ClearStateFlag();
  EXPECT_EQ(Mngr()->GetStandingAnswer(), 0);
  EXPECT_TRUE(Mngr()->CloseProcedure(procedure, true));
}

TEST_F(SavePrompt, StandingAnswerAppliesToAllFurtherPrompts) {
  // The first prompt applies "discard" to all.
  Mngr()->SetAskHook([this](ZenProcedure *p, ZenProcLibrary *) {
    asked.push_back(p);
    Mngr()->SetStandingAnswer(2);
    return 2;
  });
  ZenProcedure *first = OpenModified("first");
  ZenProcedure *second = OpenModified("second");
  EXPECT_EQ(Mngr()->CountModifiedProcedures("", false), 2u);
  EXPECT_TRUE(Mngr()->CloseAllProcedures());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(IsKnown(first));
  EXPECT_FALSE(IsKnown(second));
}

TEST_F(SavePrompt, CloseAllKeepsWhatTheStandingAnswerKeeps) {
  Mngr()->SetStandingAnswer(3);
  ZenProcedure *modified = OpenModified("modified");
  std::list<ZenProcedure *> out;
  Mngr()->OpenProcedureFile(root + "plain.zphp", &out);
  auto *library = new ZenProcLibrary(root + "lib.zppl", true);
  ZbAutoRefPtr<ZenProcLibrary> watched(library);
  library->AddChangeCount(1);

  EXPECT_TRUE(Mngr()->CloseAllProcedures());
  std::list<ZenProcedure *> all;
  Mngr()->GetAllProcedures(all);
  EXPECT_EQ(all, std::list<ZenProcedure *>{modified});
  EXPECT_TRUE(modified->IsOpen());
  ASSERT_TRUE(watched.IsValid());
  EXPECT_TRUE(library->IsOpen());
  std::list<ZenProcLibrary *> libraries;
  EXPECT_EQ(Mngr()->CollectModifiedLibraries(libraries, root), 1u);
  EXPECT_EQ(Mngr()->CollectModifiedLibraries(libraries, "/elsewhere/"), 0u);
}

TEST_F(SavePrompt, LibraryIsAskedBeforeProcedure) {
  ZenProcedure *procedure = OpenModified("p");
  auto *library = new ZenProcLibrary(root + "lib.zppl", true);
  library->AddChangeCount(1);
  Mngr()->SetAskHook([this](ZenProcedure *p, ZenProcLibrary *l) {
    asked.push_back(p ? static_cast<const void *>(p) : l);
    return p ? 2 : 3;
  });
  EXPECT_EQ(Mngr()->AskKeepModified(library, procedure), 2);
  EXPECT_EQ(asked, (std::vector<const void *>{library, procedure}));
}

TEST_F(SavePrompt, ModifiedListsFilterByPrefixAndKind) {
  ZenProcedure *procedure = OpenModified("p");
  OpenModified("q");
  std::list<ZenProcedure *> out;
  EXPECT_EQ(Mngr()->CollectModifiedProcedures(out, ""), 2u);
  EXPECT_EQ(Mngr()->CountModifiedProcedures(root + "p", false), 1u);
  EXPECT_EQ(Mngr()->CollectModifiedProcedures(out, root + "p"), 1u);
  EXPECT_EQ(out.front(), procedure);
  // The second of a case conflict is not counted.
  procedure->GetExternProcDescr()->SetPathClashMark(1);
  EXPECT_EQ(Mngr()->CountModifiedProcedures("", true), 1u);
}

TEST_F(OpenFiles, RenamingRekeysTheIndexEntry) {
  std::list<ZenProcedure *> out;
  Mngr()->OpenProcedureFile(root + "old.zphp", &out);
  ZenProcedure *procedure = out.front();
  Mngr()->UpdateProcedureName(procedure, "fresh");
  std::list<ZenProcedure *> named;
  Mngr()->FindProceduresByName("fresh", named);
  EXPECT_EQ(named, out);
  Mngr()->FindProceduresByName("old", named);
  EXPECT_TRUE(named.empty());
  procedure->SetName("fresh");
  Mngr()->ForgetProcedure(procedure);
  Mngr()->FindProceduresByName("fresh", named);
  EXPECT_TRUE(named.empty());
  delete procedure;
}

TEST_F(OpenFiles, StandardPathIsRegisteredSwitchedOff) {
  const char *previous = std::getenv("ZARVIK_SOURCE_DIR");
  const std::string saved = previous ? previous : "";
  setenv("ZARVIK_SOURCE_DIR", (root + "std").c_str(), 1);
  Mngr()->AddStandardProcedurePath();
  if (previous)
    setenv("ZARVIK_SOURCE_DIR", saved.c_str(), 1);
  else
    unsetenv("ZARVIK_SOURCE_DIR");
  const std::list<ZenProcSourceData *> standard = Mngr()->GetSourceList(1);
  ASSERT_EQ(standard.size(), 1u);
  // The mark stays in the path for the settings code to read.
  EXPECT_EQ(standard.front()->path, "- " + root + "std/procedures/");
  EXPECT_TRUE(standard.front()->recursive);
}

TEST_F(OpenFiles, LoadErrorIsKeptAsACopy) {
  std::list<ZenProcedure *> out;
  Mngr()->OpenProcedureFile(root + "p.zphp", &out);
  ZenProcedure *procedure = out.front();
  {
    ZbException error(__FILE__, __LINE__, 21020, std::string("broken"));
    procedure->SetLoadError(error);
  }
  const ZbException *stored = procedure->GetExternProcDescr()->GetLoadError();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetCode(), 21020);
}

} // namespace
