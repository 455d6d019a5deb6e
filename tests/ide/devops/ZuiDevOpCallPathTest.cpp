// The call path of the environment's operators: on the GUI thread a call
// runs at once; from other threads it is handed to the GUI thread, one
// call of an operator at a time, and a refused parameter comes back as the
// member's exception without blocking the next call.
#include "devops_test_fixture.h"

#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDB.h"

#include <zarvik/ztuple.h>

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include "qtry_gtest.h"

namespace {

class DevOpCallPathTest : public DevOpsTest {
protected:
  static ZenOperatorDescr *Descr(const char *name) {
    ZenOperatorDB *db = ZenOperatorDB::Instance();
    return db->GetOperatorDescr(db->FindOperation(name));
  }
  static int SetColor(const ZenTuple &color) {
    Zctuple out[1] = {};
    return Descr("dev_set_color")->CallFunction(nullptr, nullptr, &color, out);
  }
};

TEST_F(DevOpCallPathTest, OnTheGuiThreadTheMemberRunsAtOnce) {
  StartMainWindow();
  window->GraphicsWndSlot();
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(SetColor(ZenTuple("green")), 2);
  // No event loop ran: the colour is there already.
  EXPECT_EQ(wnd->GetGraphicsContext().mColor.ToString(), ZenTuple("green").ToString());
  // A colour the library does not know is its error code, not success.
  EXPECT_NE(SetColor(ZenTuple("no such colour")), 2);
}

TEST_F(DevOpCallPathTest, CallsFromOtherThreadsPassOneAtATimeAndErrorsDoNotBlock) {
  StartMainWindow();
  window->GraphicsWndSlot();
  std::atomic<int> done{0}, successes{0}, refusals{0};
  auto caller = [&](const char *color, bool wrong) {
    for (int i = 0; i < 20; ++i) {
      try {
        if (SetColor(wrong ? ZenTuple(1, Zlong(5)) : ZenTuple(color)) == 2)
          ++successes;
      } catch (const ZenException &e) {
        if (e.GetCode() == 21063 && e.GetExtCode() == 1201)
          ++refusals;
      }
    }
    ++done;
  };
  std::thread red(caller, "red", false), wrong(caller, "", true), blue(caller, "blue", false);
  QTRY_COMPARE_WITH_TIMEOUT(done.load(), 3, 20000);
  red.join();
  wrong.join();
  blue.join();
  EXPECT_EQ(successes.load(), 40);
  EXPECT_EQ(refusals.load(), 20);
}

TEST_F(DevOpCallPathTest, GetWindowAnswersWithoutTheGuiThread) {
  StartMainWindow();
  window->GraphicsWndSlot();
  const ZenTuple expected = window->GetActiveGraphicsWnd()->GetWindowHandle();
  ZenTuple answer;
  // The GUI thread is busy (blocked in join) while the other thread asks.
  std::thread asker([&answer] {
    Zctuple out[1] = {};
    ZenOperatorDescr *descr = Descr("dev_get_window");
    if (descr->CallFunction(nullptr, nullptr, nullptr, out) == 2)
      answer.Adopt(out[0]);
  });
  asker.join();
  EXPECT_EQ(answer.ToString(), expected.ToString());
}

} // namespace
