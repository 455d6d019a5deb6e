// Loaded files changed outside are reported once per change, by polling or
// by the system's watcher, and the handler asks the reload question once,
// at a moment the user can answer it.

#include "temp_dir_support.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "filetracking/ZuiFileChangeHandler.h"
#include "filetracking/ZuiFileChangedDlg.h"
#include "filetracking/ZuiFileTrackerByHand.h"
#include "filetracking/ZuiFileTrackerSys.h"
#include "gui/ZuiExternProcLink.h"

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

/// Stands in for the execution manager's two signals.
class FakeExecution : public QObject {
  Q_OBJECT
signals:
  void IsAboutToStart();
  void HasStopped();
};

class FileTrackingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ExecLink() = {};
    ExecLink().isRunning = [this] { return running; };
    a = QString::fromStdString(dir.File("a.zeph"));
    b = QString::fromStdString(dir.File("b.zphp"));
    file_test::WriteText(a.toStdString(), "a");
    file_test::WriteText(b.toStdString(), "b");
  }
  void TearDown() override { ExecLink() = {}; }
  /// Gives the file another modification time, as an outside write does.
  static void Touch(const QString &path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                 QFileDevice::FileModificationTime));
  }
  static std::vector<QStringList> Reports(const QSignalSpy &spy) {
    std::vector<QStringList> out;
    for (const QList<QVariant> &call : spy)
      out.push_back(call.at(0).toStringList());
    return out;
  }

  file_test::TempDir dir;
  QString a, b;
  bool running = false;
};

TEST_F(FileTrackingTest, PollingReportsChangedFilesOncePerPoll) {
  ZuiFileTrackerByHand tracker;
  EXPECT_EQ(tracker.GetPollInterval(), 1000);
  QSignalSpy reports(&tracker, &IFileTracker::FilesChanged);
  tracker.TrackFiles({a, b});
  EXPECT_TRUE(tracker.IsPolling());
  tracker.TestFilesSlot();
  EXPECT_EQ(reports.count(), 0);
  Touch(b, 10);
  Touch(a, 10);
  tracker.TestFilesSlot();
  tracker.TestFilesSlot();
  EXPECT_EQ(Reports(reports), (std::vector<QStringList>{{a, b}}));
}

TEST_F(FileTrackingTest, PollingTakesExcludedAndNewFilesBackSilently) {
  const QString missing = QString::fromStdString(dir.File("later.zeph"));
  ZuiFileTrackerByHand tracker;
  QSignalSpy reports(&tracker, &IFileTracker::FilesChanged);
  tracker.TrackFiles({a, missing});
  tracker.ExcludeFile(a); // the environment saves it
  Touch(a, 20);
  file_test::WriteText(missing.toStdString(), "new");
  tracker.TestFilesSlot();
  EXPECT_EQ(reports.count(), 0);
  Touch(a, 30);
  tracker.TestFilesSlot();
  EXPECT_EQ(Reports(reports), (std::vector<QStringList>{{a}}));
  // A file that disappears is reported once.
  std::remove(missing.toStdString().c_str());
  tracker.TestFilesSlot();
  tracker.TestFilesSlot();
  EXPECT_EQ(reports.count(), 2);
  tracker.TrackFiles({});
  Touch(a, 40);
  tracker.TestFilesSlot();
  EXPECT_EQ(reports.count(), 2);
}

TEST_F(FileTrackingTest, PollingPausesWhileAProgramRuns) {
  FakeExecution execution;
  ZuiFileTrackerByHand tracker(&execution);
  tracker.TrackFiles({a});
  EXPECT_TRUE(tracker.IsPolling());
  emit execution.IsAboutToStart();
  running = true;
  EXPECT_FALSE(tracker.IsPolling());
  tracker.StartTracking();
  EXPECT_FALSE(tracker.IsPolling());
  running = false;
  emit execution.HasStopped();
  EXPECT_TRUE(tracker.IsPolling());
}

TEST_F(FileTrackingTest, TheWatcherReportsOneChangeOnceAndFollowsRenamedFiles) {
  ZuiFileTrackerSys tracker;
  QSignalSpy reports(&tracker, &IFileTracker::FilesChanged);
  tracker.TrackFiles({a, b});
  // Several writes of one change: one report.
  for (const char *text : {"x", "xy", "xyz"})
    file_test::WriteText(a.toStdString(), text);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.count() > 0; }, 5000));
  QTest::qWait(2 * ZuiFileTrackerSys::GatherMs);
  EXPECT_EQ(Reports(reports), (std::vector<QStringList>{{a}}));

  // A save by renaming a new file over the old one is reported, and the
  // file is still watched afterwards.
  const QString temp = QString::fromStdString(dir.File("a.tmp"));
  file_test::WriteText(temp.toStdString(), "renamed");
  ASSERT_EQ(std::rename(temp.toStdString().c_str(), a.toStdString().c_str()), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.count() > 1; }, 5000));
  QTest::qWait(2 * ZuiFileTrackerSys::GatherMs);
  EXPECT_TRUE(tracker.WatchedPaths().contains(a));
  file_test::WriteText(a.toStdString(), "again");
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.count() > 2; }, 5000));
}

TEST_F(FileTrackingTest, TheWatcherIgnoresFilesTheEnvironmentWrites) {
  ZuiFileTrackerSys tracker;
  QSignalSpy reports(&tracker, &IFileTracker::FilesChanged);
  tracker.TrackFiles({a});
  tracker.ExcludeFile(a);
  file_test::WriteText(a.toStdString(), "saved");
  QTest::qWait(3 * ZuiFileTrackerSys::GatherMs);
  tracker.IncludeFile(a);
  QTest::qWait(3 * ZuiFileTrackerSys::GatherMs);
  EXPECT_EQ(reports.count(), 0);
  EXPECT_TRUE(tracker.WatchedPaths().contains(a));
}

/// The handler with a focused window of the environment and a program
/// loaded from file `a`.
class FileChangeHandlerTest : public FileTrackingTest {
protected:
  void SetUp() override {
    FileTrackingTest::SetUp();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    program = ZenEngine::Instance()->CreateProgram();
    program->SetFileName(a.toStdString(), false);
    program->AddProcedure("helper");
    program->ClearModified();
    handler = std::make_unique<ZuiFileChangeHandler>(&tracker);
    handler->SetDialogParent(&window);
    handler->SetOpenProgram([this](const QString &file) { opened << file; });
  }
  void TearDown() override {
    handler.reset();
    FileTrackingTest::TearDown();
  }
  ZuiFileChangedDlg *Dialog() { return handler->GetDialog(); }
  QString ListedFiles() {
    return Dialog()->findChild<QTextEdit *>("ChangedFiles")->toPlainText();
  }

  QWidget window;
  ZuiDummyFileTracker tracker;
  ZenProgram *program = nullptr;
  std::unique_ptr<ZuiFileChangeHandler> handler;
  QStringList opened;
};

TEST_F(FileChangeHandlerTest, AFileChangedTwiceIsAskedForOnce) {
  QSignalSpy setChanged(handler.get(), &ZuiFileChangeHandler::FileSetChanged);
  emit tracker.FilesChanged({a});
  ASSERT_NE(Dialog(), nullptr);
  ZuiFileChangedDlg *first = Dialog();
  emit tracker.FilesChanged({a});
  EXPECT_EQ(handler->GetPending(), QStringList{a});
  EXPECT_EQ(setChanged.count(), 1);
  EXPECT_EQ(Dialog(), first);
  // A report while the dialog is open joins its list at once.
  emit tracker.FilesChanged({b});
  EXPECT_EQ(ListedFiles(), a + "\n" + b + "\n");
}

TEST_F(FileChangeHandlerTest, TheQuestionWaitsUntilNoProgramRuns) {
  running = true;
  emit tracker.FilesChanged({a});
  EXPECT_EQ(Dialog(), nullptr);
  running = false;
  handler->OpenFileChangedDialogSlot(); // as the end of the run triggers it
  EXPECT_NE(Dialog(), nullptr);
}

TEST_F(FileChangeHandlerTest, ModifiedFilesAreMarkedInTheList) {
  program->MarkModified(1);
  emit tracker.FilesChanged({a, b});
  EXPECT_EQ(ListedFiles(), a + "*\n" + b + "\n");
}

TEST_F(FileChangeHandlerTest, IgnoringMarksTheProgramForSaving) {
  emit tracker.FilesChanged({a});
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->findChild<QPushButton *>("IgnoreButton")->click();
  EXPECT_TRUE(program->IsModified());
  EXPECT_NE(program->GetProcedureAt(1)->GetChangeCounter(), 0);
  EXPECT_TRUE(handler->GetPending().isEmpty());
  EXPECT_EQ(handler->GetIgnoredCount(), 1);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(FileChangeHandlerTest, AClosedDialogDeletedLaterLeavesTheNextOneAlone) {
  emit tracker.FilesChanged({a});
  QPointer<ZuiFileChangedDlg> first = Dialog();
  ASSERT_FALSE(first.isNull());
  first->findChild<QPushButton *>("IgnoreButton")->click(); // deleted later
  emit tracker.FilesChanged({b});
  ZuiFileChangedDlg *second = Dialog();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first.data());
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));
  EXPECT_EQ(Dialog(), second);
  EXPECT_EQ(handler->GetPending(), QStringList{b});
  // The handler may go before a closed dialog is deleted.
  QPointer<ZuiFileChangedDlg> closed = second;
  second->findChild<QPushButton *>("IgnoreButton")->click();
  handler.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 2000));
}

TEST_F(FileChangeHandlerTest, ClosingTheDialogCountsAsIgnore) {
  emit tracker.FilesChanged({a});
  ASSERT_NE(Dialog(), nullptr);
  QPointer<ZuiFileChangedDlg> dialog = Dialog();
  dialog->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
  EXPECT_EQ(handler->GetIgnoredCount(), 1);
  EXPECT_TRUE(program->IsModified());
}

TEST_F(FileChangeHandlerTest, ReloadingOpensOnlyTheFirstProgramFile) {
  const QString second = QString::fromStdString(dir.File("c.zep"));
  QSignalSpy reset(handler.get(), &ZuiFileChangeHandler::ResetProgram);
  emit tracker.FilesChanged({a, second});
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->findChild<QPushButton *>("ReloadAllButton")->click();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(opened, QStringList{a});
  EXPECT_TRUE(handler->GetPending().isEmpty());
  EXPECT_EQ(handler->GetIgnoredCount(), 0);
  EXPECT_FALSE(program->IsModified());
}

} // namespace

#include "ZuiFileTrackingTest.moc"
