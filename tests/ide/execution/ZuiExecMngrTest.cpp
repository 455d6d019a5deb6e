// The execution manager drives a real program through the execution thread:
// runs, stops with a retried action, runs to a line, and the running state
// that the rest of the user interface reads.

#include "exec_gui_support.h"
#include "modal_driver.h"

#include "execution/ZuiExecEngineAsyncHelper.h"
#include "execution/ZuiExecMngr.h"
#include "execution/ZenProcCall.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "codemodel/procedures/compiled/ZenJitCompilerContext.h"
#include "execution/ZenDeadLockContext.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "utilities/events/ZenEventLogger.h"

#include <QMessageBox>

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using exec_gui_test::WaitUntil;

/// Counts how often the retried action runs, and whether the program had
/// stopped by then.
class Retry : public QObject {
  Q_OBJECT
public:
  explicit Retry(ZuiExecMngr *manager) : manager(manager) {}
  int calls = 0;
  bool runningWhenCalled = false;
public slots:
  void RetrySlot() {
    ++calls;
    runningWhenCalled = runningWhenCalled || manager->IsRunning();
  }

private:
  ZuiExecMngr *manager;
};

class ExecMngrTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    manager = std::make_unique<ZuiExecMngr>(nullptr);
  }
  void TearDown() override {
    if (manager && manager->IsRunning())
      manager->StopExecution(true, true);
    manager.reset();
    ProgramFixture::TearDown();
  }
  /// A main procedure that loops until it is stopped.
  void StartEndlessLoop() {
    Write({"I := 0", "while (1)", "I := I + 1", "endwhile"});
    manager->SetExecInst(MainInst().get());
    manager->Run(8);
    ASSERT_TRUE(WaitUntil([&] { return manager->IsRunning(); }));
  }
  /// The main call's current line index.
  int Position() {
    ZenProcCall *call = inst->GetInnermostCall();
    return call ? call->GetCurrentLineIndex() : -1;
  }
  void Step(int count) {
    for (int i = 0; i < count; ++i) {
      QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
      manager->Run(1);
      ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
    }
  }

  std::unique_ptr<ZuiExecMngr> manager;
};

TEST_F(ExecMngrTest, ARunIsRunningBetweenStartAndEndAndReportsTheStop) {
  Write({"A := 1", "B := A + 1"});
  manager->SetExecInst(MainInst().get());
  QSignalSpy aboutToStart(manager.get(), &ZuiExecMngr::IsAboutToStart);
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  std::vector<bool> runningAtStop;
  QObject::connect(manager.get(), &ZuiExecMngr::HasStopped,
                   [&] { runningAtStop.push_back(manager->IsRunning()); });

  manager->Run(8);
  EXPECT_EQ(aboutToStart.count(), 1);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() == 1; }));
  EXPECT_EQ(runningAtStop, std::vector<bool>{false});
  EXPECT_EQ(Value("B"), 2);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
  EXPECT_FALSE(manager->IsExecuting());
}

TEST_F(ExecMngrTest, RequestsWithoutAnInstanceAreDropped) {
  QSignalSpy aboutToStart(manager.get(), &ZuiExecMngr::IsAboutToStart);
  manager->Run(8);
  manager->RunToLine(mainProc, nullptr, 0, nullptr, false, false);
  EXPECT_EQ(aboutToStart.count(), 2);
  EXPECT_EQ(manager->GetCurrentRootInst(), nullptr);
  EXPECT_FALSE(manager->IsExecuting());
  EXPECT_FALSE(manager->IsStopRequested());
}

TEST_F(ExecMngrTest, AStopRequestWhileNothingRunsReturnsAtOnce) {
  Retry retry(manager.get());
  EXPECT_FALSE(manager->RequestStop(true, &retry, SLOT(RetrySlot())));
  QCoreApplication::processEvents();
  EXPECT_EQ(retry.calls, 0);
}

TEST_F(ExecMngrTest, AStopRequestWhileRunningRetriesTheActionOnceAfterTheStop) {
  StartEndlessLoop();
  Retry retry(manager.get());
  EXPECT_TRUE(manager->RequestStop(true, &retry, SLOT(RetrySlot())));
  ASSERT_TRUE(WaitUntil([&] { return retry.calls > 0; }));
  WaitUntil([] { return false; }, 200); // no second call comes
  EXPECT_EQ(retry.calls, 1);
  EXPECT_FALSE(retry.runningWhenCalled);
  EXPECT_FALSE(manager->IsRunning());
  // A later plain stop does not call the deferred action again.
  manager->Run(8);
  ASSERT_TRUE(WaitUntil([&] { return manager->IsRunning(); }));
  EXPECT_TRUE(manager->RequestStop(true, nullptr, nullptr));
  ASSERT_TRUE(WaitUntil([&] { return !manager->IsRunning(); }));
  WaitUntil([] { return false; }, 200);
  EXPECT_EQ(retry.calls, 1);
}

TEST_F(ExecMngrTest, AStopWithWaitingReturnsOnlyWhenTheRunHasEnded) {
  StartEndlessLoop();
  ASSERT_TRUE(WaitUntil([&] { return inst->GetStepCount() > 20; })); // some rounds
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  manager->StopExecution(false, true);
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_EQ(stopped.count(), 1);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopUser);
  EXPECT_GT(Value("I"), 0); // a user stop keeps what the loop did
}

TEST_F(ExecMngrTest, ARunRequestCancelsTheRetryOfAPendingStop) {
  StartEndlessLoop();
  Retry retry(manager.get());
  // No event is handled in between: the engine cannot report the end of
  // the run before the new request has replaced the stop.
  EXPECT_TRUE(manager->RequestStop(true, &retry, SLOT(RetrySlot())));
  manager->Run(8);
  ASSERT_TRUE(WaitUntil([&] { return manager->IsRunning(); }));
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(retry.calls, 0);
}

TEST_F(ExecMngrTest, RunToALineAheadRunsWithoutStopping) {
  Write({"A := 0", "A := A + 1", "B := A", "C := 3"});
  manager->SetExecInst(MainInst().get());
  Step(1);
  ASSERT_EQ(Position(), 1);
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  manager->RunToLine(mainProc, inst->GetInnermostCall(), 3, nullptr, false, true);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
  EXPECT_EQ(Position(), 3);
  EXPECT_EQ(Value("B"), 1);
  EXPECT_EQ(Value("C"), -1);
}

TEST_F(ExecMngrTest, RunToALineBehindMovesTheProgramCounterBackFirst) {
  Write({"A := 0", "A := A + 1", "B := A", "C := 3"});
  manager->SetExecInst(MainInst().get());
  Step(3);
  ASSERT_EQ(Position(), 3);
  ASSERT_EQ(Value("A"), 1);
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  // Through the target: line 1 runs once more and the run stops after it.
  manager->RunToLine(mainProc, inst->GetInnermostCall(), 1, nullptr, true, true);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
  EXPECT_EQ(Value("A"), 2);
  EXPECT_EQ(Position(), 2);
}

TEST_F(ExecMngrTest, DisplayFlagsPublishOnlyRealChanges) {
  struct Listener : ZbSubscriber {
    void On(ZbChangeContext *context) { codes.push_back(context->GetType()); }
    std::vector<int> codes;
  } listener;
  new ZbSubscriptionOC<Listener, ZbChangeContext>(&manager->GetPublisher(), &listener,
                                                  &Listener::On);
  struct Flag {
    void (ZuiExecMngr::*set)(bool);
    bool (ZuiExecMngr::*get)() const;
    int code;
  };
  const Flag flags[] = {{&ZuiExecMngr::SetUpdateVars, &ZuiExecMngr::GetUpdateVars, 2000},
                        {&ZuiExecMngr::SetFlag2001, &ZuiExecMngr::GetFlag2001, 2001},
                        {&ZuiExecMngr::SetFlag2002, &ZuiExecMngr::GetFlag2002, 2002},
                        {&ZuiExecMngr::SetFlag2003, &ZuiExecMngr::GetFlag2003, 2003},
                        {&ZuiExecMngr::SetFlag2004, &ZuiExecMngr::GetFlag2004, 2004}};
  for (const Flag &flag : flags) {
    SCOPED_TRACE(flag.code);
    listener.codes.clear();
    EXPECT_TRUE((manager.get()->*flag.get)());
    (manager.get()->*flag.set)(true);
    EXPECT_TRUE(listener.codes.empty());
    (manager.get()->*flag.set)(false);
    (manager.get()->*flag.set)(false);
    EXPECT_FALSE((manager.get()->*flag.get)());
    EXPECT_EQ(listener.codes, std::vector<int>{flag.code});
  }
  listener.UnsubscribeAll();
}

TEST_F(ExecMngrTest, SettingTheCurrentInstanceAgainOnlyRefreshesTheCounterFlag) {
  ZenExecInstMain *main = MainInst().get();
  manager->SetExecInst(main);
  EXPECT_TRUE(manager->GetUpdatePcFlag());
  main->SetUpdatePc(false);
  QCoreApplication::processEvents();
  manager->SetExecInst(main);
  EXPECT_FALSE(manager->GetUpdatePcFlag());
  EXPECT_EQ(manager->GetCurrentRootInst(), main);
}

TEST_F(ExecMngrTest, TheManagerEndsItsThreadPromptly) {
  QElapsedTimer timer;
  timer.start();
  manager.reset();
  EXPECT_LT(timer.elapsed(), 2000);
}

/// Whether the event log holds an entry of `kind` with exactly `text`.
bool Logged(int kind, const std::string &title, const std::string &text) {
  return WaitUntil(
      [&] {
        for (const ZenEventLogEntry &entry : ZenEventLogger::Instance()->GetHistory())
          if (entry.category == kind && entry.title == title && entry.description == text)
            return true;
        return false;
      },
      2000);
}

TEST_F(ExecMngrTest, AnUncaughtErrorIsReportedAndItsParameterMarked) {
  Write({"Zero := 0", "B := 1 / Zero", "C := 3"});
  std::vector<std::pair<int, int>> marked;
  ZuiExecMngr::Hooks hooks;
  hooks.markErrorParam = [&](ZenProcLine *line, int kind, int index) {
    EXPECT_EQ(line, mainProc->GetLine(1));
    marked.push_back({kind, index});
  };
  manager->SetHooks(hooks);
  manager->SetExecInst(MainInst().get());
  QString question;
  AnswerNextModal([&](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    question = box ? box->text() : QString();
    return box ? box->button(QMessageBox::Ok) : nullptr;
  });
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  manager->Run(8);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
  EXPECT_TRUE(question.startsWith("Unhandled program exception")) << question.toStdString();
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopException);
  EXPECT_EQ(Value("C"), -1);
  // The failing expression is the first control input.
  EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(ExecMngrTest, ACaughtErrorCanContinueInTheCatchBlock) {
  Write({"Zero := 0", "Y := 0", "try", "X := 1 / Zero", "Y := 1", "catch (E)", "Y := 2",
         "endtry"});
  ZenExecInst::SetReportCaughtExceptions(true);
  manager->SetExecInst(MainInst().get());
  AnswerNextModal([](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    return box ? box->button(QMessageBox::Yes) : nullptr;
  });
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  manager->Run(8);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
  EXPECT_EQ(Value("Y"), 2);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
}

TEST_F(ExecMngrTest, CompilerMessagesGoToTheEventLog) {
  struct Case {
    bool compiled;
    std::string callee;
    bool varBreakpoint;
    int kind;
    std::string text;
  };
  const Case cases[] = {
      {true, "", false, -40, "Procedure p1 was JIT compiled."},
      {false, "slow", false, -37,
       "Procedure p2 is not JIT compiled executable, because it uses the not JIT compiled "
       "executable procedure slow"},
      {false, "", true, -37,
       "Procedure p3 is not JIT compiled executable, because it contains active variable "
       "breakpoints."},
      {false, "", false, -37,
       "Procedure p4 is not JIT compiled executable, because of line 7: no reason."},
  };
  int n = 0;
  for (const Case &c : cases) {
    const std::string name = "p" + std::to_string(++n);
    ZenJitCompilerContext context(nullptr, name, c.compiled, c.callee, 7, "no reason",
                                  c.varBreakpoint);
    manager->ShowJitMessage(&context);
    EXPECT_TRUE(Logged(c.kind, "JIT Execution", c.text)) << c.text;
  }
}

TEST_F(ExecMngrTest, AStopAtAVariableBreakpointIsReported) {
  Write({"A := 1", "B := 2", "C := 3"});
  QStringList shown;
  ZuiExecMngr::Hooks hooks;
  hooks.showStatusMessage = [&](const QString &message) { shown << message; };
  manager->SetHooks(hooks);
  manager->SetExecInst(MainInst().get());
  EXPECT_TRUE(manager->ShowVarBreakpointStop().isEmpty()); // no hit, no report
  Step(2);
  ZenProcCall *call = inst->GetInnermostCall();
  ZenValueContainer before, after;
  ZenTuple one, two;
  one.Resize(1);
  one.SetI(0, 1);
  two.Resize(1);
  two.SetI(0, 2);
  before.SetTuple(one);
  after.SetTuple(two);
  call->RecordVariableChange(mainProc->FindVariable("B"), before, after);
  const QString expected = "Zephrel has hit a breakpoint on a variable in line 2:\n'B := 2'"
                           "\n\nVariable 'B' has changed its value from\n[1]\nto\n[2]";
  EXPECT_EQ(manager->ShowVarBreakpointStop().toStdString(), expected.toStdString());
  EXPECT_TRUE(shown == QStringList{expected});
  EXPECT_TRUE(Logged(-41, "Program Execution", expected.toStdString()));
  // The next run starts without the old hits: its stop reports nothing.
  Step(1);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(inst->GetInnermostCall()->GetVariableChanges().empty());
}

TEST_F(ExecMngrTest, TheDeadlockQuestionStopsOrWakesTheThreads) {
  for (bool stop : {true, false}) {
    ZenDeadLockContext context(nullptr);
    AnswerNextModal([stop](QDialog *dialog) -> QAbstractButton * {
      auto *box = qobject_cast<QMessageBox *>(dialog);
      EXPECT_EQ(box->windowTitle().contains("Deadlock by par_join Detected"), true);
      return box->button(stop ? QMessageBox::No : QMessageBox::Yes);
    });
    manager->ShowDeadlockDialog(&context);
    EXPECT_EQ(context.GetAnswer(), stop ? 1 : 0);
  }
}

} // namespace

#include "ZuiExecMngrTest.moc"

namespace {

// A run starts with no variable marked as changed by an earlier run.
TEST_F(ExecMngrTest, ARunStartsWithoutTheChangeMarksOfTheLastOne) {
  Write({"A := 1", "stop ()", "B := 2"});
  manager->SetExecInst(MainInst().get());
  QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
  manager->Run(8);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() == 1 && !manager->IsRunning(); }));
  ZenVariableInst *a = mainProc->FindVariableInst("A", 0);
  ASSERT_NE(a, nullptr);
  a->SetChanged(true);
  manager->Run(8);
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() == 2 && !manager->IsRunning(); }));
  EXPECT_FALSE(a->IsChanged());
  EXPECT_EQ(Value("B"), 2);
}

} // namespace
