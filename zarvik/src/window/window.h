// One graphics window: a "buffer" window whose picture is BGRA memory.
//
// Drawing goes into the back buffer. A flush (after every drawing operation
// while both the window's "flush" parameter and the system parameter
// "flush_graphic" are on, or by flush_buffer) makes the back buffer the
// visible picture that dump_window_image and get_window_pointer3 read and
// announces the new content through the content-update callback. The
// visible picture is never changed in place while a dumped image still
// shares it, so dumped images are zero-copy and stay as they were dumped.
//
// Every member is guarded by `mutex`; operators reach a window only through
// WindowAccess (window_access.h), which also calls the callback after the
// lock is released.
#ifndef ZARVIK_WINDOW_WINDOW_H
#define ZARVIK_WINDOW_WINDOW_H

#include "window/graphics_context.h"
#include "window/view_transform.h"
#include "window/window_input.h"

#include <zarvik/ztypes.h>

#include <opencv2/core/mat.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zarvik {

// Called with its context after a flush; answers Z_MSG_TRUE.
using ContentUpdateCallback = Zerror (*)(void* context);

class Window {
 public:
  Window(int32_t row, int32_t col, int32_t width, int32_t height, Rgba background);

  std::mutex mutex;
  std::atomic<bool> closed{false};  // read without the lock by handle checks

  int32_t row, col, width, height;  // extents
  double part[4];                   // row1, col1, row2, col2
  Rgba background;
  GraphicsContext gc;
  std::map<std::string, std::string> params;  // set_window_param values
  WindowInput input;                    // pointer and keys sent by the user interface
  std::condition_variable input_changed;  // waiting operators wake on new input or closing
  ContentUpdateCallback callback = nullptr;
  void* callback_context = nullptr;

  cv::Mat back;   // CV_8UC4 BGRA, drawn into
  cv::Mat front;  // CV_8UC4 BGRA, the visible picture
  cv::Mat planes[3];  // red, green, blue of get_window_pointer3

  // Replays the displays of the graphics stack ("graphics_stack" on).
  std::vector<std::function<void(Window&)>> stack;

  ViewTransform View() const;
  // Fills the back buffer with the background colour.
  void Clear();
  // New size; both buffers are cleared.
  void Resize(int32_t new_width, int32_t new_height);
  // Makes the back buffer the visible picture.
  void Flush();
  bool FlushEnabled() const;
  bool Param(const std::string& name) const;  // a "true"/"false" parameter
  // Forgets the pixels (close_window).
  void Release();
};

}  // namespace zarvik

#endif
