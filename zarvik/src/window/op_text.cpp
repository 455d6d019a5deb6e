// Text output: the text cursor of write_string, placed texts of disp_text
// and text measurement.
#include "window/canvas.h"
#include "window/window_access.h"
#include "window/window_params.h"

#include <zarvik/ztuple.h>

#include <cmath>
#include <sstream>

namespace zarvik {
namespace {

// Text of one element: strings as they are, numbers in their shortest form.
std::string ElementText(const Zcpar& e) {
  std::ostringstream s;
  switch (e.type) {
    case Z_TYPE_STRING: return e.par.s ? e.par.s : "";
    case Z_TYPE_INT: s << e.par.l; return s.str();
    case Z_TYPE_REAL: s << e.par.d; return s.str();
    default: return "";
  }
}

Zerror GetTexts(const OpCall& call, int i, std::vector<std::string>* texts) {
  const Zctuple& t = call.InCtrl(i);
  texts->clear();
  for (Zlong k = 0; k < t.length; ++k) {
    const Zcpar e = ZctGetCPar(&t, k);
    if (e.type != Z_TYPE_STRING && e.type != Z_TYPE_INT && e.type != Z_TYPE_REAL) return OpCall::WrongType(i);
    texts->push_back(ElementText(e));
  }
  return Z_MSG_TRUE;
}

FontSpec FontOf(const GraphicsContext& gc) {
  FontSpec f;
  ParseFont(gc.font, &f);
  return f;
}

Zerror WriteString(OpCall& call) {
  std::vector<std::string> texts;
  Zerror err = GetTexts(call, 1, &texts);
  if (err != Z_MSG_TRUE) return err;
  std::string text;
  for (const auto& t : texts) text += t;
  return WithWindow(call, 0, WindowUse::Draw, [&](Window& w) {
    Canvas canvas(w.back, w.View());
    canvas.SetFont(FontOf(w.gc));
    canvas.SetColor(w.gc.colors[0]);
    canvas.Text(w.gc.text_row, w.gc.text_col, text);
    w.gc.text_col += canvas.Measure(text).width;
    return Z_MSG_TRUE;
  });
}

Zerror NewLine(OpCall& call) {
  return WithWindow(call, 0, WindowUse::Draw, [](Window& w) {
    Canvas canvas(w.back, w.View());
    canvas.SetFont(FontOf(w.gc));
    w.gc.text_row += canvas.Measure("").height;
    w.gc.text_col = w.gc.text_line_start;
    return Z_MSG_TRUE;
  });
}

Zerror SetTposition(OpCall& call) {
  double row = 0, col = 0;
  Zerror err = call.GetReal(1, &row);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(2, &col)) != Z_MSG_TRUE) return err;
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    w.gc.text_row = row;
    w.gc.text_col = col;
    w.gc.text_line_start = col;
    return Z_MSG_TRUE;
  });
}

Zerror GetStringExtents(OpCall& call) {
  std::vector<std::string> texts;
  Zerror err = GetTexts(call, 1, &texts);
  if (err != Z_MSG_TRUE) return err;
  std::vector<double> ascent, descent, width, height;
  err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    Canvas canvas(w.back, w.View());
    canvas.SetFont(FontOf(w.gc));
    for (const auto& t : texts) {
      const TextExtents e = canvas.Measure(t);
      ascent.push_back(e.ascent);
      descent.push_back(e.descent);
      width.push_back(e.width);
      height.push_back(e.height);
    }
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  auto ints = [](const std::vector<double>& v) { return std::vector<Zlong>(v.begin(), v.end()); };
  call.SetOutInts(0, ints(ascent));
  call.SetOutInts(1, ints(descent));
  call.SetOutInts(2, ints(width));
  call.SetOutInts(3, ints(height));
  return Z_MSG_TRUE;
}

// The checked parameters of disp_text.
struct TextRequest {
  std::vector<std::string> lines;
  bool image_coords = false;
  Zcpar row{}, col{};
  std::vector<Rgba> colors;  // empty: the window's first colour
  bool box = true;
  bool shadow = true;
  Rgba box_color{0xfc, 0xe9, 0xd4, 0xff};
};

bool IsPlace(const Zcpar& e, const char* a, const char* b) {
  if (e.type == Z_TYPE_INT || e.type == Z_TYPE_REAL) return true;
  if (e.type != Z_TYPE_STRING) return false;
  const std::string s = e.par.s;
  return s == a || s == b || s == "center";
}

Zerror CheckTextRequest(const OpCall& call, TextRequest* req) {
  std::vector<std::string> texts;
  Zerror err = GetTexts(call, 1, &texts);
  if (err != Z_MSG_TRUE) return err;
  for (const auto& t : texts) {
    std::istringstream in(t);
    std::string line;
    while (std::getline(in, line)) req->lines.push_back(line);
  }
  std::string coords;
  if ((err = call.GetString(2, &coords)) != Z_MSG_TRUE) return err;
  if (coords != "window" && coords != "image") return OpCall::WrongValue(2);
  req->image_coords = coords == "image";
  for (int i : {3, 4}) {
    const Zctuple& t = call.InCtrl(i);
    if (t.length != 1) return OpCall::WrongCount(i);
    const Zcpar e = ZctGetCPar(&t, 0);
    if (!(i == 3 ? IsPlace(e, "top", "bottom") : IsPlace(e, "left", "right")))
      return e.type == Z_TYPE_STRING ? OpCall::WrongValue(i) : OpCall::WrongType(i);
    (i == 3 ? req->row : req->col) = e;
  }
  std::vector<std::string> colors;
  if ((err = call.GetStrings(5, &colors)) != Z_MSG_TRUE) return err;
  for (const auto& c : colors) {
    if (c.empty()) continue;
    Rgba rgba;
    if (!ParseColor(c, &rgba)) return OpCall::WrongValue(5);
    req->colors.push_back(rgba);
  }
  std::vector<std::string> names, values;
  if ((err = call.GetStrings(6, &names)) != Z_MSG_TRUE) return err;
  if ((err = call.GetStrings(7, &values)) != Z_MSG_TRUE) return err;
  if (names.size() != values.size()) return OpCall::WrongCount(7);
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& v = values[k];
    if (names[k] == "box" || names[k] == "shadow") {
      if (v != "true" && v != "false") return OpCall::WrongValue(7);
      (names[k] == "box" ? req->box : req->shadow) = v == "true";
    } else if (names[k] == "box_color") {
      if (!ParseColor(v, &req->box_color)) return OpCall::WrongValue(7);
    } else {
      return OpCall::WrongValue(6);
    }
  }
  return Z_MSG_TRUE;
}

double Number(const Zcpar& e) { return e.type == Z_TYPE_INT ? static_cast<double>(e.par.l) : e.par.d; }

// Window position of the text box's upper left corner for a placement word
// or a window coordinate; `extent` is the box's size in that direction.
double Place(const Zcpar& e, double extent, double window_extent) {
  if (e.type != Z_TYPE_STRING) return Number(e);
  const std::string s = e.par.s;
  if (s == "center") return std::floor((window_extent - extent) / 2);
  if (s == "top" || s == "left") return 12;
  return window_extent - extent - 12;
}

Zerror DispText(OpCall& call) {
  TextRequest req;
  const Zctuple& win = call.InCtrl(0);
  const bool verify_only = win.length == 1 && ZctGetCPar(&win, 0).type == Z_TYPE_STRING &&
                           std::string(ZctGetCPar(&win, 0).par.s) == "verify_parameters";
  Zerror err = CheckTextRequest(call, &req);
  if (err != Z_MSG_TRUE || verify_only) return err;
  return WithWindow(call, 0, WindowUse::Draw, [&](Window& w) {
    const ViewTransform view = w.View();
    Canvas canvas(w.back, view);
    canvas.SetFont(FontOf(w.gc));
    const double pad = 4;
    double width = 0, line_height = canvas.Measure("").height;
    for (const auto& l : req.lines) width = std::max(width, canvas.Measure(l).width);
    const double height = line_height * static_cast<double>(req.lines.size());
    // Image coordinates name the corner of the pixel at that position.
    double row = Place(req.row, height + 2 * pad, view.height);
    double col = Place(req.col, width + 2 * pad, view.width);
    if (req.image_coords && req.row.type != Z_TYPE_STRING) row = view.WinY(Number(req.row) - 0.5);
    if (req.image_coords && req.col.type != Z_TYPE_STRING) col = view.WinX(Number(req.col) - 0.5);
    if (req.box) {
      if (req.shadow) {
        canvas.SetColor(Rgba{0, 0, 0, 96});
        canvas.WinRectangle(row + 2, col + 2, width + 2 * pad, height + 2 * pad);
        canvas.Fill();
      }
      canvas.SetColor(req.box_color);
      canvas.WinRectangle(row, col, width + 2 * pad, height + 2 * pad);
      canvas.Fill();
      row += pad;
      col += pad;
    }
    for (size_t k = 0; k < req.lines.size(); ++k) {
      const Rgba c = req.colors.empty() ? w.gc.colors[0] : req.colors[k % req.colors.size()];
      canvas.SetColor(c);
      canvas.Text(row + line_height * static_cast<double>(k), col, req.lines[k]);
    }
    return Z_MSG_TRUE;
  });
}

constexpr const char* kChapter = "Graphics";

const OperatorRegistrar reg_write_string({"write_string", kChapter, "Text",
                                          "Print text at the text cursor of a window.", "foundation",
                                          {InWindow(), InCtl("String", "string", "string", "'hello'", "",
                                                             "Texts and numbers, written one after the other; the "
                                                             "cursor moves behind them.")},
                                          &WriteString});
const OperatorRegistrar reg_new_line({"new_line", kChapter, "Text",
                                      "Move the text cursor to the start of the next line.", "foundation",
                                      {InWindow()}, &NewLine});
const OperatorRegistrar reg_set_tposition({"set_tposition", kChapter, "Text", "Set the text cursor.", "foundation",
                                           {InWindow(),
                                            InCtl("Row", "point.y", "integer", "24", "0,24,48,96",
                                                  "Window row of the top of the text."),
                                            InCtl("Column", "point.x", "integer", "12", "0,12,24,48",
                                                  "Window column of the start of the text; new_line returns here.")},
                                           &SetTposition});
const OperatorRegistrar reg_get_string_extents({
    "get_string_extents", kChapter, "Text", "Get the spatial size of a string in the current font.", "foundation",
    {InWindow(), InCtl("Values", "string", "string", "'test_string'", "", "Texts (one result per element)."),
     OutCtl("Ascent", "integer", "integer", "Height above the baseline."),
     OutCtl("Descent", "integer", "integer", "Depth below the baseline."),
     OutCtl("Width", "integer", "integer", "Width of the text."),
     OutCtl("Height", "integer", "integer", "Ascent + descent: the height of one text line.")},
    &GetStringExtents});
const OperatorRegistrar reg_disp_text({
    "disp_text", kChapter, "Text", "Display text in a window.", "foundation",
    {InCtl("WindowHandle", "window", "handle", "", "",
           "Window; the string \"verify_parameters\" only checks the other parameters."),
     InCtl("String", "string", "string", "'hello'", "", "Texts; every element and every line feed starts a line."),
     InCtl("CoordSystem", "string", "string", "window", "window,image",
           "Whether Row and Column are window or image coordinates."),
     InCtl("Row", "point.y", "integer", "12", "12,24,48,'top','center','bottom'",
           "Row of the upper left corner of the text box, or a placement in the window."),
     InCtl("Column", "point.x", "integer", "12", "12,24,48,'left','center','right'",
           "Column of the upper left corner of the text box, or a placement in the window."),
     InCtl("Color", "string", "string", "black", kColorValues,
           "Colours of the lines in turn; '' takes the window's colour."),
     InCtl("GenParamName", "attribute.name", "string", "[]", "box,box_color,shadow",
           "\"box\": draw a box behind the text (\"true\"); \"box_color\": its colour; \"shadow\": its shadow."),
     InCtl("GenParamValue", "attribute.value", "string", "[]", "true,false", "Values of the parameters.")},
    &DispText});

}  // namespace
}  // namespace zarvik
