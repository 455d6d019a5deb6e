// The output console during a real run: what the program reports through
// the execution manager (its exceptions) reaches the console's table.

#include "../../execution/program_text_fixture.h"
#include "modal_driver.h"

#include "execution/ZuiExecMngr.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "outputconsole/ZuiEventLogWdg.h"
#include "outputconsole/ZuiEventLogModel.h"
#include "utilities/events/ZenEventLogger.h"
#include "window_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

bool WaitFor(const std::function<bool()> &done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class EventLogProgramTest : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    static const bool connected = (CreateSyncToGuiConnector(), true);
    (void)connected;
    ZenEventLogger::Shutdown();
    window_test::ClearSettings();
    manager = std::make_unique<ZuiExecMngr>(nullptr);
  }
  void TearDown() override {
    console.reset();
    if (manager && manager->IsRunning())
      manager->StopExecution(true, true);
    manager.reset();
    ProgramTextTest::TearDown();
    ZenEventLogger::Shutdown();
  }
  QString Shown(int row, int column) {
    QAbstractItemModel *view = console->Table()->model();
    return view->data(view->index(row, column), Qt::DisplayRole).toString();
  }
  int RowWithTitle(const QString &title) {
    for (int row = 0; row < console->Table()->model()->rowCount(); ++row)
      if (Shown(row, 2) == title)
        return row;
    return -1;
  }
  std::unique_ptr<ZuiExecMngr> manager;
  std::unique_ptr<ZuiEventLogWdg> console;
};

TEST_F(EventLogProgramTest, AnExceptionTheProgramThrowsShowsInTheConsole) {
  Write({"A := 1", "throw ('disk full')", "B := 2"});
  Start();
  console = std::make_unique<ZuiEventLogWdg>();
  manager->SetExecInst(inst.get());
  QString question;
  AnswerNextModal([&](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    question = box ? box->text() : QString();
    return box ? box->button(QMessageBox::Ok) : nullptr;
  });
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  manager->Run(8);
  ASSERT_TRUE(WaitFor([&] { return stopped.count() > 0; }));
  ASSERT_TRUE(WaitFor([&] { return RowWithTitle("User-defined Exception") >= 0; }));
  const int row = RowWithTitle("User-defined Exception");
  EXPECT_TRUE(Shown(row, 4).contains("disk full")) << Shown(row, 4).toStdString();
  QAbstractItemModel *view = console->Table()->model();
  EXPECT_EQ(view->data(view->index(row, 1), Qt::ToolTipRole).toString(), "Exception");
  EXPECT_FALSE(question.isEmpty());
}

} // namespace
