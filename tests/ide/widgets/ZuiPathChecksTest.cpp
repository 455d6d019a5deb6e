// Save checks with the user, directories for external procedures, pasted
// paths with backslashes, and actions that need a stopped program.
#include "gui/ZuiExternProcLink.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "modal_driver.h"
#include "qt_gtest_print.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiPathChecks.h"
#include "widgets/ZuiStopRequests.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Presses `button` in the next message box and records its text and buttons.
void Press(QMessageBox::StandardButton button, QString *text = nullptr,
           QStringList *buttons = nullptr, bool tick = false) {
  AnswerNextModal([=](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (text)
      *text = box->text();
    if (buttons)
      for (QAbstractButton *b : box->buttons())
        *buttons << b->text().remove('&');
    if (tick)
      for (auto *check : box->findChildren<QCheckBox *>())
        check->setChecked(true);
    return box->button(button);
  });
}

class PathChecks : public ::testing::Test {
protected:
  void SetUp() override {
    auto memory = std::make_unique<ZuiMemorySettings>();
    settings = memory.get();
    ZuiSettingsAccess::Install(std::move(memory));
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    ExecLink() = {};
    ProcPathLink() = {};
  }
  QString Path(const QString &name) const { return QDir(dir.path()).filePath(name); }
  ZuiMemorySettings *settings = nullptr;
  QTemporaryDir dir;
};

TEST_F(PathChecks, SaveFilePathAnswers) {
  EXPECT_EQ(ConfirmSaveFilePath(Path("new.zeph"), nullptr), 0); // no question at all

  Press(QMessageBox::No);
  EXPECT_EQ(ConfirmSaveFilePath(Path("missing/new.zeph"), nullptr), 1);
  Press(QMessageBox::Cancel);
  EXPECT_EQ(ConfirmSaveFilePath(Path("missing/new.zeph"), nullptr), -1);
  Press(QMessageBox::Yes);
  EXPECT_EQ(ConfirmSaveFilePath(Path("missing/deeper/new.zeph"), nullptr), 0);
  EXPECT_TRUE(QDir(Path("missing/deeper")).exists());

  QFile existing(Path("old.zeph"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  Press(QMessageBox::Yes);
  EXPECT_EQ(ConfirmSaveFilePath(Path("old.zeph"), nullptr), 0);
  Press(QMessageBox::Cancel);
  EXPECT_EQ(ConfirmSaveFilePath(Path("old.zeph"), nullptr), -1);
}

TEST_F(PathChecks, ProcedureDirectoriesAreCheckedAndOfferedForThePathList) {
  QFile stale(Path(".zeph_check_w"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("left by a crash");
  stale.close();
  EXPECT_EQ(CheckExternProcSaveDir((dir.path() + "/").toStdString(), true, nullptr, true), 1);
  EXPECT_EQ(stale.size(), 15);
  EXPECT_FALSE(QFile::exists(Path(".zeph_check_w_")));

  QString text;
  Press(QMessageBox::Ok, &text);
  EXPECT_EQ(CheckExternProcSaveDir(Path(".zeph_check_w").toStdString(), true, nullptr, true), 0);
  EXPECT_TRUE(text.contains("There exists a file with the selected name."));

  std::string activated, added;
  ProcPathLink().lookup = [](const std::string &path) {
    return path.find("active") != std::string::npos ? ZuiProcPathLink::Active
                                                   : ZuiProcPathLink::Deactivated;
  };
  ProcPathLink().activate = [&](const std::string &path) { activated = path; };
  ProcPathLink().add = [&](const std::string &path) { added = path; };
  ASSERT_TRUE(QDir(dir.path()).mkdir("active"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("procs"));
  EXPECT_EQ(CheckExternProcSaveDir(Path("active").toStdString(), true, nullptr, false), 1);

  QStringList buttons;
  Press(QMessageBox::Yes, &text, &buttons);
  EXPECT_EQ(CheckExternProcSaveDir(Path("procs/").toStdString(), false, nullptr, false), 1);
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Activate Path", "Cancel", "Keep Procedure Open"}));
  EXPECT_FALSE(text.contains("Close Procedure"));
  EXPECT_TRUE(text.contains("'<tt>" + Path("procs") + "</tt>'"));
  EXPECT_EQ(activated, Path("procs/").toStdString());
  EXPECT_TRUE(added.empty());

  Press(QMessageBox::YesToAll);
  EXPECT_EQ(CheckExternProcSaveDir(Path("procs").toStdString(), true, nullptr, false), -1);
}

TEST_F(PathChecks, PastedPathsWithBackslashes) {
  QString path;
  QGuiApplication::clipboard()->setText("C:\\images\\board.png");
  settings->Write("ReplaceBackslashInPastedPaths", 1, false);
  EXPECT_TRUE(GetPastedPathWithSlashes(path, nullptr, false));
  EXPECT_EQ(path, "C:/images/board.png");
  settings->Write("ReplaceBackslashInPastedPaths", 2, false);
  EXPECT_FALSE(GetPastedPathWithSlashes(path, nullptr, false));
  EXPECT_TRUE(path.isEmpty());

  settings->Write("ReplaceBackslashInPastedPaths", 0, false);
  Press(QMessageBox::No, nullptr, nullptr, true);
  EXPECT_FALSE(GetPastedPathWithSlashes(path, nullptr, false));
  EXPECT_EQ(settings->Read("ReplaceBackslashInPastedPaths", 0).toInt(), 2);
  EXPECT_TRUE(settings->LastWriteNotified("ReplaceBackslashInPastedPaths"));

  settings->Write("ReplaceBackslashInPastedPaths", 1, false);
  QGuiApplication::clipboard()->setText("a\\b\nc\\d");
  EXPECT_FALSE(GetPastedPathWithSlashes(path, nullptr, false));
  QGuiApplication::clipboard()->setText("a/b");
  EXPECT_FALSE(GetPastedPathWithSlashes(path, nullptr, false));
  QGuiApplication::clipboard()->setText("no\\such\\file");
  EXPECT_FALSE(GetPastedPathWithSlashes(path, nullptr, true));
}

TEST_F(PathChecks, RunningProgramsRefuseAndPathChangesWaitForTheStop) {
  EXPECT_FALSE(AskStopRunningProgram(nullptr));

  bool running = true;
  int stops = 0;
  std::function<void()> pending;
  ExecLink().isRunning = [&] { return running; };
  ExecLink().isStopping = [] { return false; };
  ExecLink().requestStop = [&] { ++stops; };
  ExecLink().whenStopped = [&](std::function<void()> f) { pending = std::move(f); };

  Press(QMessageBox::No);
  EXPECT_TRUE(AskStopRunningProgram(nullptr));
  EXPECT_EQ(stops, 0);
  Press(QMessageBox::Yes);
  EXPECT_TRUE(AskStopRunningProgram(nullptr));
  EXPECT_EQ(stops, 1);

  std::list<std::string> givenUser, givenStd;
  ProcPathLink().setPaths = [&](const std::list<std::string> &user, const std::list<std::string> &std) {
    givenUser = user;
    givenStd = std;
  };
  ProcPathLink().getStdDirs = [] { return std::list<std::string>{"/std/a", "- /std/b"}; };
  settings->Write("ExternProcDirs", QStringList({"/p/lib.zppl", "/p/LIB.ZPPL", "/p/dir"}), false);
  settings->Write("ExternProcStdDirsActive", false, false);
  ApplyExternProcPathSettings(*settings, false);
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(givenUser.empty()); // not while the program still runs
  ASSERT_TRUE(pending);
  running = false;
  pending();
  EXPECT_EQ(givenUser, (std::list<std::string>{"/p/lib.zppl", "/p/LIB.ZPPL/", "/p/dir/"}));
  EXPECT_EQ(givenStd, (std::list<std::string>{"- /std/a", "- /std/b"}));

  EXPECT_EQ(MarkStdDirs({"/std/a", "- /std/b"}, true), (std::list<std::string>{"/std/a", "/std/b"}));
  int reloads = 0;
  ProcPathLink().notifyChanged = [&] { ++reloads; };
  ReloadExternalProcedures(); // nothing runs now: at once
  EXPECT_EQ(reloads, 1);
}
} // namespace
