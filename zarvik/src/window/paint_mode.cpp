#include "window/paint_mode.h"

#include "core/operator_registry.h"

#include <array>
#include <cmath>
#include <string>

namespace zarvik {
namespace {

SysElem Text(const char* s) {
  SysElem e;
  e.type = Z_TYPE_STRING;
  e.s = s;
  return e;
}
SysElem Int(Zlong v) {
  SysElem e;
  e.type = Z_TYPE_INT;
  e.l = v;
  return e;
}
// Whole numbers are answered as integers, so a tuple reads back as given.
SysElem Number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return Int(static_cast<Zlong>(v));
  SysElem e;
  e.type = Z_TYPE_REAL;
  e.d = v;
  return e;
}

bool IsNumber(const SysElem& e) { return e.type == Z_TYPE_INT || e.type == Z_TYPE_REAL; }
double AsDouble(const SysElem& e) { return e.type == Z_TYPE_INT ? static_cast<double>(e.l) : e.d; }

// One parameter of a mode: where it is kept and which values it takes.
struct Slot {
  double* value;
  double lo, hi;
  bool integral;
};

}  // namespace

SysValue PaintSettings::CurrentTuple() const {
  switch (current) {
    case PaintKind::Default: return {Text("default")};
    case PaintKind::Histogram: return {Text("histogram"), Number(hist_row), Number(hist_col), Number(hist_scale)};
    case PaintKind::Row: return {Text("row"), Number(row_line), Number(row_scale)};
    case PaintKind::Column: return {Text("column"), Number(col_line), Number(col_scale)};
    case PaintKind::Contourline: return {Text("contourline"), Int(contour_step), Int(contour_colored)};
  }
  return {Text("default")};
}

Zerror ApplyPaintTuple(const SysValue& tuple, int param, PaintSettings* paint) {
  if (tuple.empty()) return OpCall::WrongCount(param);
  if (tuple[0].type != Z_TYPE_STRING) return OpCall::WrongType(param);
  const std::string& name = tuple[0].s;
  PaintSettings next = *paint;
  double step = static_cast<double>(next.contour_step), colored = static_cast<double>(next.contour_colored);
  constexpr double kFar = 1e6;  // window and image positions beyond this show nothing anyway
  std::array<Slot, 3> slots{};
  size_t count = 0;  // parameters of the mode
  if (name == "default") {
    next.current = PaintKind::Default;
  } else if (name == "histogram") {
    next.current = PaintKind::Histogram;
    slots = {{{&next.hist_row, -kFar, kFar, false}, {&next.hist_col, -kFar, kFar, false},
              {&next.hist_scale, 1.0 / 128, 64, false}}};
    count = 3;
  } else if (name == "row") {
    next.current = PaintKind::Row;
    slots = {{{&next.row_line, -kFar, kFar, true}, {&next.row_scale, 1e-3, 1000, false}}};
    count = 2;
  } else if (name == "column") {
    next.current = PaintKind::Column;
    slots = {{{&next.col_line, -kFar, kFar, true}, {&next.col_scale, 1e-3, 1000, false}}};
    count = 2;
  } else if (name == "contourline") {
    next.current = PaintKind::Contourline;
    slots = {{{&step, 1, 255, true}, {&colored, 0, 1, true}}};
    count = 2;
  } else {
    return OpCall::WrongValue(param);
  }
  if (tuple.size() > count + 1) return OpCall::WrongCount(param);
  for (size_t k = 1; k < tuple.size(); ++k) {
    const Slot& s = slots[k - 1];
    if (!IsNumber(tuple[k])) return OpCall::WrongType(param);
    const double v = AsDouble(tuple[k]);
    if (!(v >= s.lo && v <= s.hi) || (s.integral && v != std::floor(v))) return OpCall::WrongValue(param);
    *s.value = v;
  }
  next.contour_step = static_cast<Zlong>(step);
  next.contour_colored = static_cast<Zlong>(colored);
  *paint = next;
  return Z_MSG_TRUE;
}

}  // namespace zarvik
