// Opening, showing and saving programs as the user does it, through the
// main window, its program window and the program commands.

#include "program_files_fixture.h"

#include "client/mainwindow/ZuiStatusBar.h"

using namespace program_files_test;

namespace {

TEST_F(ProgramFilesTest, AnOpenedExampleShowsItsProceduresMainFirstWithTabsAndHistory) {
  handler->OpenProgramSlot(Example);
  ZuiProgWnd *view = ProgramWindow();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetProgram(), program);
  QComboBox *combo = view->GetComboBox();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemData(0).value<ZenProcedure *>(), program->GetMainProcedure());
  EXPECT_TRUE(combo->itemText(1).contains(QStringLiteral("count_blobs"))) << combo->itemText(1).toStdString();
  EXPECT_EQ(view->GetEditorProcedure(), program->GetMainProcedure());
  EXPECT_GT(view->GetListingEditor()->GetLineCount(), 3);

  ZenProcedure *local = program->FindProcedure("count_blobs", false, false, true);
  ASSERT_NE(local, nullptr);
  view->ShowProcCall(local, nullptr, true, true);
  EXPECT_EQ(view->GetTabBar()->count(), 2);
  EXPECT_EQ(view->GetEditorProcedure(), local);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_TRUE(view->GoBack());
  EXPECT_EQ(view->GetEditorProcedure(), program->GetMainProcedure());
  EXPECT_EQ(view->GetTabBar()->currentIndex(), 0);
  EXPECT_TRUE(view->GoForward());
  EXPECT_EQ(view->GetEditorProcedure(), local);
  EXPECT_FALSE(view->GoForward());
}

TEST_F(ProgramFilesTest, TheHistoryKeepsTheLatestEntriesOnly) {
  handler->OpenProgramSlot(Example);
  ZuiProgWnd *view = ProgramWindow();
  ASSERT_NE(view, nullptr);
  ZenProcedure *local = program->FindProcedure("count_blobs", false, false, true);
  for (int i = 0; i < 40; ++i)
    view->ShowProcCall(i % 2 ? program->GetMainProcedure() : local, nullptr, false, true);
  EXPECT_EQ(view->GetHistory().size(), ZuiProgWnd::HistoryLimit);
  EXPECT_EQ(view->GetHistoryPos(), ZuiProgWnd::HistoryLimit - 1);
}

TEST_F(ProgramFilesTest, SavedProgramsReadBackInBothFileFormsAndEncodings) {
  handler->OpenProgramSlot(Example);
  ZenProcedure *mainProc = program->GetMainProcedure();
  ASSERT_NE(mainProc->AddLineFromText("* Gr\xc3\xb6\xc3\x9f" "e in \xc2\xb5m", 0), nullptr);
  const std::vector<std::string> names = ProcedureNames();
  const std::string comment = mainProc->GetLine(0)->GetText();
  struct Case {
    const char *file;
    bool utf8;
  };
  for (const Case &c : {Case{"utf8.zeph", true}, Case{"native.zeph", false}, Case{"utf8.dev", true},
                        Case{"native.dev", false}}) {
    SCOPED_TRACE(c.file);
    {
      ZuiSettingsStore store;
      WriteSettingValue(store, QStringLiteral("SaveProgEncodingIsUtf8"), c.utf8, false);
    }
    const QString target = QString::fromStdString(dir.File(c.file));
    SaveDialogAnswers(target);
    QString shown;
    AnswerNextMessageBox(QMessageBox::Ok, &shown);
    handler->SaveProgramAsSlot();
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_EQ(QString::fromStdString(program->GetFileNameOrName(false)), target);
    EXPECT_FALSE(program->IsModified());
    ZuiProgramFiles::ReplaceContent(program, [this] { program->Clear(); });
    AnswerNextMessageBox(QMessageBox::Ok, &shown);
    handler->OpenProgramSlot(target);
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_EQ(ProcedureNames(), names);
    mainProc = program->GetMainProcedure();
    EXPECT_EQ(mainProc->GetLine(0)->GetText(), comment);
    EXPECT_EQ(ProgramWindow()->GetComboBox()->count(), static_cast<int>(names.size()));
  }
}

TEST_F(ProgramFilesTest, ANewProgramIsEmptyAndSavingAsGivesItTheChosenName) {
  handler->OpenProgramSlot(Example);
  handler->NewProgramSlot();
  EXPECT_EQ(program->GetProcedureCount(), 1u);
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("unnamed - "))) << window->windowTitle().toStdString();
  const QString target = QString::fromStdString(dir.File("fresh"));
  program->GetMainProcedure()->MarkModified();
  SaveDialogAnswers(target);
  handler->SaveSlot(); // no file yet: asks for one
  EXPECT_TRUE(QFile::exists(target + QStringLiteral(".zeph")));
  EXPECT_FALSE(program->IsModified());
}

TEST_F(ProgramFilesTest, TheTitleShowsAChangeUntilTheProgramIsSaved) {
  const QString file = Copy(Example, "title.zeph");
  handler->OpenProgramSlot(file);
  EXPECT_EQ(window->windowTitle(), file + QStringLiteral(" - Zephrel"));
  program->GetMainProcedure()->MarkModified();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), file + QStringLiteral(" * - Zephrel"));
  window->GetForm()->actionSave->trigger();
  EXPECT_EQ(window->windowTitle(), file + QStringLiteral(" - Zephrel"));
}

TEST_F(ProgramFilesTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("first"))));
  const QString file = Copy(Example, "first/failing.zeph");
  handler->OpenProgramSlot(file);
  program->GetMainProcedure()->MarkModified();
  // The directory moves away under the program: the writer cannot make
  // its file where the program's name points.
  ASSERT_TRUE(QDir().rename(QString::fromStdString(dir.File("first")), QString::fromStdString(dir.File("moved"))));
  const std::string old = dir.File("moved/failing.zeph");
  const std::string before = file_test::ReadText(old);
  QString shown;
  AnswerNextMessageBox(QMessageBox::Cancel, &shown);
  handler->SaveSlot();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Error while saving program file"))) << shown.toStdString();
  EXPECT_TRUE(program->IsModified());
  EXPECT_EQ(file_test::ReadText(old), before);
  EXPECT_EQ(QString::fromStdString(program->GetFileNameOrName(false)), file);
  EXPECT_EQ(window->windowTitle(), file + QStringLiteral(" * - Zephrel"));

  // "Save As..." after the failure writes under the name chosen then.
  const QString other = QString::fromStdString(dir.File("rescued.zeph"));
  SaveDialogAnswers(other);
  AnswerNextMessageBox(QMessageBox::Save, nullptr);
  handler->SaveSlot();
  EXPECT_FALSE(program->IsModified());
  EXPECT_EQ(QString::fromStdString(program->GetFileNameOrName(false)), other);
  EXPECT_NE(file_test::ReadText(other.toStdString()).find("count_blobs"), std::string::npos);
}

TEST_F(ProgramFilesTest, SaveAsReplacesAnotherFileOnlyWhenConfirmed) {
  handler->OpenProgramSlot(Example);
  const QString other = QString::fromStdString(dir.File("other.zeph"));
  file_test::WriteText(other.toStdString(), "someone's program");
  SaveDialogAnswers(other);
  AnswerNextMessageBox(QMessageBox::Cancel, nullptr);
  handler->SaveProgramAsSlot();
  EXPECT_EQ(file_test::ReadText(other.toStdString()), "someone's program");
  EXPECT_EQ(QString::fromStdString(program->GetFileNameOrName(false)), Example);
  AnswerNextMessageBox(QMessageBox::Yes, nullptr);
  handler->SaveProgramAsSlot();
  EXPECT_NE(file_test::ReadText(other.toStdString()).find("count_blobs"), std::string::npos);
  EXPECT_EQ(QString::fromStdString(program->GetFileNameOrName(false)), other);
}

TEST_F(ProgramFilesTest, SaveAsksBeforeOverwritingAFileChangedOutside) {
  const QString file = Copy(Example, "outside.zeph");
  handler->OpenProgramSlot(file);
  program->GetMainProcedure()->MarkModified();
  file_test::WriteText(file.toStdString(), "changed outside");
  QFile touched(file);
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
  touched.close();
  QString shown;
  AnswerNextMessageBox(QMessageBox::No, &shown);
  handler->SaveSlot();
  EXPECT_TRUE(shown.contains(QStringLiteral("modified outside"))) << shown.toStdString();
  EXPECT_EQ(file_test::ReadText(file.toStdString()), "changed outside");
  EXPECT_TRUE(program->IsModified());
  AnswerNextMessageBox(QMessageBox::Yes, nullptr);
  handler->SaveSlot();
  EXPECT_NE(file_test::ReadText(file.toStdString()).find("count_blobs"), std::string::npos);
  EXPECT_FALSE(program->IsModified());
}

TEST_F(ProgramFilesTest, TheRecentListPutsTheLatestFirstAndKeepsRecentNumEntries) {
  {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("RecentNum"), 3, false);
  }
  QStringList files;
  for (int i = 0; i < 4; ++i)
    files << Copy(Example, "recent" + std::to_string(i) + ".zeph");
  for (const QString &file : files)
    handler->OpenProgramSlot(file);
  EXPECT_EQ(RecentPrograms(), (QStringList{files[3], files[2], files[1]}));
  handler->OpenProgramSlot(files[1]);
  EXPECT_EQ(RecentPrograms(), (QStringList{files[1], files[3], files[2]}));
  ZuiProgramFiles::AddRecentProgram(QString::fromStdString(dir.File("image.png")));
  EXPECT_EQ(RecentPrograms().size(), 3);
  EXPECT_EQ(ZuiProgramFiles::GetRecentProgramsForMenu(), RecentPrograms());
}

TEST_F(ProgramFilesTest, ADamagedFileShowsTheEnginesErrorAndLeavesTheProgram) {
  handler->OpenProgramSlot(Example);
  const std::vector<std::string> names = ProcedureNames();
  const QString damaged = QString::fromStdString(dir.File("damaged.zeph"));
  file_test::WriteText(damaged.toStdString(), "<?xml version=\"1.0\"?>\n<zephrel><procedure name=\"main\"><body>");
  QString shown;
  AnswerNextMessageBox(QMessageBox::Ok, &shown);
  handler->OpenProgramSlot(damaged);
  EXPECT_FALSE(shown.trimmed().isEmpty());
  EXPECT_EQ(ProcedureNames(), names);
  EXPECT_EQ(QString::fromStdString(program->GetFileNameOrName(false)), Example);
  EXPECT_EQ(ProgramWindow()->GetComboBox()->count(), static_cast<int>(names.size()));
}

TEST_F(ProgramFilesTest, AFileChangedOnDiskIsAskedForOnceAndReloaded) {
  const QString file = Copy(Example, "changed.zeph");
  handler->OpenProgramSlot(file);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // Another editor drops the local procedure.
  std::string text = file_test::ReadText(file.toStdString());
  text = text.substr(0, text.find("<procedure name=\"count_blobs\">")) + "</zephrel>\n";
  const std::string withoutCall = [&] {
    std::string out = text;
    const size_t at = out.find("<l>    count_blobs");
    out.erase(at, out.find("</l>", at) + 5 - at);
    return out;
  }();
  file_test::WriteText(file.toStdString(), withoutCall);
  QFile touched(file);
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
  touched.close();
  ZuiFileChangeHandler *changes = window->GetFileChangeHandler();
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes->GetDialog() != nullptr; }, 5000));
  ZuiFileChangedDlg *dialog = changes->GetDialog();
  QTest::qWait(1500); // a further poll asks nothing new
  EXPECT_EQ(changes->GetDialog(), dialog);
  EXPECT_EQ(changes->GetPending(), QStringList{file});
  dialog->findChild<QPushButton *>(QStringLiteral("ReloadAllButton"))->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(program->GetProcedureCount(), 1u);
  EXPECT_EQ(ProgramWindow()->GetComboBox()->count(), 1);
}

} // namespace

namespace {

TEST_F(ProgramFilesTest, ALockedProcedureIsShownLockedAndUnlocksWithItsPassword) {
  handler->OpenProgramSlot(Example);
  ZenProcedure *local = program->FindProcedure("count_blobs", false, false, true);
  ASSERT_NE(local, nullptr);
  ASSERT_EQ(local->SetPassword("secret", false), 0);
  ASSERT_EQ(local->Lock(true), 0);
  ZuiProgWnd *view = ProgramWindow();
  ZuiProcListingEditorWdg *editor = view->ShowProcCall(local, nullptr, true, true);
  ASSERT_NE(editor, nullptr);
  editor->UpdateListing(ZuiProcListingEditorWdg::ReasonFirstDisplay);
  QCoreApplication::processEvents();
  EXPECT_FALSE(editor->GetForm()->FrameLockedProc->isHidden());
  EXPECT_TRUE(editor->GetForm()->FrameListing->isHidden());
  EXPECT_TRUE(editor->GetForm()->ProcLines->toPlainText().isEmpty());

  ZuiProcListingEditorWdg::SetPasswordAsker([](QWidget *, int, const QString &, QString &password) {
    password = QStringLiteral("secret");
    return true;
  });
  editor->GetForm()->ButtonPassword->click();
  ZuiProcListingEditorWdg::SetPasswordAsker(nullptr);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(local->IsLocked());
  EXPECT_TRUE(editor->GetForm()->FrameLockedProc->isHidden());
  EXPECT_TRUE(editor->GetForm()->ProcLines->toPlainText().contains(QStringLiteral("threshold")));
  // The main procedure in the other tab never was locked.
  EXPECT_TRUE(view->GoBack());
  EXPECT_TRUE(view->GetListingEditor()->GetForm()->FrameLockedProc->isHidden());
}

} // namespace

namespace {

TEST_F(ProgramFilesTest, AModifiedExternalProcedureIsWrittenToItsFile) {
  const std::string path = dir.File("helper.zphp");
  std::unique_ptr<ZenProcedure> procedure(new ZenProcedure(path, "", true));
  ASSERT_TRUE(procedure->IsExternal());
  ASSERT_NE(procedure->AddLineFromText("X := 1", 0), nullptr);
  procedure->MarkModified();
  QStringList framed;
  QObject::connect(handler, &ZuiProgActionHandler::FileAboutToBeSaved, [&](QString name) { framed << name; });
  QObject::connect(handler, &ZuiProgActionHandler::FileSaved, [&](QString name) { framed << name; });
  handler->SaveProcedure(false, procedure.get());
  EXPECT_NE(file_test::ReadText(path).find("X := 1"), std::string::npos);
  EXPECT_EQ(procedure->GetChangeCounter(), 0);
  EXPECT_EQ(framed, (QStringList{QString::fromStdString(path), QString::fromStdString(path)}));
  // Unmodified: nothing is written again.
  file_test::WriteText(path, "kept");
  handler->SaveProcedure(false, procedure.get());
  EXPECT_EQ(file_test::ReadText(path), "kept");
}

} // namespace

namespace {

TEST_F(ProgramFilesTest, SavingTheProgramIsNotReportedAsAChangeFromOutside) {
  const QString file = Copy(Example, "own.zeph");
  handler->OpenProgramSlot(file);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  program->GetMainProcedure()->MarkModified();
  handler->SaveSlot();
  ASSERT_FALSE(program->IsModified());
  QTest::qWait(2300); // two polls of the tracker
  ZuiFileChangeHandler *changes = window->GetFileChangeHandler();
  EXPECT_EQ(changes->GetDialog(), nullptr);
  EXPECT_TRUE(changes->GetPending().isEmpty());
}

} // namespace

namespace {

bool WaitUntil(const std::function<bool()> &done) { return exec_gui_test::WaitUntil(done, 20000); }

/// Run and Step Over act on the shown program through the execution thread.
TEST_F(ProgramFilesTest, RunAndStepFromTheMenusExecuteTheShownProgram) {
  handler->OpenProgramSlot(Example);
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ASSERT_NE(execution, nullptr);
  std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0);
  ASSERT_EQ(execution->GetCurrentRootInst(), instance.get());

  QAction *step = window->findChild<QAction *>(QStringLiteral("actionStep"));
  ASSERT_NE(step, nullptr);
  ASSERT_TRUE(step->isEnabled());
  // Both flags are clear before the execution thread takes the command as
  // well: the step is over once the window has shown its stop.
  const int stops = window->GetStatusBar()->GetStopsCount();
  step->trigger();
  ASSERT_TRUE(WaitUntil([&] {
    return window->GetStatusBar()->GetStopsCount() > stops && !execution->IsExecuting() && !execution->IsRunning();
  }));
  ZenProcCall *call = instance->GetInnermostCall();
  ASSERT_NE(call, nullptr);
  EXPECT_GT(call->GetCurrentLineIndex(), 0);
  EXPECT_NE(instance->GetStopMode(), ZenExecInst::StopEnd);

  window->findChild<QAction *>(QStringLiteral("actionRun"))->trigger();
  ASSERT_TRUE(WaitUntil([&] { return instance->GetStopMode() == ZenExecInst::StopEnd; }));
  ASSERT_TRUE(WaitUntil([&] { return !execution->IsRunning(); }));
}

} // namespace
