// The Visualization menu's display parameters: each acts on the window
// that program output goes to, through the graphics window's own setters,
// which call the library first, so that a value the library refuses
// changes nothing and records nothing.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "graphicswindow/contexts/ZuiGraphicsContext.h"

#include <QAction>

namespace {
// "Apply Changes Immediately": the object shown last takes the change too,
// and the window is redrawn at once.
bool ApplyImmediately(const ZuiMainWndForm *form) { return form && form->actionApplyImmediate->isChecked(); }
} // namespace

void ZuiProgActionHandler::ChangeOutputParameter(const std::function<int(ZuiGraphicsWnd &, bool)> &change) {
  ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
  if (!window)
    return;
  const bool apply = ApplyImmediately(m_form);
  change(*window, apply);
  if (apply)
    window->Redraw();
}

void ZuiProgActionHandler::GcSetColoredSlot(QAction *entry) {
  const Zlong n = entry->data().toInt();
  if (n >= 1) {
    ChangeOutputParameter([n](ZuiGraphicsWnd &window, bool apply) { return window.SetColored(n, apply); });
    return;
  }
  // "Custom Colors": the user's own colour list, when there is one.
  ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
  if (!window || window->GetGraphicsContext().mFreeColors.length == 0)
    return;
  const ZenTuple colors = window->GetGraphicsContext().mFreeColors;
  ChangeOutputParameter(
      [&colors](ZuiGraphicsWnd &target, bool apply) { return target.SetColorFromList(colors, apply); });
}

void ZuiProgActionHandler::GcSetColorSlot(QAction *entry) {
  const ZenTuple color(entry->text().toStdString());
  ChangeOutputParameter([&color](ZuiGraphicsWnd &window, bool apply) { return window.SetColor(color, apply); });
}

void ZuiProgActionHandler::GcSetDrawSlot(QAction *entry) {
  const std::string mode = entry->text().toStdString();
  ChangeOutputParameter([&mode](ZuiGraphicsWnd &window, bool apply) { return window.SetDraw(mode, apply); });
}

void ZuiProgActionHandler::GcSetContourStyleSlot(QAction *entry) {
  const std::string style = entry->text().toStdString();
  ChangeOutputParameter(
      [&style](ZuiGraphicsWnd &window, bool apply) { return window.SetContourStyle(style, apply); });
}

void ZuiProgActionHandler::GcSetLineWidthSlot(QAction *entry) {
  const Zlong width = entry->data().toInt();
  ChangeOutputParameter([width](ZuiGraphicsWnd &window, bool apply) { return window.SetLineWidth(width, apply); });
}

void ZuiProgActionHandler::GcSetShapeSlot(QAction *entry) {
  const std::string shape = entry->text().toStdString();
  ChangeOutputParameter([&shape](ZuiGraphicsWnd &window, bool apply) { return window.SetShape(shape, apply); });
}

void ZuiProgActionHandler::GcSetLutSlot(QAction *entry) {
  const std::string lut = entry->text().toStdString();
  ChangeOutputParameter([&lut](ZuiGraphicsWnd &window, bool) { return window.SetLut(lut); });
}

void ZuiProgActionHandler::GcSetPaintSlot(QAction *entry) {
  const std::string mode = entry->text().toStdString();
  ChangeOutputParameter([&mode](ZuiGraphicsWnd &window, bool) { return window.SetPaint(mode); });
}

void ZuiProgActionHandler::ResetWindowParamsSlot() {
  try {
    const bool apply = ApplyImmediately(m_form);
    ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault();
    ZuiGraphicsContext::InitDefault(defaults);
    ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
    if (!window)
      return;
    window->ApplyGraphicsContext(ZuiGraphicsContext(*defaults), apply);
    if (apply)
      window->Redraw();
    if (m_mainWindow->GetFlag2020())
      window->GenGraphicsContextCode(1);
  } catch (...) {
    // A reset that fails half-way leaves the parameters as they came out;
    // there is nothing the user could do about it.
  }
}
