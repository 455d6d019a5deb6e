// Long GUI jobs in steps, several reasons to disable one item, and the
// signal when the last modal widget has gone.
#include "gui/ZuiContEventHandler.h"
#include "gui/ZuiDisabledItemsManager.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiModalWdgCounter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include "qtry_gtest.h"

namespace {
class CountingJob : public ZuiContEventHandler {
public:
  CountingJob(bool deleteWhenDone, int steps, bool *deleted = nullptr)
      : ZuiContEventHandler(deleteWhenDone), m_steps(steps), m_deleted(deleted) {}
  ~CountingJob() override {
    if (m_deleted)
      *m_deleted = true;
  }
  int finishedCalls = 0;
  std::function<void()> onStep;

protected:
  bool Step() override {
    if (onStep)
      onStep();
    return GetStepCount() < m_steps;
  }
  void Finished() override { ++finishedCalls; }

private:
  int m_steps;
  bool *m_deleted;
};

TEST(ContEventHandler, RunsStepsFromTheEventLoopOnly) {
  CountingJob job(false, 3);
  EXPECT_TRUE(job.Start());
  EXPECT_FALSE(job.Start()); // already running: no second event
  EXPECT_EQ(job.GetStepCount(), 0);
  QTRY_VERIFY(job.IsFinished());
  EXPECT_EQ(job.GetStepCount(), 3);
  EXPECT_EQ(job.finishedCalls, 1);
  EXPECT_FALSE(job.IsRunning());
  // Startable again, counting from 0.
  EXPECT_TRUE(job.Start());
  QTRY_VERIFY(job.IsFinished());
  EXPECT_EQ(job.GetStepCount(), 3);
}

TEST(ContEventHandler, DeletesItselfWhenDone) {
  bool deleted = false;
  auto *job = new CountingJob(true, 1, &deleted);
  job->Start();
  QTRY_VERIFY(deleted);
}

TEST(ContEventHandler, StopInsideAStepFinishesTheJob) {
  CountingJob job(false, 100);
  job.onStep = [&] {
    if (job.GetStepCount() == 2)
      job.Stop();
  };
  job.Start();
  QTRY_VERIFY(job.IsFinished());
  EXPECT_EQ(job.GetStepCount(), 2);
  EXPECT_EQ(job.finishedCalls, 1);
}

TEST(ContEventHandler, NoStepWhilePendingEventsAreProcessed) {
  CountingJob job(false, 2);
  int stepsSeenInside = -1;
  QTimer::singleShot(0, [&] {
    job.Start();
    // The step event is delivered inside this processing and re-posted.
    QCoreApplication::processEvents();
    stepsSeenInside = job.GetStepCount();
  });
  // Outer processing marks "processing pending events" for the timer.
  QTimer::singleShot(0, [] {});
  ProcessPendingEvents(true);
  EXPECT_EQ(stepsSeenInside, 0);
  QTRY_VERIFY(job.IsFinished());
  EXPECT_EQ(job.GetStepCount(), 2);
}

TEST(DisabledItems, EveryReasonMustBeWithdrawn) {
  ZuiDisabledItemsManager manager;
  QAction action("run", nullptr);
  manager.SetActionDisabled(1, &action, false);
  manager.SetActionDisabled(2, &action, false);
  EXPECT_FALSE(action.isEnabled());
  manager.SetActionDisabled(1, &action, true);
  EXPECT_FALSE(action.isEnabled());
  manager.ClearActionReasons(2, &action);
  EXPECT_TRUE(action.isEnabled());

  QLineEdit edit;
  edit.setEnabled(false);
  manager.SetWidgetDisabled(1, &edit, true); // unknown item: recorded, enabled
  EXPECT_TRUE(edit.isEnabled());
  EXPECT_EQ(manager.GetWidgetReasons(&edit), 0u);
  manager.SetWidgetDisabled(0, nullptr, false);
}

TEST(ModalCounter, LastModalClosedOnceAfterTheDialogCloses) {
  ZuiModalWdgCounter counter;
  QSignalSpy spy(&counter, &ZuiModalWdgCounter::LastModalClosed);
  counter.FocusChangedSlot(nullptr, nullptr);
  EXPECT_EQ(spy.count(), 0);
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
  counter.FocusChangedSlot(nullptr, nullptr);
  EXPECT_EQ(spy.count(), 0);
  dialog.hide();
  counter.FocusChangedSlot(nullptr, nullptr);
  EXPECT_EQ(spy.count(), 1);
  counter.FocusChangedSlot(nullptr, nullptr);
  EXPECT_EQ(spy.count(), 1);
}
} // namespace
