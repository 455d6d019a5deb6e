// Functors posted to the GUI thread, coalesced posts, waiting calls with a
// start time-out, lambdas on string signals and guarded transitions.
#include "common/ZPFunctorCall.h"
#include "common/ZPLambdaConnect.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include "qtry_gtest.h"

using namespace ZPCommonGUI;

namespace {
class FunctorTest : public ::testing::Test {
protected:
  void SetUp() override { executor = InstallFunctorCallExecutor(qApp); }
  void TearDown() override { delete executor; }
  FunctorCallExecutor *executor = nullptr;
};

struct Progress {
  int *last;
  int value;
  void operator()() const { *last = value; }
};

TEST_F(FunctorTest, PostedFunctorsRunOnTheGuiThreadInOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    PostFunctorCall([&] { order.push_back(1); });
    PostFunctorCall([&] { throw std::runtime_error("swallowed"); });
    PostFunctorCall([&] { order.push_back(2); });
  });
  worker.join();
  QTRY_COMPARE(order.size(), size_t(2));
  EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST_F(FunctorTest, ReplacingPostsKeepOnlyTheNewestOfOneType) {
  int last = 0, other = 0;
  PostFunctorCallReplacing(Progress{&last, 1});
  PostFunctorCall([&] { ++other; });
  PostFunctorCallReplacing(Progress{&last, 2});
  PostFunctorCallReplacing(Progress{&last, 3});
  QCoreApplication::processEvents();
  EXPECT_EQ(last, 3);
  EXPECT_EQ(other, 1);
  const int type = FunctorCallEventType<Progress>();
  EXPECT_GE(type, 1000);
  EXPECT_LE(type, 65535);
}

TEST_F(FunctorTest, EventsForOtherObjectsAreNotRun) {
  bool ran = false;
  QObject target;
  QCoreApplication::postEvent(&target, new FunctorCallEvent<std::function<void()>>([&] { ran = true; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

TEST_F(FunctorTest, WaitingCallsReportWhetherTheyRan) {
  std::atomic<bool> result{false};
  std::atomic<bool> ranOnGui{false};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = SyncToGUIThreadWaitFor([&] {
      ranOnGui = QThread::currentThread() == qApp->thread();
      throw std::runtime_error("a failing functor still releases the waiter");
    }, -1);
    done = true;
  });
  QTRY_VERIFY(done.load());
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_TRUE(ranOnGui);

  // A GUI thread that does not serve events for longer than the time-out.
  std::atomic<bool> lateRan{false};
  std::atomic<bool> lateResult{true};
  std::thread late([&] { lateResult = SyncToGUIThreadWaitFor([&] { lateRan = true; }, 100); });
  late.join();
  EXPECT_FALSE(lateResult);
  QCoreApplication::processEvents(); // delivered now, but cancelled
  EXPECT_FALSE(lateRan);
}

TEST(LambdaConnect, StringSignalsReachLambdasOwnedByTheContext) {
  QPushButton button;
  int clicks = 0;
  {
    QObject context;
    ConnectLambda(&button, SIGNAL(clicked(bool)), &context, [&] { ++clicks; });
    button.click();
    EXPECT_EQ(clicks, 1);
  }
  button.click(); // the wrapper went with its context
  EXPECT_EQ(clicks, 1);
}

TEST(GuardedTransitions, GuardsDecideAndAutoTransitionsReevaluateOnEntry) {
  QStateMachine machine;
  auto *idle = new QState(&machine);
  auto *busy = new QState(&machine);
  machine.setInitialState(idle);
  QPushButton go, stop, again;
  bool allowed = false;
  int actions = 0;
  GuardedTransitions(idle, {{&go, SIGNAL(clicked(bool))}, {&again, SIGNAL(clicked(bool))}}, busy,
                     [&](QEvent *) { return allowed; }, [&] { ++actions; });
  GuardedTransition(busy, &stop, SIGNAL(clicked(bool)), idle, [](QEvent *) { return true; }, [] {});
  machine.start();
  QTRY_VERIFY(machine.configuration().contains(idle));
  EXPECT_EQ(idle->transitions().size(), 2);

  go.click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(machine.configuration().contains(idle));
  EXPECT_EQ(actions, 0);
  allowed = true;
  again.click();
  QTRY_VERIFY(machine.configuration().contains(busy));
  EXPECT_EQ(actions, 1);

  // An automatic transition out of idle, taken only while the guard agrees.
  auto *done = new QState(&machine);
  bool ready = false;
  int autoActions = 0;
  GuardedAutoTransition(idle, done, [&](QEvent *) { return ready; }, [&] { ++autoActions; });
  stop.click();
  QTRY_VERIFY(machine.configuration().contains(idle));
  QTest::qWait(20);
  EXPECT_TRUE(machine.configuration().contains(idle));
  EXPECT_EQ(autoActions, 0);
  ready = true;
  go.click(); // to busy, then back to idle: the guard is asked again
  QTRY_VERIFY(machine.configuration().contains(busy));
  stop.click();
  QTRY_VERIFY(machine.configuration().contains(done));
  EXPECT_EQ(autoActions, 1);
}
} // namespace
