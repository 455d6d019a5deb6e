// A graphics window for tests, and reading its picture back.
#ifndef TESTS_ZARVIK_WINDOW_TEST_SUPPORT_H
#define TESTS_ZARVIK_WINDOW_TEST_SUPPORT_H

#include "ops_test_support.h"

#include <opencv2/core.hpp>

namespace zt {

// A buffer window of the given size, closed with the object.
class TestWindow {
 public:
  TestWindow(Zlong width = 64, Zlong height = 48) {
    Tuple r{Zlong(0)}, c{Zlong(0)}, w{width}, h{height}, father{Zlong(0)}, mode("buffer"), machine("");
    Result res = Ok("open_window", {}, {&r, &c, &w, &h, &father, &mode, &machine});
    handle_ = Tuple::Handle(res.ctrl[0].H());
  }
  ~TestWindow() { Call("close_window", {}, {&handle_}); }
  const Tuple& handle() const { return handle_; }

  // Runs a window operator whose first control parameter is the window.
  Result Do(const char* op, std::vector<Zkey> objects, std::vector<const Tuple*> more = {}) const {
    std::vector<const Tuple*> ctrl;
    if (std::string(op).rfind("disp_", 0) != 0 || std::string(op) == "disp_text" ||
        std::string(op) == "disp_rectangle1")
      ctrl.push_back(&handle_);
    for (const Tuple* t : more) ctrl.push_back(t);
    if (std::string(op).rfind("disp_", 0) == 0 && std::string(op) != "disp_text" &&
        std::string(op) != "disp_rectangle1")
      ctrl.push_back(&handle_);
    return Call(op, std::move(objects), ctrl);
  }
  Result DoOk(const char* op, std::vector<Zkey> objects, std::vector<const Tuple*> more = {}) const {
    Result r = Do(op, std::move(objects), std::move(more));
    EXPECT_EQ(r.err, Z_MSG_TRUE) << op << ": " << ZErrText(r.err);
    return r;
  }
  void Set(const char* op, const Tuple& value) const { DoOk(op, {}, {&value}); }
  // The same with temporary tuples: win.With("op", {}, Tuple(1), Tuple("a")).
  template <typename... T>
  Result With(const char* op, std::vector<Zkey> objects, T&&... values) const {
    return Do(op, std::move(objects), {&values...});
  }
  template <typename... T>
  Result WithOk(const char* op, std::vector<Zkey> objects, T&&... values) const {
    return DoOk(op, std::move(objects), {&values...});
  }

  // The visible picture as BGRA (copied).
  cv::Mat Picture() const {
    Tuple interleaved;
    F_set_h(interleaved.get(), handle_.H(), 0);
    interleaved.Append(std::string("interleaved"));
    Result dump = Ok("dump_window_image", {}, {&interleaved});
    cv::Mat bytes = ChannelToMat(dump.obj[0].get());
    return bytes.reshape(4, bytes.rows).clone();
  }

 private:
  Tuple handle_;
};

inline Key Rectangle(double r1, double c1, double r2, double c2) {
  Tuple a{r1}, b{c1}, c{r2}, d{c2};
  Result r = Ok("gen_rectangle1", {}, {&a, &b, &c, &d});
  return std::move(r.obj[0]);
}

// Pixels of a BGRA picture that equal the colour.
inline cv::Mat PixelsOf(const cv::Mat& bgra, uint8_t r, uint8_t g, uint8_t b) {
  cv::Mat mask;
  cv::inRange(bgra, cv::Scalar(b, g, r, 255), cv::Scalar(b, g, r, 255), mask);
  return mask;
}

inline bool SameMask(const cv::Mat& a, const cv::Mat& b) { return cv::countNonZero(a != b) == 0; }

}  // namespace zt

#endif
