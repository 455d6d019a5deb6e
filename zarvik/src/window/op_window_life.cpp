// Opening and closing windows, their extents, types, attributes, window
// parameters and the content-update callback.
#include "window/display.h"
#include "window/window_access.h"
#include "window/window_defaults.h"
#include "window/window_params.h"

#include <zarvik/ztuple.h>

#include <algorithm>

namespace zarvik {
namespace {

// Width and height of a new or resized window: -1 takes the default image
// size; the BGRA picture must stay within "max_image_bytes".
Zerror GetWindowSize(const OpCall& call, int wi, int hi, int32_t* width, int32_t* height) {
  Zlong w = 0, h = 0;
  Zerror err = call.GetInt(wi, &w);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(hi, &h)) != Z_MSG_TRUE) return err;
  int32_t dw, dh;
  DefaultImageSize(&dw, &dh);
  if (w == -1) w = dw;
  if (h == -1) h = dh;
  if (w < 1 || w > INT32_MAX / 4) return OpCall::WrongValue(wi);
  if (h < 1 || h > INT32_MAX || !ImageBytesAllowed(PixelType::Byte, 4 * w, h)) return OpCall::WrongValue(hi);
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return Z_MSG_TRUE;
}

Zerror GetPosition(const OpCall& call, int ri, int ci, int32_t* row, int32_t* col) {
  Zlong r = 0, c = 0;
  Zerror err = call.GetInt(ri, &r);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(ci, &c)) != Z_MSG_TRUE) return err;
  if (r < INT32_MIN || r > INT32_MAX) return OpCall::WrongValue(ri);
  if (c < INT32_MIN || c > INT32_MAX) return OpCall::WrongValue(ci);
  *row = static_cast<int32_t>(r);
  *col = static_cast<int32_t>(c);
  return Z_MSG_TRUE;
}

Zerror GetMode(const OpCall& call, int i) {
  std::string mode;
  Zerror err = call.GetString(i, &mode);
  if (err != Z_MSG_TRUE) return err;
  static const char* const kModes[] = {"visible", "invisible", "transparent", "buffer"};
  return std::find(std::begin(kModes), std::end(kModes), mode) != std::end(kModes) ? Z_MSG_TRUE
                                                                                    : OpCall::WrongValue(i);
}

// The father window is not used (windows are never children of another
// window) but must be a number or a handle.
Zerror CheckFather(const OpCall& call, int i) {
  const Zctuple& t = call.InCtrl(i);
  if (t.length != 1) return OpCall::WrongCount(i);
  const int type = ZctGetCPar(&t, 0).type;
  return type == Z_TYPE_INT || type == Z_TYPE_HANDLE ? Z_MSG_TRUE : OpCall::WrongType(i);
}

Zerror OpenWith(OpCall& call, int32_t row, int32_t col, int32_t width, int32_t height, const std::string& bg) {
  Rgba background;
  if (!ParseColor(bg, &background)) background = Rgba{0, 0, 0, 255};
  auto window = std::make_shared<Window>(row, col, width, height, background);
  Zphandle handle = nullptr;
  Zerror err = CreateWindowHandle(std::move(window), &handle);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

std::string DefaultBackground() {
  std::string bg;
  GetWindowAttr("background_color", &bg);
  return bg;
}

Zerror OpenWindow(OpCall& call) {
  int32_t row, col, width, height;
  Zerror err = GetPosition(call, 0, 1, &row, &col);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetWindowSize(call, 2, 3, &width, &height)) != Z_MSG_TRUE) return err;
  if ((err = CheckFather(call, 4)) != Z_MSG_TRUE) return err;
  if ((err = GetMode(call, 5)) != Z_MSG_TRUE) return err;
  return OpenWith(call, row, col, width, height, DefaultBackground());
}

Zerror OpenTextwindow(OpCall& call) {
  int32_t row, col, width, height;
  Zlong border = 0;
  std::string border_color, background;
  Rgba unused;
  Zerror err = GetPosition(call, 0, 1, &row, &col);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetWindowSize(call, 2, 3, &width, &height)) != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(4, &border)) != Z_MSG_TRUE) return err;
  if (border < 0) return OpCall::WrongValue(4);
  if ((err = call.GetString(5, &border_color)) != Z_MSG_TRUE) return err;
  if (!ParseColor(border_color, &unused)) return OpCall::WrongValue(5);
  if ((err = call.GetString(6, &background)) != Z_MSG_TRUE) return err;
  if (!ParseColor(background, &unused)) return OpCall::WrongValue(6);
  if ((err = CheckFather(call, 7)) != Z_MSG_TRUE) return err;
  if ((err = GetMode(call, 8)) != Z_MSG_TRUE) return err;
  return OpenWith(call, row, col, width, height, background);
}

// A window for a native window of the caller: without native windows of
// its own the library opens a buffer window of that size.
Zerror NewExternWindow(OpCall& call) {
  int32_t width, height;
  Zerror err = CheckFather(call, 0);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetWindowSize(call, 1, 2, &width, &height)) != Z_MSG_TRUE) return err;
  return OpenWith(call, 0, 0, width, height, DefaultBackground());
}

// Closes at once; threads still holding the handle get Z_ERR_BAD_HANDLE.
Zerror CloseWindow(OpCall& call) {
  return WithWindow(call, 0, WindowUse::Read, [](Window& w) {
    w.closed = true;
    w.Release();
    w.callback = nullptr;
    // Operators waiting for input in this window give up.
    w.input_changed.notify_all();
    return Z_MSG_TRUE;
  });
}

Zerror SetWindowExtents(OpCall& call) {
  int32_t row, col, width, height;
  Zerror err = GetPosition(call, 1, 2, &row, &col);
  if (err != Z_MSG_TRUE) return err;
  if ((err = GetWindowSize(call, 3, 4, &width, &height)) != Z_MSG_TRUE) return err;
  return WithWindow(call, 0, WindowUse::Draw, [&](Window& w) {
    w.row = row;
    w.col = col;
    if (width != w.width || height != w.height) {
      w.Resize(width, height);
      Redraw(w);
    }
    return Z_MSG_TRUE;
  });
}

Zerror GetWindowExtents(OpCall& call) {
  Zlong v[4] = {};
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    v[0] = w.row;
    v[1] = w.col;
    v[2] = w.width;
    v[3] = w.height;
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  for (int i = 0; i < 4; ++i) call.SetOutInt(i, v[i]);
  return Z_MSG_TRUE;
}

Zerror SetWindowType(OpCall& call) {
  std::string type;
  Zerror err = call.GetString(0, &type);
  if (err != Z_MSG_TRUE) return err;
  return SetDefaultWindowType(type) ? Z_MSG_TRUE : OpCall::WrongValue(0);
}

// "default" (or any non-window value) asks for the default type; a window
// answers its own type, "buffer".
Zerror GetWindowType(OpCall& call) {
  const Zctuple& t = call.InCtrl(0);
  if (t.length == 1 && ZctGetCPar(&t, 0).type == Z_TYPE_HANDLE) {
    Zerror err = WithWindow(call, 0, WindowUse::Read, [](Window&) { return Z_MSG_TRUE; });
    if (err != Z_MSG_TRUE) return err;
    call.SetOutString(0, "buffer");
    return Z_MSG_TRUE;
  }
  std::string name;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if (name != "default") return OpCall::WrongValue(0);
  call.SetOutString(0, DefaultWindowType());
  return Z_MSG_TRUE;
}

Zerror SetWindowAttrOp(OpCall& call) {
  std::string name, value;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(1, &value)) != Z_MSG_TRUE) return err;
  switch (SetWindowAttr(name, value)) {
    case 1: return OpCall::WrongValue(0);
    case 2: return OpCall::WrongValue(1);
    default: return Z_MSG_TRUE;
  }
}

Zerror GetWindowAttrOp(OpCall& call) {
  std::string name, value;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if (!GetWindowAttr(name, &value)) return OpCall::WrongValue(0);
  call.SetOutString(0, value);
  return Z_MSG_TRUE;
}

// Window parameters: flags take "true"/"false"; colours a colour;
// "plot_quality" "low"/"medium"/"high".
enum class ParamKind { Flag, Color, Quality };
const std::map<std::string, ParamKind>& WindowParamKinds() {
  static const auto* kinds = new std::map<std::string, ParamKind>{
      {"flush", ParamKind::Flag},          {"graphics_stack", ParamKind::Flag},
      {"event_handling_on", ParamKind::Flag}, {"display_axes", ParamKind::Flag},
      {"display_grid", ParamKind::Flag},   {"pixel_grid_enable", ParamKind::Flag},
      {"pixel_grid_color", ParamKind::Color}, {"background_color", ParamKind::Color},
      {"plot_quality", ParamKind::Quality}};
  return *kinds;
}

bool ValidParamValue(ParamKind kind, const std::string& v) {
  Rgba unused;
  switch (kind) {
    case ParamKind::Flag: return v == "true" || v == "false";
    case ParamKind::Color: return ParseColor(v, &unused);
    case ParamKind::Quality: return v == "low" || v == "medium" || v == "high";
  }
  return false;
}

// Names and values pair up; one value goes to every name. All are checked
// before any is set.
Zerror SetWindowParam(OpCall& call) {
  std::vector<std::string> names, values;
  Zerror err = call.GetStrings(1, &names);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetStrings(2, &values)) != Z_MSG_TRUE) return err;
  if (names.empty()) return OpCall::WrongCount(1);
  if (values.size() == 1) values.assign(names.size(), values[0]);
  if (values.size() != names.size()) return OpCall::WrongCount(2);
  for (size_t k = 0; k < names.size(); ++k) {
    auto it = WindowParamKinds().find(names[k]);
    if (it == WindowParamKinds().end()) return OpCall::WrongValue(1);
    if (!ValidParamValue(it->second, values[k])) return OpCall::WrongValue(2);
  }
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    for (size_t k = 0; k < names.size(); ++k) {
      w.params[names[k]] = values[k];
      if (names[k] == "background_color") ParseColor(values[k], &w.background);
      if (names[k] == "graphics_stack" && values[k] == "false") w.stack.clear();
    }
    return Z_MSG_TRUE;
  });
}

Zerror GetWindowParam(OpCall& call) {
  std::string name, value;
  Zerror err = call.GetString(1, &name);
  if (err != Z_MSG_TRUE) return err;
  if (!WindowParamKinds().count(name)) return OpCall::WrongValue(1);
  err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    value = w.params[name];
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutString(0, value);
  return Z_MSG_TRUE;
}

// Function and context as pointer-sized integers; 0 for the function
// removes the callback.
Zerror SetContentUpdateCallback(OpCall& call) {
  Zlong function = 0, context = 0;
  Zerror err = call.GetInt(1, &function);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(2, &context)) != Z_MSG_TRUE) return err;
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    w.callback = reinterpret_cast<ContentUpdateCallback>(static_cast<uintptr_t>(function));
    w.callback_context = reinterpret_cast<void*>(static_cast<uintptr_t>(context));
    return Z_MSG_TRUE;
  });
}

constexpr const char* kChapter = "Graphics";

ParamSpec OutWindow() {
  return {ParamClass::OutputControl, "WindowHandle", "window", "handle", "", "", "Handle of the new window.", false,
          ""};
}

const OperatorRegistrar reg_open_window({
    "open_window", kChapter, "Window", "Open a graphics window.", "foundation",
    {InCtl("Row", "rectangle.origin.y", "integer", "0", "0,10,50,100,200", "Row of the upper left corner."),
     InCtl("Column", "rectangle.origin.x", "integer", "0", "0,10,50,100,200", "Column of the upper left corner."),
     InCtl("Width", "rectangle.extent.x", "integer", "512", "-1,64,128,256,512,640,768,1024",
           "Width of the window in pixels; -1 takes the system parameter \"width\"."),
     InCtl("Height", "rectangle.extent.y", "integer", "512", "-1,64,128,240,256,480,512,768",
           "Height of the window in pixels; -1 takes the system parameter \"height\"."),
     InCtl("FatherWindow", "integer", "integer", "0", "0", "Father window (not used)."),
     InCtl("Mode", "string", "string", "visible", "visible,invisible,transparent,buffer",
           "Window mode; every mode opens a buffer window drawn into memory."),
     InCtl("Machine", "string", "string", "", "", "Display machine (not used)."), OutWindow()},
    &OpenWindow});

const OperatorRegistrar reg_open_textwindow({
    "open_textwindow", kChapter, "Window", "Open a textual window.", "foundation",
    {InCtl("Row", "rectangle.origin.y", "integer", "0", "0,10,50,100,200", "Row of the upper left corner."),
     InCtl("Column", "rectangle.origin.x", "integer", "0", "0,10,50,100,200", "Column of the upper left corner."),
     InCtl("Width", "rectangle.extent.x", "integer", "256", "-1,64,128,256,512", "Width of the window in pixels."),
     InCtl("Height", "rectangle.extent.y", "integer", "256", "-1,64,128,256,512", "Height of the window in pixels."),
     InCtl("BorderWidth", "integer", "integer", "2", "0,1,2,3,4,5", "Width of the border (not drawn)."),
     InCtl("BorderColor", "string", "string", "white", kColorValues, "Colour of the border."),
     InCtl("BackgroundColor", "string", "string", "black", kColorValues, "Background colour."),
     InCtl("FatherWindow", "integer", "integer", "0", "0", "Father window (not used)."),
     InCtl("Mode", "string", "string", "visible", "visible,invisible,transparent,buffer",
           "Window mode; every mode opens a buffer window drawn into memory."),
     InCtl("Machine", "string", "string", "", "", "Display machine (not used)."), OutWindow()},
    &OpenTextwindow});

const OperatorRegistrar reg_new_extern_window({
    "new_extern_window", kChapter, "Window", "Create a window for a window of the caller.", "foundation",
    {InCtl("WINHWND", "integer", "integer", "0", "", "The caller's window (not used)."),
     InCtl("Width", "rectangle.extent.x", "integer", "512", "64,128,256,512", "Width of the window."),
     InCtl("Height", "rectangle.extent.y", "integer", "512", "64,128,256,512", "Height of the window."),
     OutWindow()},
    &NewExternWindow});

const OperatorRegistrar reg_close_window({
    "close_window", kChapter, "Window", "Close a graphics window.", "foundation",
    {InWindow("Window to close; the handle is invalid afterwards.")}, &CloseWindow});

const OperatorRegistrar reg_set_window_extents({
    "set_window_extents", kChapter, "Window", "Modify position and size of a window.", "foundation",
    {InWindow(), InCtl("Row", "rectangle.origin.y", "integer", "0", "0,10,50,100", "Row of the upper left corner."),
     InCtl("Column", "rectangle.origin.x", "integer", "0", "0,10,50,100", "Column of the upper left corner."),
     InCtl("Width", "rectangle.extent.x", "integer", "512", "-1,64,128,256,512,640,768",
           "New width; the picture is cleared (and replayed with the graphics stack on); the part stays."),
     InCtl("Height", "rectangle.extent.y", "integer", "512", "-1,64,128,240,256,480,512", "New height.")},
    &SetWindowExtents});

const OperatorRegistrar reg_get_window_extents({
    "get_window_extents", kChapter, "Window", "Get position and size of a window.", "foundation",
    {InWindow(), OutCtl("Row", "rectangle.origin.y", "integer", "Row of the upper left corner."),
     OutCtl("Column", "rectangle.origin.x", "integer", "Column of the upper left corner."),
     OutCtl("Width", "rectangle.extent.x", "integer", "Width of the window."),
     OutCtl("Height", "rectangle.extent.y", "integer", "Height of the window.")},
    &GetWindowExtents});

const OperatorRegistrar reg_set_window_type({
    "set_window_type", kChapter, "Window", "Specify the type of windows opened later.", "foundation",
    {InCtl("WindowType", "string", "string", "X-Window", "X-Window,WIN32-Window,pixmap,buffer",
           "Window type; it is remembered, but every window is opened as a buffer window.")},
    &SetWindowType});

const OperatorRegistrar reg_get_window_type({
    "get_window_type", kChapter, "Window", "Get the type of a window.", "foundation",
    {InCtl("WindowHandle", "window", "handle", "default", "default",
           "A window, or \"default\" for the type set with set_window_type."),
     OutCtl("WindowType", "string", "string", "Window type.")},
    &GetWindowType});

const OperatorRegistrar reg_set_window_attr({
    "set_window_attr", kChapter, "Window", "Set window attributes for windows opened later.", "foundation",
    {InCtl("AttributeName", "string", "string", "background_color", "background_color,border_color,window_title",
           "Attribute."),
     InCtl("AttributeValue", "string", "string", "black", kColorValues,
           "Value: a colour for the colours, any text for the title.")},
    &SetWindowAttrOp});

const OperatorRegistrar reg_get_window_attr({
    "get_window_attr", kChapter, "Window", "Get the attributes for windows opened later.", "foundation",
    {InCtl("AttributeName", "string", "string", "background_color", "background_color,border_color,window_title",
           "Attribute."),
     OutCtl("AttributeValue", "string", "string", "Value of the attribute.")},
    &GetWindowAttrOp});

const OperatorRegistrar reg_set_window_param({
    "set_window_param", kChapter, "Window", "Set window parameters.", "foundation",
    {InWindow(),
     InCtl("Param", "string", "string", "flush",
           "flush,graphics_stack,event_handling_on,background_color,pixel_grid_enable,pixel_grid_color,plot_quality,"
           "display_axes,display_grid",
           "Parameter names. \"flush\": show every drawing at once; \"graphics_stack\": remember the displays and "
           "redraw them when the part or the size changes."),
     InCtl("Value", "string", "string", "true", "true,false,low,medium,high",
           "One value per name, or one for all: \"true\"/\"false\" for switches, a colour for colours, "
           "\"low\"/\"medium\"/\"high\" for \"plot_quality\".")},
    &SetWindowParam});

const OperatorRegistrar reg_get_window_param({
    "get_window_param", kChapter, "Window", "Get the value of a window parameter.", "foundation",
    {InWindow(),
     InCtl("Param", "string", "string", "flush",
           "flush,graphics_stack,event_handling_on,background_color,pixel_grid_enable,pixel_grid_color,plot_quality,"
           "display_axes,display_grid",
           "Parameter name."),
     OutCtl("Value", "string", "string", "Value of the parameter.")},
    &GetWindowParam});

const OperatorRegistrar reg_set_content_update_callback({
    "set_content_update_callback", kChapter, "Window",
    "Set a function that is called when the picture of a window changed.", "foundation",
    {InWindow(),
     InCtl("CallbackFunction", "pointer", "integer", "0", "0",
           "Address of a function Zerror f(void* context), called after every flushed drawing on the thread that "
           "drew, outside the window's lock; 0 removes the callback."),
     InCtl("CallbackContext", "pointer", "integer", "0", "0", "Context passed to the function.")},
    &SetContentUpdateCallback});

}  // namespace
}  // namespace zarvik
