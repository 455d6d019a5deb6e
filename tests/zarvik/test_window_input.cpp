// Pointer and key input of graphics windows: events sent by a user
// interface, the pointer queries and the operators that wait for input.
#include "window_test_support.h"

#include <zarvik/zstop.h>

#include <chrono>
#include <future>
#include <thread>

using namespace zt;

namespace {

Result Mouse(const TestWindow& win, const char* op, double row, double col, Zlong code) {
  return win.WithOk(op, {}, Tuple{row}, Tuple{col}, Tuple{code});
}

// Moves the pointer until an operator waiting in the window takes the
// event (it processes events only once it waits).
bool OperatorWaits(const TestWindow& win) {
  for (int i = 0; i < 500; ++i) {
    if (Mouse(win, "send_mouse_drag_event", 9, 9, 0).ctrl[0].S() == "true") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

std::vector<Zlong> Position(const TestWindow& win) {
  Result r = win.DoOk("get_mposition", {});
  return {r.ctrl[0].I(), r.ctrl[1].I(), r.ctrl[2].I()};
}

TEST(WindowInput, PointerStateFollowsTheEvents) {
  TestWindow win(32, 32);
  // Before the pointer ever came over the window there is no position.
  EXPECT_EQ(win.Do("get_mposition", {}).err, Z_ERR_MOUSE_OUTSIDE);

  Mouse(win, "send_mouse_drag_event", 3.4, 7.6, 0);
  EXPECT_EQ(Position(win), (std::vector<Zlong>{3, 8, 0}));
  Mouse(win, "send_mouse_down_event", 4, 5, 1 + 16);  // left with Ctrl
  EXPECT_EQ(Position(win), (std::vector<Zlong>{4, 5, 17}));
  Mouse(win, "send_mouse_down_event", 4, 5, 4);  // right as well
  EXPECT_EQ(Position(win)[2], 5);
  Mouse(win, "send_mouse_up_event", 6, 5, 1);
  EXPECT_EQ(Position(win), (std::vector<Zlong>{6, 5, 4}));
  // A press of no button: the pointer left.
  Mouse(win, "send_mouse_down_event", -1, -1, 0);
  EXPECT_EQ(win.Do("get_mposition", {}).err, Z_ERR_MOUSE_OUTSIDE);
}

TEST(WindowInput, EventsCheckTheirParameters) {
  TestWindow win(8, 8);
  struct Case {
    const char* op;
    Tuple a, b, c;
    Zerror err;
  };
  Case cases[] = {
      {"send_mouse_down_event", Tuple{1.0}, Tuple{1.0}, Tuple{Zlong(64)}, 1304},
      {"send_mouse_drag_event", Tuple("a"), Tuple{1.0}, Tuple{Zlong(1)}, 1202},
      {"send_mouse_up_event", Tuple{1.0}, Tuple{1.0}, Tuple{Zlong(-1)}, 1304},
      {"send_key_press_event", Tuple("x"), Tuple{Zlong(7)}, Tuple(), 1303},
  };
  for (Case& c : cases) {
    std::vector<const Tuple*> args{&c.a, &c.b};
    if (std::string(c.op).find("key") == std::string::npos) args.push_back(&c.c);
    EXPECT_EQ(win.Do(c.op, {}, args).err, c.err) << c.op;
  }
  EXPECT_EQ(win.With("set_mshape", {}, Tuple("hourglass")).err, 1302);
  win.WithOk("set_mshape", {}, Tuple("Size WE"));
  EXPECT_EQ(win.DoOk("get_mshape", {}).ctrl[0].S(), "Size WE");
  EXPECT_EQ(win.DoOk("query_mshape", {}).ctrl[0].Length(), 10);
}

TEST(WindowInput, GetMbuttonWaitsForTheNextPress) {
  TestWindow win(32, 32);
  Mouse(win, "send_mouse_down_event", 1, 1, 1);  // before the wait: not taken
  auto waiting = std::async(std::launch::async, [&] { return win.Do("get_mbutton", {}); });
  EXPECT_TRUE(OperatorWaits(win));
  Mouse(win, "send_mouse_down_event", 10.2, 20.7, 4 + 8);
  Result r = waiting.get();
  ASSERT_EQ(r.err, Z_MSG_TRUE);
  EXPECT_EQ(r.ctrl[0].I(), 10);
  EXPECT_EQ(r.ctrl[1].I(), 21);
  EXPECT_EQ(r.ctrl[2].I(), 12);
}

TEST(WindowInput, ReadCharTakesTheNextKey) {
  TestWindow win(8, 8);
  auto waiting = std::async(std::launch::async, [&] { return win.Do("read_char", {}); });
  Result sent;
  for (int i = 0; i < 500; ++i) {
    sent = win.WithOk("send_key_release_event", {}, Tuple("q"), Tuple{Zlong(6)});
    if (sent.ctrl[0].S() == "true") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  win.WithOk("send_key_press_event", {}, Tuple(""), Tuple{Zlong(3)});
  Result r = waiting.get();
  ASSERT_EQ(r.err, Z_MSG_TRUE);
  EXPECT_EQ(r.ctrl[0].S(), "");
  EXPECT_EQ(r.ctrl[1].S(), "up");
}

TEST(WindowInput, DrawRectangle1TakesTheLastLeftDragAndEndsWithTheRightButton) {
  TestWindow win(64, 64);
  Mouse(win, "send_mouse_down_event", 1, 1, 4);  // before the wait: not taken
  auto waiting = std::async(std::launch::async, [&] { return win.Do("draw_rectangle1", {}); });
  ASSERT_TRUE(OperatorWaits(win));
  // A first drag, then a second one from its lower right to its upper left
  // corner replaces it; moves without the button change nothing.
  Mouse(win, "send_mouse_down_event", 2, 2, 1);
  Mouse(win, "send_mouse_up_event", 3, 3, 1);
  Mouse(win, "send_mouse_down_event", 30.5, 40, 1);
  Mouse(win, "send_mouse_drag_event", 20, 25, 1);
  Mouse(win, "send_mouse_drag_event", 10, 12.5, 1);
  Mouse(win, "send_mouse_up_event", 10, 12.5, 1);
  Mouse(win, "send_mouse_drag_event", 50, 50, 0);
  Mouse(win, "send_mouse_down_event", 50, 50, 4);
  Result r = waiting.get();
  ASSERT_EQ(r.err, Z_MSG_TRUE);
  EXPECT_EQ(r.ctrl[0].D(), 10);
  EXPECT_EQ(r.ctrl[1].D(), 12.5);
  EXPECT_EQ(r.ctrl[2].D(), 30.5);
  EXPECT_EQ(r.ctrl[3].D(), 40);
}

TEST(WindowInput, HardStopAndClosingEndTheWait) {
  {
    TestWindow win(8, 8);
    auto waiting = std::async(std::launch::async, [&] { return win.Do("get_mbutton", {}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ZephStop(Z_STOP_HARD, 0);
    EXPECT_EQ(waiting.get().err, Z_ERR_STOPPED_DRAW);
    ZephReleaseStop();
  }
  TestWindow win(8, 8);
  auto waiting = std::async(std::launch::async, [&] { return win.Do("get_mbutton", {}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Call("close_window", {}, {&win.handle()});
  EXPECT_EQ(waiting.get().err, Z_ERR_BAD_HANDLE);
}

}  // namespace
