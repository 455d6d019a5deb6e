// Reading one procedure file into its external procedure.
#include "proc_reader_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/files/ZenLoaderBase.h"

#include <memory>

using namespace proc_reader_test;

namespace {

class ProcFileReader : public ReaderTest {
protected:
  /// An external procedure of `file` in the test directory, unread.
  ZenProcedure *Procedure(const std::string &file) {
    procedures.emplace_back(new ZenProcedure(dir.File(file), "", false));
    return procedures.back().get();
  }
  static int Read(ZenProcedure *procedure) {
    ZenExternProcLoader loader(procedure);
    return loader.Read();
  }
  static int LoadState(ZenProcedure *procedure) {
    return procedure->GetExternProcDescr()->GetLoadState();
  }

  std::vector<std::unique_ptr<ZenProcedure>> procedures;
};

TEST_F(ProcFileReader, ReadsInterfaceBodyAndTimeToLoadState8) {
  WriteText(dir.File("add_one.zphp"),
            Document(ProcElement("add_one", {"Out := In + 1", "#done"})));
  ZenProcedure *procedure = Procedure("add_one.zphp");

  EXPECT_EQ(Read(procedure), 0);
  EXPECT_EQ(LoadState(procedure), 8);
  EXPECT_TRUE(procedure->IsReady());
  EXPECT_EQ(LineTexts(procedure),
            (std::vector<std::string>{"Out := In + 1", "done"}));
  EXPECT_EQ(procedure->GetParamCount(2), 1u);
  EXPECT_EQ(procedure->GetParamCount(3), 1u);
  EXPECT_NE(procedure->GetExternProcDescr()->GetFileTime(), 0);
  EXPECT_FALSE(procedure->IsPrivate());
}

TEST_F(ProcFileReader, FirstElementOnlyAndTheFileGivesTheName) {
  WriteText(dir.File("mine.zph"),
            Document(ProcElement("theirs", {"A := 1"},
                                 " access=\"local\"") +
                     ProcElement("second", {"B := 2", "C := 3"})));
  ZenProcedure *procedure = Procedure("mine.zph");

  EXPECT_EQ(Read(procedure), 0);
  EXPECT_EQ(procedure->GetName(), "mine");
  EXPECT_EQ(LineTexts(procedure), (std::vector<std::string>{"A := 1"}));
  EXPECT_TRUE(procedure->IsPrivate());
}

TEST_F(ProcFileReader, OtherExtensionsReadNothing) {
  WriteText(dir.File("notes.txt"), Document(ProcElement("notes", {"A := 1"})));
  ZenProcedure *procedure = Procedure("notes.txt");

  EXPECT_EQ(Read(procedure), 1);
  EXPECT_EQ(LoadState(procedure), 1);
  EXPECT_EQ(procedure->GetLineCount(), 0u);
}

TEST_F(ProcFileReader, InaccessibleCaseTwinIsLeftUnread) {
  WriteText(dir.File("twin.zphp"), Document(ProcElement("twin", {"A := 1"})));
  ZenProcedure *procedure = Procedure("twin.zphp");
  procedure->GetExternProcDescr()->SetPathClashMark(1);

  EXPECT_EQ(Read(procedure), 0);
  EXPECT_EQ(LoadState(procedure), 0);
  EXPECT_EQ(procedure->GetLineCount(), 0u);
  EXPECT_TRUE(procedure->ArePartsCreated());
}

TEST_F(ProcFileReader, FailuresRaiseTheirCodes) {
  struct Case {
    const char *file;
    const char *content; // null: no file at all
    int code;
  } cases[] = {
      {"missing.zphp", nullptr, 21040},
      {"broken.zphp", "<?xml version=\"1.0\"?>\n<zephrel><procedure name=",
       21020},
      {"tiny.zphp", "<a/>", 21025},
      {"empty_doc.zphp",
       "<?xml version=\"1.0\"?>\n<zephrel file_version=\"1.2\"></zephrel>",
       21025},
      {"bad-name.zphp", "", 21044},
      {"1st.zphp", "", 21044},
  };
  for (const Case &c : cases) {
    if (c.content)
      WriteText(dir.File(c.file), c.content);
    ZenProcedure *procedure = Procedure(c.file);
    EXPECT_EQ(CodeOf([&] { Read(procedure); }), c.code) << c.file;
    EXPECT_NE(LoadState(procedure), 8) << c.file;
  }
}

} // namespace
