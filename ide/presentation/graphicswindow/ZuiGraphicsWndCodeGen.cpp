// Program lines that reproduce what a graphics window shows: the single
// lines of recorded interactions, the display of an object, opening a
// window, and the block of settings (context, part, display list, window
// extents) that the reset of the parameters and the insert-code command
// ask for. The main window turns them into program lines (ZuiGraphicsWndLink).

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiCodeText.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "gui/ZuiLibraryCall.h"

#include <QCloseEvent>

namespace {
ZenProcedure *ActiveProcedure() {
  const ZuiGraphicsWndLink::Hooks &hooks = ZuiGraphicsWndLink::Get();
  return hooks.activeProcedure ? hooks.activeProcedure() : nullptr;
}

// The base name, or the base with 1, 2, ... appended when the active
// procedure has a variable of that name already.
std::string FreeVariableName(const std::string &base) {
  ZenProcedure *procedure = ActiveProcedure();
  std::string name = base;
  for (int n = 1; procedure && procedure->FindVariable(name); ++n)
    name = base + std::to_string(n);
  return name;
}

ZuiGeneratedLine Line(const char *op, std::vector<ZuiGeneratedParam> params = {}) {
  return ZuiGeneratedLine{op, std::move(params)};
}

ZuiGeneratedLine ControlLine(const char *op, const std::string &text) {
  return Line(op, {{2, 0, text}});
}

ZuiGeneratedLine IntegerLine(const char *op, std::initializer_list<Zlong> values) {
  ZuiGeneratedLine line = Line(op);
  uint64_t index = 0;
  for (Zlong value : values)
    line.params.push_back({2, index++, std::to_string(value)});
  return line;
}

void AddColorLine(ZuiGeneratedLines &lines, const ZuiObjGraphicsContext &gc) {
  if (gc.mColorMode == ZuiObjGraphicsContext::ModeNames)
    lines.push_back(ControlLine("dev_set_color", ZuiTupleLiteral(gc.mColorList)));
  else if (gc.mColored == 1)
    lines.push_back(ControlLine("dev_set_color", ZuiQuotedText(ZuiFirstElementText(gc.mColor))));
  else
    lines.push_back(ControlLine("dev_set_colored", std::to_string(gc.mColored)));
}

// The object part of a context: what each displayed object keeps.
void CopyObjectPart(ZuiObjGraphicsContext &to, const ZuiObjGraphicsContext &from) {
  to.mColored = from.mColored;
  to.mColor = from.mColor;
  to.mColorMode = from.mColorMode;
  to.mColorList = from.mColorList;
  to.mDraw = from.mDraw;
  to.mLineWidth = from.mLineWidth;
  to.mShape = from.mShape;
}
} // namespace

void ZuiGraphicsWnd::InsertGeneratedCodeLines(const ZuiGeneratedLines &lines) {
  const ZuiGraphicsWndLink::Hooks &hooks = ZuiGraphicsWndLink::Get();
  if (lines.empty() || !hooks.insertCodeLines)
    return;
  hooks.insertCodeLines(lines);
}

void ZuiGraphicsWnd::InsertGeneratedCodeLine(const std::string &op, int group,
                                             const std::string &text) {
  ZuiGeneratedLine line{op, {}};
  if (!text.empty())
    line.params.push_back({group, 0, text});
  InsertGeneratedCodeLines({line});
}

ZuiGeneratedLine ZuiGraphicsWnd::SetWindowParamLine(int group, const std::string &name,
                                                    const std::string &value) const {
  ZuiGeneratedLine line = ControlLine("set_window_param", ZuiTupleLiteral(GetWindowHandle()));
  if (!name.empty())
    line.params.push_back({group, 1, name});
  if (!value.empty())
    line.params.push_back({group, 2, ZuiQuotedText(value)});
  return line;
}

void ZuiGraphicsWnd::InsertSetWindowParamLine(int group, const std::string &name,
                                              const std::string &value) {
  InsertGeneratedCodeLines({SetWindowParamLine(group, name, value)});
}

void ZuiGraphicsWnd::GenGraphicsContextCode(int flags) {
  if (flags == 0 || !ActiveProcedure())
    return;
  ZuiGeneratedLines lines;
  lines.push_back(ControlLine("comment", flags == 1 ? "Reset graphics context settings:"
                                                    : "Current graphics context settings:"));
  if ((flags & 6) == 6) {
    // The display list repeats the objects' own settings; the block starts
    // from those of the first object.
    ZuiGraphicsContext context(mGc);
    if (!mDisplayList.empty())
      CopyObjectPart(context, mDisplayList.front()->mContext);
    GenContextSettingsCode(lines, context);
  }
  if (flags & 8)
    GenWindowExtentsCode(lines);
  if (flags & 4) {
    GenSetPartCode(lines);
    GenDisplayListCode(lines);
  } else if (flags & 2) {
    GenContextSettingsCode(lines, mGc);
  }
  if (flags == 1)
    GenContextSettingsCode(lines, mGc);
  lines.push_back(ControlLine("comment", "End of graphics context settings"));
  InsertGeneratedCodeLines(lines);
}

void ZuiGraphicsWnd::GenContextSettingsCode(ZuiGeneratedLines &lines,
                                            const ZuiGraphicsContext &context) const {
  AddColorLine(lines, context);
  lines.push_back(ControlLine("dev_set_draw", ZuiQuotedText(context.mDraw)));
  lines.push_back(ControlLine("dev_set_line_width", std::to_string(context.mLineWidth)));
  lines.push_back(ControlLine("dev_set_shape", ZuiQuotedText(context.mShape)));
  lines.push_back(ControlLine("dev_set_lut", ZuiQuotedText(context.mLut)));
  if (!Is3dMode()) {
    lines.push_back(ControlLine("dev_set_paint", ZuiTupleLiteral(context.GetCurrentPaint())));
    return;
  }
  // The 3D plot: the paint as the window has it, then its window parameters.
  const ZenTuple window = GetWindowHandle();
  ZuiLibraryOutputs out;
  const bool known = CallLibraryOperator("get_paint", {}, {&window}, &out) == Z_MSG_TRUE &&
                     !out.control.empty();
  lines.push_back(ControlLine("dev_set_paint",
                              ZuiTupleLiteral(known ? out.control[0] : context.GetCurrentPaint())));
  lines.push_back(SetWindowParamLine(2, "'plot_quality'", context.mPlotQuality));
  lines.push_back(SetWindowParamLine(2, "'display_axes'", context.mDisplayAxes ? "true" : "false"));
  lines.push_back(SetWindowParamLine(2, "'display_grid'", context.mDisplayGrid ? "true" : "false"));
}

void ZuiGraphicsWnd::GenDisplayListCode(ZuiGeneratedLines &lines) const {
  if (mDisplayList.empty())
    return;
  ZenProcedure *procedure = ActiveProcedure();
  // Settings are written only where an object differs from the one shown
  // before it.
  ZuiObjGraphicsContext reference(mDisplayList.front()->mContext);
  for (const ZuiZObjEntry *entry : mDisplayList) {
    const ZuiObjGraphicsContext &gc = entry->mContext;
    if (gc.mColored != reference.mColored || gc.mColorMode != reference.mColorMode ||
        ZuiFirstElementText(gc.mColor) != ZuiFirstElementText(reference.mColor))
      AddColorLine(lines, gc);
    if (gc.mDraw != reference.mDraw)
      lines.push_back(ControlLine("dev_set_draw", ZuiQuotedText(gc.mDraw)));
    if (gc.mLineWidth != reference.mLineWidth)
      lines.push_back(ControlLine("dev_set_line_width", std::to_string(gc.mLineWidth)));
    if (gc.mShape != reference.mShape)
      lines.push_back(ControlLine("dev_set_shape", ZuiQuotedText(gc.mShape)));
    // Only a plain variable of the procedure can be displayed again; an
    // expression (a name with a blank) cannot.
    if (entry->mKind == 0 && entry->mName.find(' ') == std::string::npos) {
      ZenVariable *variable = procedure ? procedure->FindVariable(entry->mName) : nullptr;
      if (!variable)
        continue;
      if (variable->GetVectorDim() <= 0)
        lines.push_back(Line("dev_display", {{0, 0, entry->mName}}));
    }
    reference = gc;
  }
}

void ZuiGraphicsWnd::GenDisplayCode(ZuiGeneratedLines &lines, const std::string &name,
                                    Zlong channel, Zlong index) const {
  std::string shown = name;
  if (index > 0) {
    const std::string selected = FreeVariableName("ObjectSelected");
    lines.push_back(Line("select_obj", {{0, 0, shown}, {1, 0, selected}, {2, 0, std::to_string(index)}}));
    shown = selected;
  }
  if (channel > 0) {
    const std::string image = FreeVariableName("Image");
    lines.push_back(Line("access_channel", {{0, 0, shown}, {1, 0, image}, {2, 0, std::to_string(channel)}}));
    shown = image;
  }
  lines.push_back(Line("dev_display", {{0, 0, shown}}));
}

void ZuiGraphicsWnd::GenOpenWindowCode(Zlong row, Zlong column, Zlong width, Zlong height,
                                       const std::string &background) {
  ZuiGeneratedLine line = IntegerLine("dev_open_window", {row, column, width, height});
  line.params.push_back({2, 4, ZuiQuotedText(background)});
  line.params.push_back({3, 0, FreeVariableName("WindowHandle")});
  InsertGeneratedCodeLines({line});
}

void ZuiGraphicsWnd::GenSetPartCode(ZuiGeneratedLines &lines) const {
  if (!mZarvikWdg)
    return;
  Zlong r1, c1, r2, c2;
  mZarvikWdg->GetPart(&r1, &c1, &r2, &c2);
  lines.push_back(IntegerLine("dev_set_part", {r1, c1, r2, c2}));
}

void ZuiGraphicsWnd::GenWindowExtentsCode(ZuiGeneratedLines &lines) const {
  if (!mZarvikWdg)
    return;
  const QPoint position = GetFramePosition();
  lines.push_back(IntegerLine("dev_set_window_extents",
                              {position.y(), position.x(), mZarvikWdg->width(), mZarvikWdg->height()}));
}

QPoint ZuiGraphicsWnd::GetFramePosition() const {
  // Floating or on the canvas the window's top level is its frame.
  if (mFloating || mInCanvas)
    return window()->pos();
  for (const QWidget *parent = parentWidget(); parent; parent = parent->parentWidget())
    if (parent->inherits("ZuiSubWindow"))
      return parent->pos();
  return pos();
}

void ZuiGraphicsWnd::closeEvent(QCloseEvent *event) {
  // A drawing that waits in this window is cancelled, not left waiting on
  // a window that is gone.
  if (mZarvikWdg->IsInDrawMode())
    StopInteractiveDrawing();
  if (ZuiGraphicsWndLink::IsRecording())
    InsertGeneratedCodeLine("dev_close_window", 2, std::string());
  QMainWindow::closeEvent(event);
}
