// The Visualization menu's display parameters: each acts on the window
// that program output goes to, through the library first, so that a value
// the library refuses changes nothing.

#include "client/ZuiProgActionHandler.h"

#include "client/ZuiMainWnd.h"
#include "client/ZuiMainWndForm.h"
#include "gui/ZuiLibraryCall.h"

#include <QAction>

void ZuiProgActionHandler::ChangeOutputContext(const char *op, const ZenTuple &value,
                                               const std::function<void(ZuiObjGraphicsContext &)> &store) {
  ZuiGraphicsWnd *window = m_mainWindow ? m_mainWindow->GetActiveGraphicsWnd() : nullptr;
  if (!window)
    return;
  const ZenTuple handle = window->GetWindowHandle();
  if (CallLibraryOperator(op, {}, {&handle, &value}) != 2)
    return;
  const bool apply = m_form->actionApplyImmediate->isChecked();
  ZuiGraphicsContext context(window->GetGraphicsContext());
  store(context);
  window->ApplyGraphicsContext(context, apply);
  if (ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault())
    store(*defaults);
  if (apply)
    window->Redraw();
}

void ZuiProgActionHandler::GcSetColoredSlot(QAction *entry) {
  const Zlong n = entry->data().toInt();
  if (n < 1)
    return;
  ChangeOutputContext("set_colored", ZenTuple(1, n), [n](ZuiObjGraphicsContext &gc) { gc.SetColored(n, true); });
}

void ZuiProgActionHandler::GcSetDrawSlot(QAction *entry) {
  const std::string mode = entry->text().toStdString();
  ChangeOutputContext("set_draw", ZenTuple(mode), [mode](ZuiObjGraphicsContext &gc) { gc.SetDraw(mode); });
}

void ZuiProgActionHandler::GcSetContourStyleSlot(QAction *entry) {
  const std::string style = entry->text().toStdString();
  ChangeOutputContext("set_contour_style", ZenTuple(style),
                      [style](ZuiObjGraphicsContext &gc) { gc.mContourStyle = style; });
}

void ZuiProgActionHandler::GcSetLineWidthSlot(QAction *entry) {
  const Zlong width = entry->data().toInt();
  ChangeOutputContext("set_line_width", ZenTuple(1, width),
                      [width](ZuiObjGraphicsContext &gc) { gc.SetLineWidth(width); });
}

void ZuiProgActionHandler::GcSetPaintSlot(QAction *entry) {
  const ZenTuple paint(entry->text().toStdString());
  ChangeOutputContext("set_paint", paint, [paint](ZuiObjGraphicsContext &gc) {
    if (auto *window = dynamic_cast<ZuiGraphicsContext *>(&gc))
      window->SetPaint(paint);
  });
}
