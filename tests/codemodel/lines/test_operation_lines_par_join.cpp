// par_join: answers with the main instance of a program and without one.

#include "operation_line_test_support.h"

#include "execution/ZenDeadLockContext.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenExecInstSub.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/ZenException.h"

#include <chrono>
#include <thread>

using namespace oplines_test;

namespace {

/// An awaited thread that runs no loop; its handle is -1, the thread id of
/// an instance without thread. Its state and whether it executes are set
/// by the test.
class FakeSub : public FakeInstOf<ZenExecInstSub> {
public:
  bool IsMainInst() const override { return false; }
  int GetExecutionState() const override { return state.load(); }
  bool IsExecuting() const override { return executing.load(); }
  ZenProcCall *GetOwnerCall() const override { return nullptr; }
  void SetOwnerCall(ZenProcCall *) override {}
  ZenProcLine *GetFirstLine() const override { return nullptr; }
  ZenProcLine *GetLastLine() const override { return nullptr; }
  void Kill() override {}

  std::atomic<int> state{ZenExecInst::StateRunning};
  std::atomic<bool> executing{false};
};

/// Answers the deadlock question; `onAsk` runs first.
class Answerer : public ZbSubscriber {
public:
  Answerer(ZbPublisher &publisher, int answer) : answer(answer) {
    new ZbSubscriptionOC<Answerer, ZbChangeContext>(&publisher, this,
                                                    &Answerer::OnChange);
  }
  ~Answerer() override { UnsubscribeAll(); }
  void OnChange(ZbChangeContext *context) {
    auto *question = dynamic_cast<ZenDeadLockContext *>(context);
    if (!question)
      return;
    ++asked;
    waiting = question->GetWaitingInst();
    if (onAsk)
      onAsk();
    question->SetAnswer(answer);
  }
  int answer;
  int asked = 0;
  ZenExecInst *waiting = nullptr;
  std::function<void()> onAsk;
};

class ParJoin : public ::testing::Test {
protected:
  void SetUp() override {
    ZenExecInstEditMutex::CreateInstance();
    program = std::make_unique<ZenProgram>();
  }
  void TearDown() override {
    if (main && sub)
      main->RemoveSubThread(sub.get(), false);
    main.reset();
    program.reset();
  }
  ZenProcLine *Add(const std::string &threads) {
    ZenProcLine *line = MakeOperation("par_join");
    SetParam(line, 2, 0, threads);
    program->GetMainProcedure()->GetBody()->InsertLine(line);
    return line;
  }
  /// Runs `line` as a single step of the main instance on this thread.
  int Execute(ZenProcLine *line) {
    if (!main)
      main = program->GetExecInst(0);
    return main->ExecuteSingleLine(main->GetInnermostCall(), line);
  }

  /// A listed thread with handle -1.
  FakeSub &Sub() {
    if (!main)
      main = program->GetExecInst(0);
    sub = std::make_shared<FakeSub>();
    main->AddSubThread(sub.get());
    return *sub;
  }

  std::unique_ptr<ZenProgram> program;
  std::shared_ptr<ZenExecInstMain> main;
  std::shared_ptr<FakeSub> sub;
};

TEST_F(ParJoin, NoThreadsToWaitForReturnsAtOnce) {
  ZenProcLine *none = Add("[]");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Execute(none), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(ParJoin, UnknownHandleFailsWith21064) {
  ZenProcLine *bad = Add("12345");
  try {
    Execute(bad);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 21064);
    EXPECT_EQ(e.GetExtCode(), 1301);
    EXPECT_EQ(e.GetMessage(), "Invalid thread handle: 12345");
  }
}

TEST_F(ParJoin, FinishedThreadsNeedNoWait) {
  ZenProcLine *line = Add("-1");
  Sub().state = ZenExecInst::StateFinished;
  Answerer answerer(main->GetDeadLockPublisher(), ZenDeadLockContext::Stop);
  EXPECT_EQ(Execute(line), 0);
  EXPECT_EQ(answerer.asked, 0);
}

TEST_F(ParJoin, HaltedThreadWhileSteppingAsksOnceAndStops) {
  ZenProcLine *line = Add("-1");
  Sub();
  Answerer answerer(main->GetDeadLockPublisher(), ZenDeadLockContext::Stop);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Execute(line), 103);
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_EQ(answerer.waiting, main.get());
  // Three spare polls with a sleep each come before the question.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
}

TEST_F(ParJoin, WakingTheThreadsKeepsWaitingWithoutAskingAgain) {
  ZenProcLine *line = Add("-1");
  FakeSub &awaited = Sub();
  Answerer answerer(main->GetDeadLockPublisher(), ZenDeadLockContext::WakeUpAll);
  // The woken thread finishes a little later, from another thread.
  std::thread finisher;
  answerer.onAsk = [&] {
    finisher = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      awaited.state = ZenExecInst::StateFinished;
    });
  };
  EXPECT_EQ(Execute(line), 0);
  finisher.join();
  EXPECT_EQ(answerer.asked, 1);
}

TEST_F(ParJoin, WaitsAsLongAsTheThreadExecutes) {
  ZenProcLine *line = Add("-1");
  FakeSub &awaited = Sub();
  awaited.executing = true;
  Answerer answerer(main->GetDeadLockPublisher(), ZenDeadLockContext::Stop);
  std::thread finisher([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    awaited.state = ZenExecInst::StateFinished;
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Execute(line), 0);
  finisher.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
  EXPECT_EQ(answerer.asked, 0);
}

using ParJoinWithoutMain = ProgramFixture;

TEST_F(ParJoinWithoutMain, MissingMainInstanceEndsTheCall) {
  // The fake instance has no main instance to ask.
  ZenProcLine *line = Add("par_join", {"[]"});
  EXPECT_EQ(Run(line), 104);
}

} // namespace
