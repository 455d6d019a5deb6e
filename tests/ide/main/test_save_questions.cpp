// The save question for modified external procedures answers "saved" only
// after a save that succeeded.
#include "ZuiExternProcSaveQuestions.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "temp_dir_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class SaveQuestions : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    SetSaveQuestion(nullptr);
    SetExternProcSaver(nullptr);
    procedure.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  void Answer(ZuiSaveChoice::Button button, bool all = false) {
    SetSaveQuestion([=](const QString &text) {
      asked = text;
      return ZuiSaveChoice{button, all};
    });
  }
  ZenProcedure *Procedure(const std::string &path) {
    procedure.reset(new ZenProcedure(path, "", true));
    procedure->AddLineFromText("Out := In + 1", 0);
    return procedure.get();
  }

  file_test::TempDir dir;
  std::unique_ptr<ZenProcedure> procedure;
  QString asked;
};

TEST_F(SaveQuestions, SaveAnswersSavedOnlyWhenTheFileWasWritten) {
  Answer(ZuiSaveChoice::Save);
  ZenProcedure *saved = Procedure(dir.File("ok.zphp"));
  EXPECT_EQ(ZenExternProcMngr::AnswerSaved, AskSaveModifiedExternProc(saved, nullptr));
  EXPECT_TRUE(std::filesystem::exists(dir.File("ok.zphp")));
  EXPECT_TRUE(asked.startsWith(QStringLiteral("The external procedure ok (")));

  ZenProcedure *unwritable = Procedure(dir.File("missing/dir/no.zphp"));
  EXPECT_EQ(ZenExternProcMngr::AnswerKeep, AskSaveModifiedExternProc(unwritable, nullptr))
      << "a failed save keeps the procedure with its changes";
}

TEST_F(SaveQuestions, OtherAnswersAndApplyToAll) {
  int saves = 0;
  SetExternProcSaver([&](ZenProcedure *, ZenProcLibrary *, QString *) { return ++saves, true; });
  ZenProcedure *p = Procedure(dir.File("p.zphp"));
  Answer(ZuiSaveChoice::Keep);
  EXPECT_EQ(ZenExternProcMngr::AnswerKeep, AskSaveModifiedExternProc(p, nullptr));
  Answer(ZuiSaveChoice::Discard, true);
  EXPECT_EQ(ZenExternProcMngr::AnswerDiscard, AskSaveModifiedExternProc(p, nullptr));
  EXPECT_EQ(ZenExternProcMngr::AnswerDiscard, ZenExternProcMngr::Instance()->GetStandingAnswer());
  EXPECT_EQ(0, saves);
  EXPECT_EQ(ZenExternProcMngr::AnswerDiscard, AskSaveModifiedExternProc(nullptr, nullptr));
}

TEST_F(SaveQuestions, EmptyLibraryIsKeptNotReportedAsSaved) {
  Answer(ZuiSaveChoice::Save);
  ZenProcLibrary library(dir.File("empty.zppl"));
  EXPECT_EQ(ZenExternProcMngr::AnswerKeep, AskSaveModifiedExternProc(nullptr, &library));
  EXPECT_FALSE(std::filesystem::exists(dir.File("empty.zppl")));
}

} // namespace
