// Saving procedures and libraries under a chosen name, the questions about
// modified procedures before the window closes, and the confirmations
// before a program is written in the legacy form or with a new protection.

#include "program_files_fixture.h"

#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "execution/ZenEngine.h"

#include <QCheckBox>
#include <QDialog>

using namespace program_files_test;

namespace {

class ProcSaveAsTest : public ProgramFilesTest {
protected:
  void SetUp() override {
    ProgramFilesTest::SetUp();
    QObject::connect(handler, &ZuiProgActionHandler::FileAboutToBeSaved, handler,
                     [this](QString name) { announced << name; });
  }
  /// The save dialog answers these names in turn (then "", cancelling),
  /// choosing `filter` when given.
  void SaveDialogAnswersInTurn(QStringList names, const QString &filter = QString()) {
    auto queue = std::make_shared<QStringList>(std::move(names));
    ZuiFileDialogBackend::Current().saveFileName = [queue, filter](QWidget *, const QString &, const QString &,
                                                                   const QString &, QString *selected,
                                                                   QFileDialog::Options) {
      if (selected && !filter.isEmpty())
        *selected = filter;
      return queue->isEmpty() ? QString() : queue->takeFirst();
    };
  }
  /// A procedure file with one line, opened through the manager.
  ZenProcedure *OpenedProcedureFile(const std::string &name, const std::string &line) {
    const std::string path = dir.File(name);
    {
      std::unique_ptr<ZenProcedure> written(new ZenProcedure(path, "", true));
      EXPECT_NE(written->AddLineFromText(line, 0), nullptr);
      ZenExternProcSaver(written.get(), true, false).Write();
    }
    std::list<ZenProcedure *> opened;
    EXPECT_TRUE(ZenEngine::GetExternProcMngr()->OpenProcedureFile(path, &opened));
    EXPECT_EQ(opened.size(), 1u);
    return opened.empty() ? nullptr : opened.front();
  }
  void TearDown() override {
    // Procedure files of this test leave the manager with their directory.
    ZenEngine::GetExternProcMngr()->CloseAllProcedures();
    ProgramFilesTest::TearDown();
  }
  ZenProcedure *Local() const { return program->FindProcedure("count_blobs", false, false, true); }

  QStringList announced;
};

TEST_F(ProcSaveAsTest, ALocalProcedureSavedAsProgramTakesItsCalleesAndStaysInPlace) {
  handler->OpenProgramSlot(Example);
  const QString target = QString::fromStdString(dir.File("local_copy.zeph"));
  SaveDialogAnswersInTurn({target});
  handler->SaveProcedure(true, Local());
  ASSERT_TRUE(QFile::exists(target));
  ZenProgram copy;
  ZuiProgramFiles::Read(&copy, target);
  EXPECT_NE(copy.FindProcedure("count_blobs", false, false, true), nullptr);
  EXPECT_NE(Local(), nullptr) << "the open program keeps the procedure";
  EXPECT_EQ(announced, QStringList{target});
}

TEST_F(ProcSaveAsTest, ATypedNameGetsTheExtensionOfTheChosenFilter) {
  handler->OpenProgramSlot(Example);
  struct Case {
    const char *filter;
    const char *extension;
    bool directoryQuestion;
  };
  for (const Case &c : {Case{"Zephrel Procedure (*.zphp)", ".zphp", true},
                        Case{"Zephrel 5.0 - 9.0 Procedure (legacy) (*.zpo)", ".zpo", true},
                        Case{"Zephrel Local Procedure (*.zeph)", ".zeph", false},
                        Case{"Zephrel 5.0 - 9.0 Local Procedure (legacy) (*.dev)", ".dev", false}}) {
    SCOPED_TRACE(c.extension);
    announced.clear();
    const QString typed = QString::fromStdString(dir.File("typed"));
    SaveDialogAnswersInTurn({typed}, QLatin1String(c.filter));
    if (c.directoryQuestion)
      AnswerNextMessageBox(QMessageBox::Cancel, nullptr); // writes nothing
    handler->SaveProcedure(true, Local());
    EXPECT_EQ(announced, QStringList{typed + QLatin1String(c.extension)});
  }
}

TEST_F(ProcSaveAsTest, ALocalProcedureSavedAsProcedureFileBecomesANewExternalProcedure) {
  handler->OpenProgramSlot(Example);
  const QString target = QString::fromStdString(dir.File("blob_helper.zphp"));
  SaveDialogAnswersInTurn({target});
  QString asked;
  AnswerNextMessageBox(QMessageBox::No, &asked); // the directory stays unlisted
  handler->SaveProcedure(true, Local());
  EXPECT_TRUE(asked.contains(QStringLiteral("is not in the list of external procedure directories"))) << asked.toStdString();
  ASSERT_TRUE(QFile::exists(target));
  EXPECT_NE(Local(), nullptr);
  ZenProcedure *created = ZenEngine::GetExternProcMngr()->FindProcedure(target.toStdString(), "blob_helper");
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsExternal());
}

TEST_F(ProcSaveAsTest, AnExternalProcedureMovesToTheNewFileAndIsNamedAfterIt) {
  ZenProcedure *procedure = OpenedProcedureFile("helper.zphp", "X := 1");
  ASSERT_NE(procedure, nullptr);
  ASSERT_NE(procedure->AddLineFromText("Y := 2", 1), nullptr);
  procedure->MarkModified();
  const QString target = QString::fromStdString(dir.File("moved.v2.zphp"));
  SaveDialogAnswersInTurn({target});
  AnswerNextMessageBox(QMessageBox::No, nullptr);
  handler->SaveProcedure(true, procedure);
  EXPECT_EQ(procedure->GetName(), "moved");
  EXPECT_EQ(procedure->GetFilePath(), target.toStdString());
  EXPECT_EQ(procedure->GetChangeCounter(), 0);
  const std::string text = file_test::ReadText(target.toStdString());
  EXPECT_NE(text.find("Y := 2"), std::string::npos);
}

TEST_F(ProcSaveAsTest, AFailedSaveAsLeavesTheProcedureOnItsOwnFile) {
  ZenProcedure *procedure = OpenedProcedureFile("stays.zphp", "X := 1");
  ASSERT_NE(procedure, nullptr);
  const std::string before = procedure->GetFilePath();
  // Not an identifier: the procedure cannot be named after this file.
  const QString bad = QString::fromStdString(dir.File("2nd-try.zphp"));
  SaveDialogAnswersInTurn({bad});
  QString shown;
  AnswerNextMessageBox(QMessageBox::No, nullptr); // directory question
  AnswerNextMessageBox(QMessageBox::Ok, &shown);
  handler->SaveProcedure(true, procedure);
  EXPECT_FALSE(QFile::exists(bad));
  EXPECT_EQ(procedure->GetFilePath(), before);
  EXPECT_EQ(procedure->GetName(), "stays");
  EXPECT_TRUE(shown.contains(QStringLiteral("Select a different file name for saving"))) << shown.toStdString();
}

TEST_F(ProcSaveAsTest, ALibrarySavedAsGetsTheLibraryExtensionAndItsNewPath) {
  std::unique_ptr<ZenProcLibrary> library(new ZenProcLibrary(dir.File("tools.zppl"), true));
  ZenProcedure *first = library->AddProcedure("first");
  ASSERT_NE(first->AddLineFromText("X := 1", 0), nullptr);
  const QString typed = QString::fromStdString(dir.File("tools_copy"));
  SaveDialogAnswersInTurn({typed});
  handler->SaveProcLibrary(true, library.get(), nullptr);
  const QString written = typed + QStringLiteral(".zppl");
  EXPECT_EQ(announced, QStringList{written});
  ASSERT_TRUE(QFile::exists(written));
  EXPECT_EQ(library->GetFilePath(), written.toStdString());
  EXPECT_NE(file_test::ReadText(written.toStdString()).find("X := 1"), std::string::npos);
  // Its own file again: the same as Save, which writes nothing unmodified.
  announced.clear();
  SaveDialogAnswersInTurn({written});
  AnswerNextMessageBox(QMessageBox::Yes, nullptr); // replace the existing file
  handler->SaveProcLibrary(true, library.get(), nullptr);
  EXPECT_TRUE(announced.isEmpty());
}

TEST_F(ProcSaveAsTest, TheModifiedProceduresQuestionListsEightAndCountsTheRest) {
  auto entries = [](int n, const char *stem) {
    QList<QPair<QString, QString>> list;
    for (int i = 0; i < n; ++i)
      list.append({QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(i), QStringLiteral("/p/%1.zphp").arg(i)});
    return list;
  };
  struct Case {
    int libraries;
    int procedures;
    const char *heading;
    const char *more;
  };
  for (const Case &c : {Case{8, 0, "The following external procedure libraries have been modified:", nullptr},
                        Case{9, 0, "The following external procedure libraries have been modified:",
                             "(1 more not displayed)"},
                        Case{0, 10, "The following external procedures have been modified:", "(2 more not displayed)"},
                        Case{1, 1, "The following external procedure libraries and procedureshave been modified:",
                             nullptr}}) {
    const QString text = ZuiProgActionHandler::ModifiedProceduresText(entries(c.libraries, "lib"),
                                                                      entries(c.procedures, "proc"), QString());
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.startsWith(QLatin1String(c.heading)));
    EXPECT_EQ(text.count(QStringLiteral("     ")), std::min(c.libraries, 8) + std::min(c.procedures, 8));
    EXPECT_EQ(text.contains(QStringLiteral("more not displayed")), c.more != nullptr);
    if (c.more)
      EXPECT_TRUE(text.contains(QLatin1String(c.more)));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Do you want to save the changes?")));
  }
  EXPECT_TRUE(ZuiProgActionHandler::ModifiedProceduresText({}, {}, QString()).isEmpty());
  EXPECT_TRUE(ZuiProgActionHandler::ModifiedProceduresText({}, entries(1, "p"), QStringLiteral("Reason."))
                  .contains(QStringLiteral("\nReason.\nSave your changes before proceeding.\n")));
}

TEST_F(ProcSaveAsTest, QuittingAsksForModifiedProceduresAndCancelKeepsTheWindow) {
  ZenProcedure *procedure = OpenedProcedureFile("asked.zphp", "X := 1");
  ASSERT_NE(procedure, nullptr);
  ASSERT_NE(procedure->AddLineFromText("Z := 3", 1), nullptr);
  procedure->MarkModified();
  QString asked;
  AnswerNextMessageBox(QMessageBox::Cancel, &asked);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(asked.contains(QStringLiteral("asked"))) << asked.toStdString();
  EXPECT_TRUE(asked.startsWith(QStringLiteral("The following external procedures have been modified:")));

  // Save writes it, and nothing stops the caller any more.
  AnswerNextMessageBox(QMessageBox::Save, nullptr);
  EXPECT_FALSE(handler->AskSaveModifiedProcedures(QString(), QString()));
  EXPECT_NE(file_test::ReadText(dir.File("asked.zphp")).find("Z := 3"), std::string::npos);
  EXPECT_EQ(procedure->GetChangeCounter(), 0);
}

/// Answers the next protection save dialog: accepted after ticking the
/// box, or cancelled.
void AnswerProtectionDialog(bool accept, bool *sawTicked) {
  auto *timer = new QTimer;
  PendingAnswers().append(timer);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, accept, sawTicked] {
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->findChild<QCheckBox *>(QStringLiteral("AcceptCheck")))
      return;
    auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("AcceptCheck"));
    if (sawTicked)
      *sawTicked = check->isChecked();
    if (accept) {
      if (!check->isChecked())
        check->click();
      dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    } else {
      dialog->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    }
    timer->stop();
    timer->deleteLater();
  });
  timer->start();
}

TEST_F(ProcSaveAsTest, AProgramWithTheObsoleteProtectionIsSavedOnlyAfterConfirmation) {
  const QString file = Copy(Example, "protected.zeph");
  handler->OpenProgramSlot(file);
  program->GetMainProcedure()->SetLegacyProtection(true);
  ASSERT_TRUE(program->UsesLegacyProtection());
  program->GetMainProcedure()->MarkModified();
  file_test::WriteText(file.toStdString(), "untouched");
  AnswerProtectionDialog(false, nullptr);
  handler->SaveSlot();
  EXPECT_EQ(file_test::ReadText(file.toStdString()), "untouched");
  EXPECT_TRUE(program->IsModified());

  AnswerProtectionDialog(true, nullptr);
  AnswerNextMessageBox(QMessageBox::Yes, nullptr); // the file changed outside
  handler->SaveSlot();
  EXPECT_NE(file_test::ReadText(file.toStdString()), "untouched");
  EXPECT_FALSE(program->IsModified());
}

TEST_F(ProcSaveAsTest, AProgramTheLegacyFormCannotHoldAsksForAnotherName) {
  handler->OpenProgramSlot(Example);
  const QString file = QString::fromStdString(dir.File("legacy.dev"));
  SaveDialogAnswersInTurn({file});
  handler->SaveProgramAsSlot();
  ASSERT_TRUE(QFile::exists(file));
  // Waiting for threads is beyond the legacy form.
  ASSERT_NE(program->GetMainProcedure()->AddLineFromText("par_join (ThreadIDs)", 0), nullptr);
  std::vector<int32_t> reasons;
  ASSERT_TRUE(program->CheckLegacySave(reasons, false));
  program->GetMainProcedure()->MarkModified();
  const std::string before = file_test::ReadText(file.toStdString());
  QString shown;
  AnswerNextMessageBox(QMessageBox::Cancel, &shown);
  handler->SaveSlot();
  EXPECT_TRUE(shown.contains(QStringLiteral("Do you want to select a different file name?"))) << shown.toStdString();
  EXPECT_EQ(file_test::ReadText(file.toStdString()), before);

  // Yes: the dialog, whose filters lack the legacy form; a new name in the
  // current form is written.
  QString filters;
  const QString target = QString::fromStdString(dir.File("now_xml"));
  ZuiFileDialogBackend::Current().saveFileName = [&](QWidget *, const QString &, const QString &,
                                                     const QString &offered, QString *, QFileDialog::Options) {
    filters = offered;
    return target;
  };
  AnswerNextMessageBox(QMessageBox::Yes, nullptr);
  handler->SaveSlot();
  EXPECT_FALSE(filters.contains(QStringLiteral("*.dev"))) << filters.toStdString();
  EXPECT_TRUE(QFile::exists(target + QStringLiteral(".zeph")));
}

} // namespace
