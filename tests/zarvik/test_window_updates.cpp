// Content updates of graphics windows: flushing, the content-update
// callback, and windows shared between threads.
#include "window_test_support.h"

#include <atomic>
#include <thread>

using namespace zt;

namespace {

struct Counter {
  std::atomic<int> calls{0};
  std::atomic<int> red_seen{0};
  const TestWindow* window = nullptr;
};

// Reads the picture back from inside the callback: the drawing must be
// complete and the window's lock released by then.
Zerror CountUpdate(void* context) {
  auto* c = static_cast<Counter*>(context);
  ++c->calls;
  if (c->window) {
    const cv::Vec4b px = c->window->Picture().at<cv::Vec4b>(0, 0);
    if (px == cv::Vec4b(0, 0, 255, 255)) ++c->red_seen;
  }
  return Z_MSG_TRUE;
}

void Connect(const TestWindow& win, Counter* counter) {
  win.WithOk("set_content_update_callback", {}, Tuple{Zlong(reinterpret_cast<intptr_t>(&CountUpdate))},
             Tuple{Zlong(reinterpret_cast<intptr_t>(counter))});
}

TEST(WindowUpdates, CallbackOncePerFlushedDraw) {
  TestWindow win(8, 8);
  Counter counter;
  counter.window = &win;
  Connect(win, &counter);
  Key rect = Rectangle(0, 0, 7, 7);
  win.Set("set_color", Tuple("red"));  // settings do not change the picture
  EXPECT_EQ(counter.calls, 0);
  win.DoOk("disp_region", {rect.get()});
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(counter.red_seen, 1);
  win.DoOk("clear_window", {});
  win.WithOk("disp_rectangle1", {}, Tuple{0.0}, Tuple{0.0}, Tuple{-1.0}, Tuple{-1.0});
  EXPECT_EQ(counter.calls, 3);

  // Removing it.
  win.WithOk("set_content_update_callback", {}, Tuple{Zlong(0)}, Tuple{Zlong(0)});
  win.DoOk("disp_region", {rect.get()});
  EXPECT_EQ(counter.calls, 3);
}

TEST(WindowUpdates, WithoutFlushTheDrawingWaitsForFlushBuffer) {
  TestWindow win(8, 8);
  Counter counter;
  Connect(win, &counter);
  win.WithOk("set_window_param", {}, Tuple("flush"), Tuple("false"));
  win.Set("set_color", Tuple("red"));
  win.DoOk("disp_region", {Rectangle(0, 0, 7, 7).get()});
  EXPECT_EQ(counter.calls, 0);
  EXPECT_EQ(win.Picture().at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 0, 255));
  win.DoOk("flush_buffer", {});
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(win.Picture().at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 255, 255));
}

TEST(WindowUpdates, SystemFlushGraphicHoldsBackEveryWindow) {
  TestWindow win(8, 8);
  Counter counter;
  Connect(win, &counter);
  Tuple name("flush_graphic"), off("false"), on("true");
  Ok("set_system", {}, {&name, &off});
  win.DoOk("disp_region", {Rectangle(0, 0, 3, 3).get()});
  Ok("set_system", {}, {&name, &on});
  EXPECT_EQ(counter.calls, 0);
  win.WithOk("disp_rectangle1", {}, Tuple{0.0}, Tuple{0.0}, Tuple{-1.0}, Tuple{-1.0});
  EXPECT_EQ(counter.calls, 1);
}

TEST(WindowUpdates, GraphicsStackRedrawsAfterANewPart) {
  TestWindow win(20, 20);
  win.WithOk("set_window_param", {}, Tuple("graphics_stack"), Tuple("true"));
  win.Set("set_color", Tuple("red"));
  win.DoOk("disp_region", {Rectangle(0, 0, 4, 4).get()});
  win.WithOk("set_part", {}, Tuple{0.0}, Tuple{0.0}, Tuple{9.0}, Tuple{9.0});  // zoom 2
  EXPECT_EQ(cv::countNonZero(PixelsOf(win.Picture(), 255, 0, 0)), 100);
}

TEST(WindowUpdates, DrawingIntoAWindowThatAnotherThreadClosesFails) {
  for (int round = 0; round < 20; ++round) {
    TestWindow* win = new TestWindow(64, 64);
    Tuple handle = Tuple::Handle(win->handle().H());
    Key rect = Rectangle(0, 0, 40, 40);
    std::atomic<bool> go{false};
    Zerror last = Z_MSG_TRUE;
    std::thread drawer([&] {
      while (!go) {
      }
      for (int i = 0; i < 200; ++i) {
        last = Call("disp_region", {rect.get()}, {&handle}).err;
        if (last != Z_MSG_TRUE) break;
      }
    });
    go = true;
    delete win;  // closes the window
    drawer.join();
    EXPECT_EQ(Call("disp_region", {rect.get()}, {&handle}).err, Z_ERR_BAD_HANDLE);
    EXPECT_TRUE(last == Z_MSG_TRUE || last == Z_ERR_BAD_HANDLE) << last;
  }
}

TEST(WindowUpdates, DispTextChecksItsParametersOnly) {
  Tuple verify("verify_parameters"), text("hi"), coords("window"), row{Zlong(5)}, col{Zlong(5)}, color("red"),
      names, values;
  EXPECT_EQ(Call("disp_text", {}, {&verify, &text, &coords, &row, &col, &color, &names, &values}).err, Z_MSG_TRUE);
  Tuple bad_color("no colour");
  EXPECT_EQ(Call("disp_text", {}, {&verify, &text, &coords, &row, &col, &bad_color, &names, &values}).err, 1306);
  TestWindow win(80, 40);
  win.DoOk("disp_text", {}, {&text, &coords, &row, &col, &color, &names, &values});
  EXPECT_GT(cv::countNonZero(PixelsOf(win.Picture(), 0xfc, 0xe9, 0xd4)), 0);  // the box
}

}  // namespace
