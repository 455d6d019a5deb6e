// The file-dialog wrappers follow shortcut files: to a file at once, into a
// directory by opening the dialog again; and repaint the main window once.
#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiMainWndLink.h"

#include <QMap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Shortcuts end in ".lnk"; their targets are listed in the table.
class FakeDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    auto &backend = ZuiFileDialogBackend::Current();
    backend.isShortcut = [](const QString &path) { return path.endsWith(".lnk"); };
    backend.shortcutTarget = [this](const QString &path) { return targets.value(path); };
    backend.isFile = [](const QString &path) { return path.endsWith(".zeph"); };
    backend.openFileName = [this](QWidget *, const QString &, const QString &start,
                                  const QString &, QString *, QFileDialog::Options) {
      starts << start;
      return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    backend.saveFileName = backend.openFileName;
    backend.existingDirectory = [this](QWidget *, const QString &, const QString &start,
                                       QFileDialog::Options) {
      starts << start;
      return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    backend.openFileNames = [this](QWidget *, const QString &, const QString &start,
                                   const QString &, QString *, QFileDialog::Options) {
      starts << start;
      return lists.isEmpty() ? QStringList() : lists.takeFirst();
    };
  }
  void TearDown() override { ZuiFileDialogBackend::Current() = ZuiFileDialogBackend::Standard(); }

  QMap<QString, QString> targets{{"/p/prog.lnk", "/real/prog.zeph"},
                                 {"/p/dir.lnk", "/real/dir"},
                                 {"/real/dir/again.lnk", "/real/deeper"}};
  QStringList answers;
  QList<QStringList> lists;
  QStringList starts;
};

TEST_F(FakeDialogs, ShortcutToAFileIsReplacedWithoutASecondDialog) {
  answers = QStringList{"/p/prog.lnk"};
  EXPECT_EQ(GetOpenFileName(nullptr, "Open", "/p", "*"), "/real/prog.zeph");
  EXPECT_EQ(starts, QStringList({"/p"}));
}

TEST_F(FakeDialogs, ShortcutsToDirectoriesReopenTheDialogThere) {
  answers = QStringList{"/p/dir.lnk", "/real/dir/again.lnk", "/real/deeper/x.zeph"};
  EXPECT_EQ(GetSaveFileName(nullptr, "Save", "/p", "*"), "/real/deeper/x.zeph");
  EXPECT_EQ(starts, QStringList({"/p", "/real/dir", "/real/deeper"}));

  starts.clear();
  answers = QStringList{"/p/dir.lnk"}; // the second dialog is cancelled
  EXPECT_EQ(GetOpenFileName(nullptr, "Open", "/p", "*"), QString());
  EXPECT_EQ(starts.size(), 2);

  starts.clear();
  answers = QStringList{"/p/dir.lnk", "/real/dir"};
  EXPECT_EQ(GetExistingDirectory(nullptr, "Directory", "/p"), "/real/dir");
  EXPECT_EQ(starts, QStringList({"/p", "/real/dir"}));
}

TEST_F(FakeDialogs, MultipleSelectionsReplaceFileShortcutsOnly) {
  lists = {{"/p/prog.lnk", "/p/dir.lnk", "/p/plain.zeph"}};
  EXPECT_EQ(GetOpenFileNames(nullptr, "Open", "/p", "*"),
            QStringList({"/real/prog.zeph", "/p/dir.lnk", "/p/plain.zeph"}));
  lists = {{"/p/dir.lnk"}, {"/real/dir/a.zeph", "/real/dir/b.zeph"}};
  EXPECT_EQ(GetOpenFileNames(nullptr, "Open", "/p", "*"),
            QStringList({"/real/dir/a.zeph", "/real/dir/b.zeph"}));
}

class PaintCounter : public QWidget {
public:
  int paints = 0;

protected:
  void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST_F(FakeDialogs, MainWindowIsRepaintedOnceAndCompletionHidden) {
  PaintCounter main;
  main.resize(50, 50);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  QCoreApplication::processEvents();
  int hides = 0;
  ZuiMainWndLink::Set(&main, {nullptr, [&] { ++hides; }});
  main.paints = 0;
  GetOpenFileName(&main, "Open", "/p", "*");
  EXPECT_EQ(main.paints, 1);
  EXPECT_EQ(hides, 1);
  ZuiMainWndLink::Set(nullptr);
}
} // namespace
