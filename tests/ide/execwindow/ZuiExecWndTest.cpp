// The execution window over a real main instance run on the engine's own
// threads: the collector's snapshots reach the call stack and threads panes.

#include "../../execution/program_text_fixture.h"

#include "execwindow/ZuiCallStackModel.h"
#include "execwindow/ZuiCallStackWnd.h"
#include "execwindow/ZuiEngineDataCollectorThread.h"
#include "execwindow/ZuiEngineProxy.h"
#include "execwindow/ZuiExecWnd.h"
#include "execwindow/ZuiThreadModel.h"
#include "execwindow/ZuiThreadWnd.h"
#include "window_test_support.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include "qtry_gtest.h"

namespace {

class ExecWndTest : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    window_test::ClearSettings();
  }
  void TearDown() override {
    window.reset(); // the collector ends before the instance goes
    ProgramTextTest::TearDown();
  }
  QString Cell(QAbstractItemModel *model, int row, int column) {
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
  }
  /// Runs the event loop until `done` holds; false after ten seconds.
  static bool WaitFor(const std::function<bool()> &done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > 10000)
        return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  static bool WaitForRows(QAbstractItemModel *model, int rows) {
    return WaitFor([&] { return model->rowCount() == rows; });
  }
  std::unique_ptr<ZuiExecWnd> window;
};

// main calls outer, outer calls inner; the run stops on inner's second line.
TEST_F(ExecWndTest, CallStackListsTheFramesOfANestedStopInnermostFirst) {
  ZenProcedure *inner = AddProcedure("inner", {"N"}, {"Out"});
  Write(inner, {"Out := N + 1", "Out := Out * 2"});
  ZenProcedure *outer = AddProcedure("outer", {"N"}, {"Out"});
  Write(outer, {"M := N", "inner (M, Out)"});
  Write({"A := 1", "outer (A, R)"});
  Start();
  size_t ends = log->Only({ZenExecInstMain::ChangeAllStopped}).size();
  inst->RunToLine(inner, nullptr, 1, false);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped, ends + 1));
  ASSERT_EQ(Position(), std::make_pair(std::string("inner"), 1));

  window = std::make_unique<ZuiExecWnd>(inst.get());
  ZuiCallStackModel *model = window->CallStackWnd()->Model();
  QTRY_COMPARE(model->rowCount(), 3);
  EXPECT_EQ(Cell(model, 0, 1), "inner");
  EXPECT_EQ(Cell(model, 1, 1), "outer");
  EXPECT_EQ(Cell(model, 2, 1), QString::fromStdString(mainProc->GetName()));
  // 1-based lines: inner stands on its second line, outer and main on their calls.
  EXPECT_EQ(Cell(model, 0, 2), "2");
  EXPECT_EQ(Cell(model, 1, 2), "2");
  EXPECT_EQ(Cell(model, 2, 2), "2");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Procedure");

  // The current call is shown implicitly (italic, with the arrow).
  auto font = [&](int row) { return model->data(model->index(row, 1), Qt::FontRole).value<QFont>(); };
  EXPECT_TRUE(font(0).italic());
  EXPECT_FALSE(model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull() &&
               model->data(model->index(1, 0), Qt::DecorationRole).value<QIcon>().isNull());

  // Selecting outer's frame makes it the shown call, chosen explicitly.
  model->SelectProcCallSlot(model->index(1, 1));
  QTRY_VERIFY(font(1).bold());
  EXPECT_FALSE(font(0).italic());
  EXPECT_EQ(inst->GetActiveCall()->GetProcedure(), outer);

  // A row beyond the snapshot is empty, not an error.
  EXPECT_EQ(Cell(model, 7, 1), QString());
}

// fact calls itself down to N = 1; the run stops in the deepest call, so
// every level of the recursion is a frame of its own.
TEST_F(ExecWndTest, CallStackListsEveryFrameOfARecursiveProcedure) {
  ZenProcedure *fact = AddProcedure("fact", {"N"}, {"Out"});
  Write(fact, {"if (N <= 1)", "Out := 1", "else", "fact (N - 1, M)", "Out := N * M", "endif"});
  Write({"A := 3", "fact (A, R)"});
  Start();
  size_t ends = log->Only({ZenExecInstMain::ChangeAllStopped}).size();
  inst->RunToLine(fact, nullptr, 1, false);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped, ends + 1));

  window = std::make_unique<ZuiExecWnd>(inst.get());
  ZuiCallStackModel *model = window->CallStackWnd()->Model();
  ASSERT_TRUE(WaitForRows(model, 4));
  struct Frame {
    QString procedure;
    QString line;
  };
  const QString main = QString::fromStdString(mainProc->GetName());
  const Frame frames[] = {{"fact", "2"}, {"fact", "4"}, {"fact", "4"}, {main, "2"}};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Cell(model, row, 1), frames[row].procedure) << row;
    EXPECT_EQ(Cell(model, row, 2), frames[row].line) << row;
  }

  // The frames of one procedure are told apart: choosing the middle one
  // shows that call.
  ZenProcCall *deepest = inst->GetActiveCall();
  model->SelectProcCallSlot(model->index(1, 1));
  ASSERT_TRUE(WaitFor([&] { return inst->GetActiveCall() != deepest; }));
  EXPECT_EQ(inst->GetActiveCall()->GetProcedure(), fact);
  EXPECT_EQ(inst->GetActiveCall()->GetCurrentLineIndex(), 3);
}

TEST_F(ExecWndTest, ThreadsViewListsParStartThreadsWithTheirStartingLine) {
  ZenProcedure *counter = AddProcedure("count_to", {"N"}, {"Out"});
  Write(counter, {"Out := 0", "for I := 1 to N by 1", "Out := Out + 1", "endfor"});
  Write({"par_start<T1> : count_to (100000000, R1)", "par_start<T2> : count_to (100000000, R2)",
         "par_join ([T1, T2])"});
  Start();
  window = std::make_unique<ZuiExecWnd>(inst.get());
  ZuiThreadModel *model = window->ThreadWnd()->Model();
  QTRY_COMPARE(model->rowCount(), 1); // the main instance alone before the run
  EXPECT_EQ(Cell(model, 0, ZuiThreadModel::CallerColumn), QString());

  inst->StartRun(8, true);
  QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, 10000);
  EXPECT_TRUE(Cell(model, 0, ZuiThreadModel::IdColumn).startsWith("main ("));
  QString caller = QString::fromStdString(mainProc->GetName());
  EXPECT_EQ(Cell(model, 1, ZuiThreadModel::CallerColumn), caller + " : 1 : count_to");
  EXPECT_EQ(Cell(model, 2, ZuiThreadModel::CallerColumn), caller + " : 2 : count_to");
  EXPECT_EQ(model->data(model->index(1, ZuiThreadModel::CallerColumn), Qt::ToolTipRole).toString(),
            "This is the position (procedure and program line) from where the thread was started.");
  // Each sub-thread's handle is held by its variable; the main row has none.
  EXPECT_EQ(Cell(model, 0, ZuiThreadModel::RefsColumn), "");
  EXPECT_EQ(Cell(model, 1, ZuiThreadModel::RefsColumn), "1");
  // The references column starts hidden.
  EXPECT_TRUE(window->ThreadWnd()->Table()->isColumnHidden(ZuiThreadModel::RefsColumn));

  // The main instance is active by default (italic); switching to a
  // sub-thread makes that row active and bold.
  auto font = [&](int row) { return model->data(model->index(row, 1), Qt::FontRole).value<QFont>(); };
  EXPECT_TRUE(font(0).italic());
  model->SelectExecInstSlot(model->index(1, 1));
  QTRY_VERIFY(font(1).bold());

  // Suspending a thread reaches the next snapshot; resuming clears it.
  model->SuspendExecInst(model->index(2, 0), true);
  QTRY_VERIFY(ZuiEngineProxy::LockExecInstData(window->Proxy(), 2)->suspended);
  model->SuspendExecInst(model->index(2, 0), false);
  QTRY_VERIFY(!ZuiEngineProxy::LockExecInstData(window->Proxy(), 2)->suspended);

  window.reset();
  inst->StopAll(ZenExecInst::StopUser);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped));
  inst->Reset();
}

TEST_F(ExecWndTest, ToolButtonsFollowTheSplitter) {
  Start();
  window = std::make_unique<ZuiExecWnd>(inst.get());
  window->resize(400, 400);
  window->show();
  auto *threads = window->findChild<QToolButton *>("ShowThreadWndButton");
  auto *calls = window->findChild<QToolButton *>("ShowCallStackWndButton");
  ASSERT_TRUE(threads && calls);
  EXPECT_EQ(threads->toolTip(), "Show / Hide the Thread View (T)");
  EXPECT_EQ(calls->toolTip(), "Show / Hide the Call Stack (C)");
  // Local debugging: no notice about application threads.
  EXPECT_TRUE(window->findChild<QWidget *>("ApplicationThreadsLabel")->isHidden());
  window->ToggleShowCallStackWndSlot(false);
  EXPECT_TRUE(threads->isChecked());
  EXPECT_FALSE(calls->isChecked());
  // Switching the threads pane off while the call stack is hidden gives the
  // call stack all the room.
  window->ToggleShowThreadWndSlot(false);
  EXPECT_FALSE(threads->isChecked());
  EXPECT_TRUE(calls->isChecked());
  window->ToggleShowThreadWndSlot(true);
  EXPECT_TRUE(threads->isChecked() && calls->isChecked());

  // The splitter state survives closing the window.
  window->ToggleShowThreadWndSlot(false);
  window.reset();
  window = std::make_unique<ZuiExecWnd>(inst.get());
  window->resize(400, 400);
  window->show();
  EXPECT_FALSE(window->findChild<QToolButton *>("ShowThreadWndButton")->isChecked());
  EXPECT_TRUE(window->findChild<QToolButton *>("ShowCallStackWndButton")->isChecked());
}

TEST_F(ExecWndTest, TheWindowKindOpensOneWindowOnly) {
  Start();
  ZuiExecWnd::RegisterWindowKind();
  QVariant argument = ZuiExecWnd::MainInstArgument(inst.get());
  QObject *first = ZuiWindowManager::Instance()->CreateWindow(Zui::WindowManager::ExecWnd, "a", argument);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ZuiWindowManager::Instance()->CreateWindow(Zui::WindowManager::ExecWnd, "b", argument), first);
  EXPECT_EQ(ZuiExecWnd::Instance(), first);
  // Without a main instance there is nothing to show.
  delete first;
  EXPECT_EQ(ZuiWindowManager::Instance()->CreateWindow(Zui::WindowManager::ExecWnd, "c", QVariant()), nullptr);
}

TEST_F(ExecWndTest, ASnapshotEqualToThePublishedOneEmitsNothing) {
  Write({"A := 1"});
  Start();
  ZuiEngineProxy proxy(inst.get());
  QTRY_COMPARE(proxy.GetExecInstCount(), 1);
  QSignalSpy spy(&proxy, &ZuiEngineProxy::BeginExecInstDataUpdate);
  QTest::qWait(600);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_FALSE(ZuiEngineProxy::LockExecInstData(&proxy, 1).has_value());
  EXPECT_FALSE(ZuiEngineProxy::LockExecInstData(nullptr, 0).has_value());
  EXPECT_EQ(ZuiEngineProxy::LockExecInstData(&proxy, 0)->handleRefs, -1);
}

TEST(EngineDataCollectorTest, AFailingCollectionStillPausesBeforeTheNext) {
  std::atomic<int> calls{0};
  {
    ZuiEngineDataCollectorThread collector([&calls] {
      ++calls;
      throw std::runtime_error("no snapshot");
    });
    collector.start();
    QTest::qWait(600);
  } // joins
  // 250 ms apart: about three collections, not thousands.
  EXPECT_GE(calls.load(), 1);
  EXPECT_LE(calls.load(), 4);
}

} // namespace
