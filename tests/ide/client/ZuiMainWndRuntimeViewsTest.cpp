// The main window's commands for the runtime views: the output console and
// the execution window, once their window kinds are registered as the
// program does at start-up, and the program properties.

#include "main_window_fixture.h"

#include "modal_driver.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZuiExecMngr.h"
#include "execwindow/ZuiExecWnd.h"
#include "outputconsole/ZuiEventLogWdg.h"
#include "programproperties/ZuiPropertyWnd.h"
#include "runtimestatistics/ZuiRuntimeStatisticsModel.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"

#include <QAction>
#include <QToolButton>
#include <QElapsedTimer>

namespace {

/// A program window that shows one procedure of an instance, as far as the
/// active-procedure manager asks.
class ShowingWindow : public QWidget, public ZuiActProcWindow {
public:
  ShowingWindow(ZenExecInst *inst, ZenProcedure *shown) : inst(inst), shown(shown) {}
  QWidget *AsWidget() override { return this; }
  ZenExecInst *GetExecInst() const override { return inst; }
  ZuiProcListingEditorWdg *GetListingEditor() const override { return nullptr; }
  int GetListingEditorPcLine() const override { return -2; }
  ZenProcedure *GetEditorProcedure() const override { return shown; }
  ZenProcCall *GetEditorProcCall() const override { return nullptr; }
  bool IsEditorProcedure(ZenProcedure *p) const override { return p == shown; }
  bool IsProcInTab(ZenProcedure *p) const override { return p == shown; }
  ZuiProcListingEditorWdg *FindEditor(ZenProcedure *) const override { return nullptr; }
  ZuiProcListingEditorWdg *GetOrCreateEditor(ZenProcedure *) override { return nullptr; }
  void ShowProcCall(ZenProcedure *, ZenProcCall *, bool, int) override {}
  void SetEditorProcCall(ZenProcedure *, ZenProcCall *) override {}
  int GetCurrentLine() const override { return -1; }
  void ScrollToPc(bool) override {}
  void ScrollToLines(int, int, bool) override {}
  void SelectLines(int, bool, int) override {}
  void ClearSelection() override {}
  void ClearSelectionOf(ZenProcedure *) override {}
  void UpdateProcExecIcons(int) override {}

private:
  ZenExecInst *inst;
  ZenProcedure *shown;
};

TEST_F(MainWindowTest, TheConsoleCommandOpensOneDockedConsole) {
  ZuiEventLogWdg::RegisterWindowKind();
  Start();
  auto *open = window->findChild<QAction *>("actionEventLog");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  Flush();
  open->trigger();
  Flush();
  QList<ZuiSubWindow *> consoles = SubWindowsOf(Zui::WindowManager::EventLogWdg);
  ASSERT_EQ(consoles.size(), 1);
  EXPECT_EQ(consoles.first()->GetWidget(), ZuiEventLogWdg::Instance());
}

TEST_F(MainWindowTest, TheCallStackCommandOpensTheExecutionWindowOfTheMainInstance) {
  ZuiExecWnd::RegisterWindowKind();
  Start();
  // Without a program shown there is no instance: the command does nothing.
  window->findChild<QAction *>("actionCallStack")->trigger();
  Flush();
  EXPECT_TRUE(SubWindowsOf(Zui::WindowManager::ExecWnd).isEmpty());
  window->ShowCurrentProgram();
  Flush();
  ASSERT_TRUE(ZuiExecMngr::Instance());
  ASSERT_TRUE(ZuiExecMngr::Instance()->GetCurrentRootInst());
  auto *open = window->findChild<QAction *>("actionCallStack");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  Flush();
  open->trigger();
  Flush();
  QList<ZuiSubWindow *> windows = SubWindowsOf(Zui::WindowManager::ExecWnd);
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(qobject_cast<ZuiExecWnd *>(windows.first()->GetWidget()));
}

TEST_F(MainWindowTest, TheListingsThreadViewButtonOpensTheExecutionWindow) {
  ZuiExecWnd::RegisterWindowKind();
  Start();
  window->ShowCurrentProgram();
  Flush();
  auto *button = window->findChild<QToolButton *>("OpenThreadViewButton");
  ASSERT_TRUE(button);
  button->click();
  Flush();
  EXPECT_EQ(SubWindowsOf(Zui::WindowManager::ExecWnd).size(), 1);
}

TEST_F(MainWindowTest, ThePropertiesCommandShowsTheProgramModally) {
  Start();
  auto *open = window->findChild<QAction *>("actionProperties");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  bool shown = false;
  QWidget *parent = nullptr;
  AnswerNextModal([&](QDialog *dialog) -> QAbstractButton * {
    shown = qobject_cast<ZuiPropertyWnd *>(dialog) != nullptr;
    parent = dialog->parentWidget();
    return nullptr;
  });
  open->trigger();
  Flush();
  EXPECT_TRUE(shown);
  EXPECT_EQ(parent, window.data());
  EXPECT_TRUE(window->findChildren<ZuiPropertyWnd *>().isEmpty()); // deleted on close
}

TEST_F(MainWindowTest, TheRuntimeStatisticsFollowTheActiveProcedure) {
  ZuiRuntimeStatisticsWdg::RegisterWindowKind();
  Start();
  ZenProgram *program = ZuiProgramFiles::CurrentProgram();
  ZenProcedure *mainProc = program->GetMainProcedure();
  ZenProcedure *helper = program->AddProcedure("helper");
  helper->AddLineFromText("B := 2", 0);
  mainProc->AddLineFromText("A := 1", 0);
  ASSERT_TRUE(mainProc->AddLineFromText("helper ()", 1)->IsValid());
  window->ShowCurrentProgram();
  Flush();
  ZuiWindowManager::Instance()->OpenWindow(Zui::WindowManager::RuntimeStatisticsWdg, QVariant(), 0, QString());
  ZuiRuntimeStatisticsWdg *statistics = ZuiRuntimeStatisticsWdg::Instance();
  ASSERT_TRUE(statistics);
  statistics->SetDisplayPerOperator(false);
  statistics->SetShowAllProcedures(false);
  statistics->SetProgram(program);
  // Opening the window moves the focus; that settles before the stand-in
  // program window takes over.
  Flush();
  const auto showsLineOf = [&](const QString &name) {
    ZuiRuntimeStatisticsModel *model = statistics->Model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->data(model->index(row, 1), Qt::DisplayRole).toString() == name + ", 1")
        return true;
    return false;
  };

  // Without a procedure of its own the window lists every used one.
  const QString mainName = QString::fromStdString(mainProc->GetName());
  ASSERT_TRUE(showsLineOf(mainName));
  // A program window of the instance that shows helper becomes current.
  ShowingWindow showing(program->GetExecInst(0).get(), helper);
  ZuiActProcMngr::Instance()->SetProgWnd(&showing);
  QElapsedTimer timer;
  timer.start();
  while (showsLineOf(mainName) && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(showsLineOf(mainName));
  EXPECT_TRUE(showsLineOf("helper"));
  ZuiActProcMngr::Instance()->SetProgWnd(nullptr);
}

} // namespace
