// The program properties window on real programs: the code counts, the
// file rows, and the stored size.

#include "../../execution/program_text_fixture.h"

#include "programproperties/ZuiPropertyWnd.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "window_test_support.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class PropertyWndTest : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    window_test::ClearSettings();
  }
  QString Value(ZuiPropertyWnd &window, const char *name) {
    if (auto *edit = window.findChild<QLineEdit *>(QLatin1String(name)))
      return edit->text();
    auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
  }
  /// Main calls `twice` two times; `unused` is never called.
  void WriteProgramWithProcedures() {
    ZenProcedure *twice = AddProcedure("twice", {"N"}, {"Out"});
    Write(twice, {"Out := N + 1", "Out := Out * 2", "Out := Out - 1"});
    ZenProcedure *unused = AddProcedure("unused", {"N"}, {"Out"});
    Write(unused, {"Out := N", "Out := N + 2"});
    Write({"A := 1", "twice (A, B)", "twice (B, C)"});
  }
};

TEST_F(PropertyWndTest, AnEmptyProgramHasNoLinesAndNoProcedures) {
  const ZuiProgramCodeCounts counts = ZuiProgramCodeCounts::Of(*program);
  EXPECT_EQ(counts.linesOfCode, 0);
  EXPECT_EQ(counts.usedLocal, 0);
  EXPECT_EQ(counts.unusedLocal, 0);
  EXPECT_EQ(counts.usedExtern, 0);
  EXPECT_EQ(counts.usedProtected, 0);
}

TEST_F(PropertyWndTest, UsedProceduresCountOnceAndUnusedOnesAddTheirLines) {
  WriteProgramWithProcedures();
  const ZuiProgramCodeCounts counts = ZuiProgramCodeCounts::Of(*program);
  EXPECT_EQ(counts.usedLocal, 1); // called twice, counted once
  EXPECT_EQ(counts.unusedLocal, 1);
  EXPECT_EQ(counts.usedExtern, 0);
  EXPECT_EQ(counts.usedProtected, 0);
  // main's bodies carry their own end line as a program line as well.
  const int64_t expected = static_cast<int64_t>(mainProc->GetLineCount() +
                                                program->GetProcedureAt(1)->GetLineCount() +
                                                program->GetProcedureAt(2)->GetLineCount());
  EXPECT_EQ(counts.linesOfCode, expected);
  EXPECT_GE(counts.linesOfCode, 8);
}

TEST_F(PropertyWndTest, ASavedProgramShowsItsFileAndItsCode) {
  WriteProgramWithProcedures();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("inspect.zph"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0123456789");
  }
  program->SetFileName(file.toStdString(), false);
  program->ClearModified();
  ZuiPropertyWnd window(program.get());
  EXPECT_EQ(window.windowTitle(), "Properties");
  EXPECT_EQ(Value(window, "FileName"), "inspect.zph");
  EXPECT_EQ(Value(window, "Path"), dir.path());
  EXPECT_FALSE(Value(window, "LastModified").isEmpty());
  EXPECT_EQ(Value(window, "Writable"), "yes");
  EXPECT_EQ(Value(window, "Size"), "10 Bytes");
  EXPECT_EQ(Value(window, "Lines"), QString::number(window.Counts().linesOfCode));
  EXPECT_EQ(Value(window, "UsedLocal"), "1");
  EXPECT_EQ(Value(window, "UnusedLocal"), "1");
  EXPECT_EQ(Value(window, "UsedExtern"), "0");
  EXPECT_EQ(Value(window, "UsedProtected"), "0");
  EXPECT_EQ(Value(window, "FileNameLabel"), "File Name:");
  EXPECT_EQ(Value(window, "UsedProtectedLabel"), "Used Protected Procedures:");
}

TEST_F(PropertyWndTest, AModifiedProgramMarksItsFileName) {
  program->SetFileName("/nowhere/at/all/changed.zph", false);
  program->MarkModified(1);
  ZuiPropertyWnd window(program.get());
  EXPECT_EQ(Value(window, "FileName"), "changed.zph *");
  // A file that does not exist: no dates, not writable, no bytes.
  EXPECT_EQ(Value(window, "Created"), "");
  EXPECT_EQ(Value(window, "LastModified"), "");
  EXPECT_EQ(Value(window, "Writable"), "no");
  EXPECT_EQ(Value(window, "Size"), "0 Bytes");
  EXPECT_EQ(Value(window, "Lines"), "0");
}

TEST_F(PropertyWndTest, AProgramWithoutNameShowsNoValues) {
  ZuiPropertyWnd window(program.get());
  for (const char *name : {"FileName", "Path", "Created", "LastModified", "Writable", "Size", "Lines",
                           "UsedLocal", "UnusedLocal", "UsedExtern", "UsedProtected"})
    EXPECT_EQ(Value(window, name), "") << name;
}

TEST_F(PropertyWndTest, TheWindowOpensWithItsStoredSizeAndDeletesItselfOnClose) {
  {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("PropertyWndSize"), QSize(400, 520), false);
  }
  QPointer<ZuiPropertyWnd> window = new ZuiPropertyWnd(program.get());
  EXPECT_EQ(window->size(), QSize(400, 520));
  window->show();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

} // namespace
