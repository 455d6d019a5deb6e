// Reading a window's picture: into a file, into an image and as planes.
#include "window/window_access.h"
#include "window/window_params.h"

#include <zarvik/ztuple.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace zarvik {
namespace {

struct Device {
  const char* name;
  const char* extension;
};
constexpr Device kDevices[] = {{"png", ".png"},   {"png best", ".png"}, {"jpeg", ".jpg"},
                               {"jpg", ".jpg"},   {"tiff", ".tif"},     {"bmp", ".bmp"}};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Device: a format name, for "jpeg" optionally followed by the quality.
Zerror DumpWindow(OpCall& call) {
  const Zctuple& dev = call.InCtrl(1);
  if (dev.length < 1 || dev.length > 2) return OpCall::WrongCount(1);
  const Zcpar first = ZctGetCPar(&dev, 0);
  if (first.type != Z_TYPE_STRING) return OpCall::WrongType(1);
  const std::string device = first.par.s;
  const Device* d = nullptr;
  for (const Device& k : kDevices)
    if (device == k.name) d = &k;
  if (!d) return OpCall::WrongValue(1);
  std::vector<int> params;
  if (dev.length == 2) {
    const Zcpar q = ZctGetCPar(&dev, 1);
    if (d->extension != std::string(".jpg") || q.type != Z_TYPE_INT || q.par.l < 0 || q.par.l > 100)
      return OpCall::WrongValue(1);
    params = {cv::IMWRITE_JPEG_QUALITY, static_cast<int>(q.par.l)};
  }
  if (device == "png best") params = {cv::IMWRITE_PNG_COMPRESSION, 9};
  std::string file;
  Zerror err = call.GetString(2, &file);
  if (err != Z_MSG_TRUE) return err;
  if (file.empty()) return OpCall::WrongValue(2);
  if (!EndsWith(file, d->extension) && !(d->extension == std::string(".jpg") && EndsWith(file, ".jpeg")) &&
      !(d->extension == std::string(".tif") && EndsWith(file, ".tiff")))
    file += d->extension;
  cv::Mat bgr;
  err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    cv::cvtColor(w.front, bgr, cv::COLOR_BGRA2BGR);
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  try {
    return cv::imwrite(file, bgr, params) ? Z_MSG_TRUE : Z_ERR_FILE_WRITE;
  } catch (const cv::Exception&) {
    return Z_ERR_FILE_WRITE;
  }
}

// [window] gives a three-channel image (red, green, blue); [window,
// "interleaved"] one byte channel of width 4 * w holding B, G, R, A per
// pixel that shares the window's picture without copying.
Zerror DumpWindowImage(OpCall& call) {
  const Zctuple& t = call.InCtrl(0);
  bool interleaved = false;
  if (t.length == 2) {
    const Zcpar e = ZctGetCPar(&t, 1);
    if (e.type != Z_TYPE_STRING) return OpCall::WrongType(0);
    if (std::string(e.par.s) != "interleaved") return OpCall::WrongValue(0);
    interleaved = true;
  } else if (t.length != 1) {
    return OpCall::WrongCount(0);
  }
  Image image;
  Zerror err = WithWindow(
      call, 0, WindowUse::Read,
      [&](Window& w) {
        if (interleaved) {
          image = Image(PixelType::Byte, {w.front.reshape(1, w.height)});
        } else {
          cv::Mat bgra[4];
          cv::split(w.front, bgra);
          image = Image(PixelType::Byte, {bgra[2], bgra[1], bgra[0]});
        }
        return Z_MSG_TRUE;
      },
      true);
  if (err != Z_MSG_TRUE) return err;
  SetOutObjects(call, 0, {MakeObject(std::move(image))});
  return Z_MSG_TRUE;
}

// Pointers to red, green and blue planes of the picture; they stay valid
// until the next call on the window or its closing.
Zerror GetWindowPointer3(OpCall& call) {
  Zlong ptr[3] = {}, width = 0, height = 0;
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    cv::Mat bgra[4];
    cv::split(w.front, bgra);
    w.planes[0] = bgra[2];
    w.planes[1] = bgra[1];
    w.planes[2] = bgra[0];
    for (int i = 0; i < 3; ++i) ptr[i] = static_cast<Zlong>(reinterpret_cast<uintptr_t>(w.planes[i].data));
    width = w.width;
    height = w.height;
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  for (int i = 0; i < 3; ++i) call.SetOutInt(i, ptr[i]);
  call.SetOutInt(3, width);
  call.SetOutInt(4, height);
  return Z_MSG_TRUE;
}

constexpr const char* kChapter = "Graphics";

const OperatorRegistrar reg_dump_window({
    "dump_window", kChapter, "Window", "Write the picture of a window to a file.", "foundation",
    {InWindow(),
     InCtl("Device", "string", "string", "png", "png,png best,jpeg,jpg,tiff,bmp",
           "File format; \"jpeg\" may be followed by the quality 0-100."),
     {ParamClass::InputControl, "FileName", "filename.write", "string", "zarvik_dump", "",
      "File name; the format's extension is added when missing.", false, "png,jpg,jpeg,tif,tiff,bmp"}},
    &DumpWindow});

const OperatorRegistrar reg_dump_window_image({
    "dump_window_image", kChapter, "Window", "Write the picture of a window into an image.", "foundation",
    {OutObj("Image", "image",
            "Three byte channels (red, green, blue), or with \"interleaved\" one byte channel of width 4 * w "
            "holding blue, green, red and alpha of every pixel."),
     InCtl("WindowHandle", "window", "handle", "", "interleaved",
           "Window, optionally followed by \"interleaved\".")},
    &DumpWindowImage});

const OperatorRegistrar reg_get_window_pointer3({
    "get_window_pointer3", kChapter, "Window", "Access the picture of a window as colour planes.", "foundation",
    {InWindow(), OutCtl("ImageRed", "pointer", "integer", "Address of the red plane (w x h bytes)."),
     OutCtl("ImageGreen", "pointer", "integer", "Address of the green plane."),
     OutCtl("ImageBlue", "pointer", "integer", "Address of the blue plane."),
     OutCtl("Width", "extent.x", "integer", "Width of the window."),
     OutCtl("Height", "extent.y", "integer", "Height of the window.")},
    &GetWindowPointer3});

}  // namespace
}  // namespace zarvik
