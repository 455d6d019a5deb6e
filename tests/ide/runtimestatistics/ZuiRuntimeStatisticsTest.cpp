// Runtime statistics of a profiled run on the real engine: rows per program
// line and per operator, units, sorting, export and copy.

#include "../../execution/program_text_fixture.h"

#include "gui/ZuiFileDialogs.h"
#include "window_test_support.h"
#include "runtimestatistics/ZuiRuntimeStatisticsModel.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include "qtry_gtest.h"

namespace {

class RuntimeStatisticsTest : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    window_test::ClearSettings(); // every window starts from the stored defaults
  }
  // main calls work twice; work runs two lines each time.
  void RunProfiled() {
    work = AddProcedure("work", {"N"}, {"Out"});
    Write(work, {"Out := N + 1", "Out := Out * 2"});
    Write({"A := 1", "work (A, R)", "work (R, S)"});
    Start();
    inst->SetProfilerActive(true);
    RunAndWait(ZenExecInst::RunContinuous);
  }
  void TearDown() override {
    window.reset();
    ProgramTextTest::TearDown();
  }
  int RowNamed(QAbstractItemModel *model, const QString &name) {
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->data(model->index(row, 0), Qt::DisplayRole).toString() == name)
        return row;
    return -1;
  }
  QString Cell(QAbstractItemModel *model, int row, int column) {
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
  }
  ZenProcedure *work = nullptr;
  std::unique_ptr<ZuiRuntimeStatisticsWdg> window;
};

TEST_F(RuntimeStatisticsTest, PerLineRowsShowCallsAndTimesOfEveryLine) {
  RunProfiled();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetDisplayPerOperator(false);
  window->SetShowAllProcedures(true);
  window->SetProgram(program.get());
  ZuiRuntimeStatisticsModel *model = window->Model();
  ASSERT_EQ(model->columnCount(), 8);
  // 3 main lines, 2 lines of work and the main procedure's own row.
  ASSERT_EQ(model->rowCount(), 6);
  int workLine = -1;
  for (int row = 0; row < model->rowCount(); ++row)
    if (Cell(model, row, 1) == "work, 2")
      workLine = row;
  ASSERT_NE(workLine, -1);
  EXPECT_EQ(Cell(model, workLine, 2), "2"); // each line of work ran twice
  EXPECT_TRUE(Cell(model, workLine, 3).endsWith(" ms"));
  int mainRow = RowNamed(model, QString::fromStdString(mainProc->GetName()));
  ASSERT_NE(mainRow, -1);
  EXPECT_EQ(Cell(model, mainRow, 1), "");
  EXPECT_EQ(Cell(model, mainRow, 2), "1");
  EXPECT_TRUE(model->data(model->index(0, 3), ZuiRuntimeStatisticsModel::NumberWithUnitRole).toBool());
  EXPECT_FALSE(model->data(model->index(0, 2), ZuiRuntimeStatisticsModel::NumberWithUnitRole).toBool());

  // Sorting by calls is descending and stable.
  window->SortSectionSlot(2);
  for (int row = 1; row < model->rowCount(); ++row)
    EXPECT_GE(Cell(model, row - 1, 2).toInt(), Cell(model, row, 2).toInt());
}

TEST_F(RuntimeStatisticsTest, PerOperatorRowsAddUpTheLinesOfOneName) {
  RunProfiled();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetShowAllProcedures(true);
  window->SetProgram(program.get());
  ZuiRuntimeStatisticsModel *model = window->Model();
  ASSERT_EQ(model->columnCount(), 7);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Calls");
  EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Total");
  int workRow = RowNamed(model, "work");
  ASSERT_NE(workRow, -1);
  EXPECT_EQ(Cell(model, workRow, 1), "2"); // two call lines of work, one call each
  // Per operator the profiler display cannot be switched.
  EXPECT_FALSE(window->Action("actionProfDeActivateCodeLine")->isEnabled());
  // Header section 1 sorts by calls.
  window->SortSectionSlot(1);
  for (int row = 1; row < model->rowCount(); ++row)
    EXPECT_GE(Cell(model, row - 1, 1).toInt(), Cell(model, row, 1).toInt());
}

TEST_F(RuntimeStatisticsTest, AFollowedInstanceRebuildsTheTableAfterEachRun) {
  work = AddProcedure("work", {"N"}, {"Out"});
  Write(work, {"Out := N + 1"});
  Write({"A := 1", "work (A, R)"});
  Start();
  inst->SetProfilerActive(true);
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetProgram(program.get());
  window->FollowExecInst(inst.get());
  int mainRow = RowNamed(window->Model(), QString::fromStdString(mainProc->GetName()));
  ASSERT_NE(mainRow, -1);
  EXPECT_EQ(Cell(window->Model(), mainRow, 1), "0");
  RunAndWait(ZenExecInst::RunContinuous);
  // The run's end reaches the window queued and rebuilds its model.
  QTRY_COMPARE(Cell(window->Model(), RowNamed(window->Model(), QString::fromStdString(mainProc->GetName())), 1),
               QString("1"));
  window->FollowExecInst(nullptr);
}

TEST_F(RuntimeStatisticsTest, ProceduresAndOperatorsAreNeverBothHidden) {
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetShowOperators(false);
  window->SetShowProcedures(false);
  EXPECT_TRUE(window->Action("actionShowOperators")->isChecked());
  EXPECT_FALSE(window->Action("actionShowProcedures")->isChecked());
}

TEST_F(RuntimeStatisticsTest, DisplayOptionsSurviveClosingTheWindow) {
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  // The stored defaults: per operator, execution times, ms, procedures,
  // operators and uncalled lines shown.
  EXPECT_TRUE(window->Action("actionDispTimePerOp")->isChecked());
  EXPECT_TRUE(window->Action("actionProfExec")->isChecked());
  EXPECT_EQ(window->GetUnit(), 0);
  EXPECT_TRUE(window->Action("actionShowUncalled")->isChecked());
  EXPECT_FALSE(window->Action("actionShowAllProcedures")->isChecked());
  window->SetDisplayPerOperator(false);
  window->SetUnit(3);
  window->SetShowUncalled(false);
  window.reset();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  EXPECT_FALSE(window->Model()->IsPerOperator());
  EXPECT_TRUE(window->Action("actionDispTimePerProcLine")->isChecked());
  EXPECT_EQ(window->GetUnit(), 3);
  EXPECT_FALSE(window->Action("actionShowUncalled")->isChecked());
}

TEST_F(RuntimeStatisticsTest, TimesAreFormattedInTheChosenUnit) {
  ZuiRuntimeStatisticsModel model(nullptr, nullptr, nullptr, nullptr, {});
  EXPECT_EQ(model.rowCount(), 0);
  const std::pair<int, const char *> cases[] = {{0, "12.346 ms"}, {1, "0.012 s"}, {2, "0.000 h"}, {3, "0 %"}, {7, "12.346 ms"}};
  for (auto [unit, text] : cases) {
    model.SetUnit(unit);
    EXPECT_EQ(model.FormatTime(0.0123456), text) << unit;
  }
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.sort(8);
  model.sort(-1);
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(RuntimeStatisticsTest, ExportWritesMillisecondsWithFixedFilters) {
  RunProfiled();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetDisplayPerOperator(false);
  window->SetUnit(2);                // hours on screen ...
  window->SetShowAllProcedures(true); // ... and every procedure, neither of which the file follows
  window->SetProgram(program.get());
  window->SetProcedure(mainProc, nullptr);
  EXPECT_EQ(window->Model()->rowCount(), 6);
  QTemporaryDir dir;
  ZuiFileDialogBackend saved = ZuiFileDialogBackend::Current();
  ZuiFileDialogBackend::Current().saveFileName = [&](QWidget *, const QString &, const QString &,
                                                     const QString &filters, QString *selected,
                                                     QFileDialog::Options) {
    *selected = filters.split('\n').at(0);
    return dir.filePath("stats");
  };
  window->ExportTriggeredSlot();
  ZuiFileDialogBackend::Current() = saved;

  QFile file(dir.filePath("stats.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "Zephrel Runtime Statistics");
  EXPECT_TRUE(lines[1].startsWith("Operator\tCalling Point\t\tCalls\tExecution Time [ms]"));
  EXPECT_EQ(lines[2], "\tProcedure\tLine\t\tTotal\tAverage\tMinimum\tMaximum\tLast\tTotal\tAverage\tMinimum\tMaximum\tLast");
  // Only the main procedure's lines (3) and its own row: the export keeps to the procedure.
  ASSERT_EQ(lines.size(), 3 + 4);
  double measured = 0;
  for (int i = 3; i < lines.size(); ++i) {
    QStringList fields = lines[i].split('\t');
    ASSERT_EQ(fields.size(), 14) << lines[i].toStdString();
    bool ok = false;
    measured += fields[4].toDouble(&ok); // the execution total
    EXPECT_TRUE(ok);
  }
  EXPECT_GT(measured, 0.0); // the profiled run left times behind
  // Rows are sorted by name.
  for (int i = 4; i < lines.size(); ++i)
    EXPECT_LE(lines[i - 1].split('\t')[0].toUtf8(), lines[i].split('\t')[0].toUtf8());
}

TEST_F(RuntimeStatisticsTest, ExportPerOperatorHasTwelveFieldsPerRow) {
  RunProfiled();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetProgram(program.get());
  QStringList lines = window->ExportText().split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines[1], "Operator\tCalls\tExecution Time [ms]\t\t\t\tOperator Time [ms]");
  for (int i = 3; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].split('\t').size(), 12);
}

TEST_F(RuntimeStatisticsTest, FullCopyPutsAHeaderWithUnitCellsInFront) {
  RunProfiled();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetDisplayPerOperator(false);
  window->SetProgram(program.get());
  int rows = window->Model()->rowCount();
  ASSERT_GT(rows, 0);
  window->CopyTriggeredSlot();
  QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), rows + 1);
  EXPECT_EQ(lines[0].split('\t').size(), 13); // 8 columns and 5 unit cells
  EXPECT_TRUE(lines[0].startsWith("Operator\tCalling Point\tCalls\tTotal\t\tAverage"));
  EXPECT_EQ(lines[1].split('\t').size(), 13);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().startsWith("<table>\n<tr>\n<td>Operator</td>"));
  EXPECT_FALSE(window->Table()->selectionModel()->hasSelection());

  // A partial copy has no header.
  window->Table()->selectionModel()->select(window->Model()->index(0, 0), QItemSelectionModel::Select);
  window->CopyTriggeredSlot();
  EXPECT_EQ(QApplication::clipboard()->text().trimmed(), window->Model()->data(window->Model()->index(0, 0), Qt::DisplayRole).toString());
}

TEST_F(RuntimeStatisticsTest, SwitchingALineOffGreysItAndHidesItByDefault) {
  RunProfiled();
  window = std::make_unique<ZuiRuntimeStatisticsWdg>();
  window->SetDisplayPerOperator(false);
  window->SetProgram(program.get());
  int before = window->Model()->rowCount();
  window->Table()->setCurrentIndex(window->Model()->index(0, 0));
  ZenProcLine *line = window->Model()->GetRowProcLine(0);
  ASSERT_NE(line, nullptr);
  window->ProfDeActivateCodeLineSlot();
  EXPECT_FALSE(line->IsProfilingEnabled());
  EXPECT_EQ(window->Model()->rowCount(), before - 1);
  window->SetShowDeactivatedCodeLines(true);
  EXPECT_EQ(window->Model()->rowCount(), before);
  int row = -1;
  for (int r = 0; r < window->Model()->rowCount(); ++r)
    if (window->Model()->GetRowProcLine(r) == line)
      row = r;
  ASSERT_NE(row, -1);
  EXPECT_EQ(window->Model()->data(window->Model()->index(row, 0), Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::lightGray));
}

} // namespace
